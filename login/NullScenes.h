// NullScenes: outside a managed install and before the login scene lands: no scene.
#pragma once

#include "login/IScenes.h"

class NullScenes : public IScenes {
public:
    bool get_SetupManaged() override { return false; }
    std::unique_ptr<Scene> CreateSetupScene() override { return nullptr; }
    std::unique_ptr<Scene> CreateLoginScene() override { return nullptr; }
};
