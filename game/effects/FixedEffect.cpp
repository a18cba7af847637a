// FixedEffect: following the source.
#include "game/effects/FixedEffect.h"

#include "game/Entity.h"

void FixedEffect::Update() {
    GameEffect::Update();
    if (IsDestroyed)
        return;
    if (const Entity* source = SourceObject())
        Offset = source->Offset;
    const Position at = GetSource();
    if (at.X != X || at.Y != Y || at.Z != Z)
        MoveTo(at.X, at.Y, at.Z);
}
