// SceneWorldPasses: the cliff, shadow, tree-sway, water and ground-detail passes handed to the render lists.
#include "scenes/SceneWorldPasses.h"

void SceneWorldPasses::DrawCliffs(EldmoorBatcher2D& batcher) {
    Cliffs.Draw(batcher);
}

void SceneWorldPasses::DrawShadows(EldmoorBatcher2D& batcher) {
    Shadows.Draw(batcher);
}

void SceneWorldPasses::DrawTrees(EldmoorBatcher2D& batcher) {
    Trees.Draw(batcher);
}

void SceneWorldPasses::DrawWater(EldmoorBatcher2D& batcher) {
    Water.Draw(batcher);
}

void SceneWorldPasses::DrawGround(EldmoorBatcher2D& batcher) {
    Ground.Draw(batcher);
}
