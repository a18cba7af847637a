// DelayedObjectClickManager: the single click that waits for a possible double click.
//
// Only the world's instance so far; the rest comes with the delayed-clicks work.
#pragma once

class World;

class DelayedObjectClickManager {
public:
    explicit DelayedObjectClickManager(World& world) : world(world) {}

    World& world;
};
