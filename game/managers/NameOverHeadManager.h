// NameOverHeadManager: which objects may show a name plate.
#pragma once

class Entity;
class World;

class NameOverHeadManager {
public:
    explicit NameOverHeadManager(World& world) : world(world) {}

    World& world;

    // Whether the profile's name-plate filter lets the entity show its name.
    bool IsAllowed(const Entity* entity) const;
};
