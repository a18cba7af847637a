// SceneWorldPasses: the world effects' draw passes as the render lists run them.
#pragma once

#include "game/IWorldPasses.h"
#include "scenes/effects/VesmarCliff.h"
#include "scenes/effects/VesmarGround.h"
#include "scenes/effects/VesmarShadows.h"
#include "scenes/effects/VesmarTrees.h"
#include "scenes/effects/VesmarWater.h"

// Each pass draws what the frame queued. A game scene holds one for its render lists, with its own
// water, cliff list, ground-detail state, tree and shadow queues, so that two scenes in one process
// never share a frame's water, cliffs, ground, trees or shadows.
class SceneWorldPasses final : public IWorldPasses {
public:
    // The trees and the ground read the scene's sky, which outlives the passes.
    explicit SceneWorldPasses(const VesmarSky& sky) : Ground(sky), Trees(sky) {}

    void DrawCliffs(EldmoorBatcher2D& batcher) override;
    void DrawShadows(EldmoorBatcher2D& batcher) override;
    void DrawTrees(EldmoorBatcher2D& batcher) override;
    void DrawWater(EldmoorBatcher2D& batcher) override;
    void DrawGround(EldmoorBatcher2D& batcher) override;

    // First: the cliffs read its level.
    VesmarWater Water;
    VesmarCliff Cliffs{Water};
    VesmarGround Ground;
    VesmarTrees Trees;
    VesmarShadows Shadows;
};
