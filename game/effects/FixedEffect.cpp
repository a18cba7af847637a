// FixedEffect: following the source.
#include "game/effects/FixedEffect.h"

#include "game/Entity.h"
#include "game/Mobile.h"

void FixedEffect::Update() {
    GameEffect::Update();
    if (IsDestroyed)
        return;
    if (const Entity* source = SourceObject()) {
        Offset = source->Offset;
        // A mobile lifts its picture by its step's height (y - z) where the effect adds z: the effect
        // keeps to the mobile on stairs and slopes only with that height turned round.
        if (dynamic_cast<const Mobile*>(source))
            Offset.z = -Offset.z;
    }
    const Position at = GetSource();
    if (at.X != X || at.Y != Y || at.Z != Z)
        MoveTo(at.X, at.Y, at.Z);
}
