// SnapshotScenes: the snapshot scenes' reach into the running client: its server window builder,
// window manager, features, toasts and top bar.
#pragma once

#include <memory>

class GameContext;
class UIManager;
struct VesmarFeatures;
struct VesmarSnapshotScenes;

class SnapshotScenes {
public:
    static std::shared_ptr<VesmarSnapshotScenes> Create(GameContext& context, std::weak_ptr<VesmarFeatures> features,
                                                        std::weak_ptr<UIManager> windows);
};
