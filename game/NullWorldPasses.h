// NullWorldPasses: world passes that draw nothing, in place until the scenes install theirs.
#pragma once

#include "game/IWorldPasses.h"

class NullWorldPasses final : public IWorldPasses {
public:
    void DrawCliffs(EldmoorBatcher2D&) override {}
    void DrawShadows(EldmoorBatcher2D&) override {}
    void DrawTrees(EldmoorBatcher2D&) override {}
    void DrawWater(EldmoorBatcher2D&) override {}
    void DrawGround(EldmoorBatcher2D&) override {}
};
