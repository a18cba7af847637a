// BoatMovingManager: the queued steps of moving boats.
//
// Only the world's instance so far; the rest comes with the boat-movement work.
#pragma once

class World;

class BoatMovingManager {
public:
    explicit BoatMovingManager(World& world) : world(world) {}

    World& world;
};
