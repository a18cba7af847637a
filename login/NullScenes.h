// NullScenes: the managed flag from the set-up; no scene until the set-up and login scenes land.
#pragma once

#include "login/IScenes.h"
#include "login/VesmarSetup.h"

class NullScenes : public IScenes {
public:
    bool get_SetupManaged() override { return VesmarSetup::get_Managed(); }
    std::unique_ptr<Scene> CreateSetupScene() override { return nullptr; }
    std::unique_ptr<Scene> CreateLoginScene() override { return nullptr; }
};
