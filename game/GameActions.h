// GameActions: the player's actions as plain operations on the world.
//
// Only the status close that entities need on destruction is here so far;
// the other actions come with the player-actions work.
#pragma once

#include <cstdint>

class World;

class GameActions {
public:
    // Tells the server to stop the status updates of a serial: when the
    // entity asked for them, or always with force.
    static void SendCloseStatus(World& world, std::uint32_t serial, bool force = false);
};
