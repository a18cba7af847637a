// FixedEffect: an animation fixed on a spot, or following its source object.
#pragma once

#include "game/effects/GameEffect.h"

class FixedEffect : public GameEffect {
public:
    using GameEffect::GameEffect;

    void Update() override;
};
