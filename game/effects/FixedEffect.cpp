// FixedEffect: following the source.
#include "game/effects/FixedEffect.h"

void FixedEffect::Update() {
    GameEffect::Update();
    if (IsDestroyed)
        return;
    FollowSource();
}
