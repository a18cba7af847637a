// ChatManager: the chat channels and conversations.
//
// Only the world's instance so far; the rest comes with the chat work.
#pragma once

class World;

class ChatManager {
public:
    explicit ChatManager(World& world) : world(world) {}

    World& world;
};
