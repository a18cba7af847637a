// IgnoreManager: the players whose messages are ignored.
//
// Only the world's instance so far; the rest comes with the client-commands and ignore-list work.
#pragma once

class World;

class IgnoreManager {
public:
    explicit IgnoreManager(World& world) : world(world) {}

    World& world;
};
