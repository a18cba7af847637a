// ClientGameSceneHost: the view range that the game scene's update sends.
#include "app/ClientGameSceneHost.h"

#include "features/VesmarFeatures.h"

void ClientGameSceneHost::UpdateViewRange(World& world, Camera& camera) {
    if (features_)
        features_->ViewRange.Update(world, camera);
}
