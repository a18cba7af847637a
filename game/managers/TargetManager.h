// TargetManager: the target cursor of the session and the last targets.
//
// Only the open flag, the kind and what the world clears so far; the picks
// and replies come with the targeting work.
#pragma once

#include <cstdint>

#include "game/TargetingKind.h"

class World;

class TargetManager {
public:
    explicit TargetManager(World& world) : world(world) {}

    World& world;
    // A pick is open.
    bool IsTargeting = false;
    TargetingKind TargetingState = TargetingKind::None;
    // The last attacked mobile.
    std::uint32_t LastAttack = 0;

    // The server's multi-placement pick is open.
    bool IsPlacingMulti() const { return IsTargeting && TargetingState == TargetingKind::MultiPlacement; }
};
