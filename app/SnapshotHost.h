// SnapshotHost: the running game as the snapshot harness sees it, over one game context.
#pragma once

#include <memory>

#include "snapshot/ISnapshot.h"
#include "snapshot/ISnapshotHost.h"

class GameContext;
class UIManager;
struct VesmarFeatures;
struct VesmarSnapshotScenes;

class SnapshotHost final : public ISnapshotHost {
public:
    SnapshotHost(GameContext& context, std::weak_ptr<VesmarFeatures> features,
                 std::shared_ptr<VesmarSnapshotScenes> scenes = nullptr)
        : context_(context), features_(std::move(features)), scenes_(std::move(scenes)) {}

    // The harness over the context when VESMAR_SNAPSHOT names a folder; none otherwise, so that
    // a normal start reads none of the harness's variables and builds none of its tables.
    // Its scenes open their windows through the features and the window manager.
    static std::shared_ptr<ISnapshot> CreateHarness(GameContext& context, std::weak_ptr<VesmarFeatures> features,
                                                    std::weak_ptr<UIManager> windows);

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
    void SetQuestMarks(const std::vector<std::pair<uint32_t, uint8_t>>& marks) override;
    int64_t NowNs() override;

private:
    GameContext& context_;
    std::weak_ptr<VesmarFeatures> features_;
    // Their run's private folder goes before the process ends.
    std::shared_ptr<VesmarSnapshotScenes> scenes_;
};
