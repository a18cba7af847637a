// SceneWorldPasses: the world effects' draw passes as the render lists run them.
#pragma once

#include "game/IWorldPasses.h"

// Shadows, tree sway and water draw what the frame queued; cliffs and ground detail have no pass yet.
class SceneWorldPasses final : public IWorldPasses {
public:
    static SceneWorldPasses& Instance();

    void DrawCliffs(EldmoorBatcher2D&) override {}
    void DrawShadows(EldmoorBatcher2D& batcher) override;
    void DrawTrees(EldmoorBatcher2D& batcher) override;
    void DrawWater(EldmoorBatcher2D& batcher) override;
    void DrawGround(EldmoorBatcher2D&) override {}
};
