// NameOverHeadManager: which objects may show a name plate, and the filter panel.
//
// Only the world's instance so far; the rest comes with the overhead-texts work.
#pragma once

class World;

class NameOverHeadManager {
public:
    explicit NameOverHeadManager(World& world) : world(world) {}

    World& world;
};
