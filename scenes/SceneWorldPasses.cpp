// SceneWorldPasses: the cliff, shadow, tree-sway, water and ground-detail passes handed to the render lists.
#include "scenes/SceneWorldPasses.h"

#include "scenes/effects/VesmarCliff.h"
#include "scenes/effects/VesmarGround.h"
#include "scenes/effects/VesmarShadows.h"
#include "scenes/effects/VesmarTrees.h"
#include "scenes/effects/VesmarWater.h"

SceneWorldPasses& SceneWorldPasses::Instance() {
    static SceneWorldPasses passes;
    return passes;
}

void SceneWorldPasses::DrawCliffs(EldmoorBatcher2D& batcher) {
    VesmarCliff::Draw(batcher);
}

void SceneWorldPasses::DrawShadows(EldmoorBatcher2D& batcher) {
    VesmarShadows::Draw(batcher);
}

void SceneWorldPasses::DrawTrees(EldmoorBatcher2D& batcher) {
    VesmarTrees::Draw(batcher);
}

void SceneWorldPasses::DrawWater(EldmoorBatcher2D& batcher) {
    VesmarWater::Draw(batcher);
}

void SceneWorldPasses::DrawGround(EldmoorBatcher2D& batcher) {
    VesmarGround::Draw(batcher);
}
