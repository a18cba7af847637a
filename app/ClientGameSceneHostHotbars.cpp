// ClientGameSceneHost: the game scene's calls into the run's hotbars.
#include "app/ClientGameSceneHost.h"

#include "app/GameContext.h"
#include "features/VesmarFeatures.h"
#include "features/hotbar/VesmarHotbar.h"
#include "game/World.h"

void ClientGameSceneHost::RestoreHotbars() {
    World* world = context_.CurrentWorld();
    if (features_ && features_->Hotbar && world)
        features_->Hotbar->Restore(*world);
}

bool ClientGameSceneHost::HotbarHandleKey(World& world, std::int32_t key, bool ctrl, bool alt, bool shift,
                                          bool repeat) {
    return features_ && features_->Hotbar &&
           features_->Hotbar->HandleKey(world, key, ctrl, alt, shift, repeat);
}
