// TargetManager: the target cursor of the session and the last targets.
//
// Only what the world clears so far; the cursor comes with the targeting work.
#pragma once

#include <cstdint>

class World;

class TargetManager {
public:
    explicit TargetManager(World& world) : world(world) {}

    World& world;
    // The last attacked mobile.
    std::uint32_t LastAttack = 0;
};
