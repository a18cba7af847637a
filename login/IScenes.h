// IScenes: the scenes that the game controller starts with: the managed set-up's scene and the
// login scene.
#pragma once

#include <memory>

#include "scenes/Scene.h"

class IScenes {
public:
    virtual ~IScenes() = default;

    // Whether the program runs as the managed installation, which starts with the set-up scene.
    virtual bool get_SetupManaged() = 0;
    // The set-up scene; it finishes the controller's loading when its downloads are done.
    virtual std::unique_ptr<Scene> CreateSetupScene() = 0;
    virtual std::unique_ptr<Scene> CreateLoginScene() = 0;
};
