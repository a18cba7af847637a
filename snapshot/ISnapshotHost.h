// ISnapshotHost: what the snapshot harness needs of the running game: its scene and world, starting a
// game scene, the window size, the two ways to end, the sky, the body conversion, the quest marks
// over heads and the clock.
#pragma once

#include <cstdint>
#include <utility>
#include <vector>

#include "platform/Rectangle.h"

class Scene;
class VesmarSky;
class World;

class ISnapshotHost {
public:
    virtual ~ISnapshotHost() = default;

    // The current scene when it is loaded: the login scene, a game scene, or another one.
    enum class SceneState { Other, Login, Game };
    virtual SceneState CurrentSceneState() = 0;
    // The controller's current scene; none before the first.
    virtual Scene* CurrentScene() = 0;
    // The world of the game; none before loading is done.
    virtual World* CurrentWorld() = 0;
    // Makes a new game scene over the world the current scene and loads it.
    virtual void StartGameScene(World& world) = 0;
    virtual void SetWindowSize(int32_t width, int32_t height) = 0;
    virtual Platform::Rectangle ClientBounds() = 0;
    // The framework's normal exit: the loop stops after this frame and the client shuts down.
    virtual void Exit() = 0;
    // Ends the process at once with the code; exit handlers run, the game's shutdown does not.
    virtual void ExitProcess(int code) = 0;
    // The game's sky; none before the game exists.
    virtual VesmarSky* Sky() = 0;
    // Builds the body conversion table with the columns of the mask.
    virtual void ProcessBodyConvDef(uint32_t mask) = 0;
    // The quest marks over characters become these (serial, kind 1 to 3); empty clears them.
    virtual void SetQuestMarks(const std::vector<std::pair<uint32_t, uint8_t>>& marks) = 0;
    // A monotonic clock.
    virtual int64_t NowNs() = 0;
};
