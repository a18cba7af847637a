// BoatMovingManager: the queued steps of moving boats.
//
// Only the world's instance so far; the step queues come with the boat-movement work.
#pragma once

#include <cstdint>

class World;

class BoatMovingManager {
public:
    explicit BoatMovingManager(World& world) : world(world) {}

    World& world;

    // Drops the queued steps of a boat (none are queued yet).
    void ClearSteps(std::uint32_t /*serial*/) {}
};
