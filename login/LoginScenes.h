// LoginScenes: the scenes slot of the game controller with a real login scene.
#pragma once

#include <functional>
#include <memory>

#include "login/NullScenes.h"

class LoginScenes : public NullScenes {
public:
    using Factory = std::function<std::unique_ptr<Scene>()>;
    explicit LoginScenes(Factory login) : login_(std::move(login)) {}

    std::unique_ptr<Scene> CreateLoginScene() override { return login_ ? login_() : nullptr; }

private:
    Factory login_;
};
