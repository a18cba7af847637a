// SceneWorldPasses: the shadow and tree-sway passes handed to the render lists.
#include "scenes/SceneWorldPasses.h"

#include "scenes/effects/VesmarShadows.h"
#include "scenes/effects/VesmarTrees.h"

SceneWorldPasses& SceneWorldPasses::Instance() {
    static SceneWorldPasses passes;
    return passes;
}

void SceneWorldPasses::DrawShadows(EldmoorBatcher2D& batcher) {
    VesmarShadows::Draw(batcher);
}

void SceneWorldPasses::DrawTrees(EldmoorBatcher2D& batcher) {
    VesmarTrees::Draw(batcher);
}
