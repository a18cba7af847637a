// SnapshotHost: the running game as the snapshot harness sees it, over one game context.
#pragma once

#include <memory>

#include "snapshot/ISnapshot.h"
#include "snapshot/ISnapshotHost.h"

class GameContext;

class SnapshotHost final : public ISnapshotHost {
public:
    explicit SnapshotHost(GameContext& context) : context_(context) {}

    // The harness over the context when VESMAR_SNAPSHOT names a folder; none otherwise, so that
    // a normal start reads none of the harness's variables and builds none of its tables.
    static std::shared_ptr<ISnapshot> CreateHarness(GameContext& context);

    SceneState CurrentSceneState() override;
    Scene* CurrentScene() override;
    World* CurrentWorld() override;
    void StartGameScene(World& world) override;
    void SetWindowSize(int32_t width, int32_t height) override;
    Platform::Rectangle ClientBounds() override;
    void Exit() override;
    void ExitProcess(int code) override;
    VesmarSky* Sky() override;
    void ProcessBodyConvDef(uint32_t mask) override;
    int64_t NowNs() override;

private:
    GameContext& context_;
};
