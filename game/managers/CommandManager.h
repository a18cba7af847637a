// CommandManager: the client commands typed in the chat line.
//
// Only the world's instance so far; the rest comes with the client-commands work.
#pragma once

class World;

class CommandManager {
public:
    explicit CommandManager(World& world) : world(world) {}

    World& world;
};
