// LoginScenes: the scenes slot of the game controller with a real login scene and set-up scene.
#pragma once

#include <functional>
#include <memory>

#include "login/IScenes.h"
#include "login/VesmarSetup.h"

class LoginScenes : public IScenes {
public:
    using Factory = std::function<std::unique_ptr<Scene>()>;
    explicit LoginScenes(Factory login, Factory setup = nullptr)
        : login_(std::move(login)), setup_(std::move(setup)) {}

    bool get_SetupManaged() override { return VesmarSetup::get_Managed(); }
    std::unique_ptr<Scene> CreateSetupScene() override { return setup_ ? setup_() : nullptr; }
    std::unique_ptr<Scene> CreateLoginScene() override { return login_ ? login_() : nullptr; }

private:
    Factory login_;
    Factory setup_;
};
