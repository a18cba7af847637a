// ContainerManager: the placement of container windows and the container layouts.
//
// Only the world's instance so far; the rest comes with the container-layouts work.
#pragma once

class World;

class ContainerManager {
public:
    explicit ContainerManager(World& world) : world(world) {}

    World& world;
};
