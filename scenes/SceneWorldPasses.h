// SceneWorldPasses: the world effects' draw passes as the render lists run them.
#pragma once

#include "game/IWorldPasses.h"

// Each pass draws what the frame queued.
class SceneWorldPasses final : public IWorldPasses {
public:
    static SceneWorldPasses& Instance();

    void DrawCliffs(EldmoorBatcher2D& batcher) override;
    void DrawShadows(EldmoorBatcher2D& batcher) override;
    void DrawTrees(EldmoorBatcher2D& batcher) override;
    void DrawWater(EldmoorBatcher2D& batcher) override;
    void DrawGround(EldmoorBatcher2D& batcher) override;
};
