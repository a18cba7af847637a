// IWorldPasses: the world effects' draw passes that the render lists run at fixed points of the world order.
#pragma once

class EldmoorBatcher2D;

// The effects live with the scenes above this folder; they install their passes here.
class IWorldPasses {
public:
    virtual ~IWorldPasses() = default;

    virtual void DrawCliffs(EldmoorBatcher2D& batcher) = 0;
    // Each of these two draws only what was queued since its last draw.
    virtual void DrawShadows(EldmoorBatcher2D& batcher) = 0;
    virtual void DrawTrees(EldmoorBatcher2D& batcher) = 0;
    virtual void DrawWater(EldmoorBatcher2D& batcher) = 0;
    virtual void DrawGround(EldmoorBatcher2D& batcher) = 0;
};
