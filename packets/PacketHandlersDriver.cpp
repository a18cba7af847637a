// PacketHandlersDriver: the frame loop's packet parsing into the current world.
#include "packets/PacketHandlersDriver.h"

#include <utility>

#include "packets/PacketHandlers.h"

// Feeds each frame's bytes to the handler table, asking for the world anew each time. Without one,
// bytes are queued in the server ring and wait for a call that finds a world.
PacketHandlersDriver::PacketHandlersDriver(NetClient& connection, WorldSource world, PacketHandlers& handlers)
    : connection_(connection), world_(std::move(world)), handlers_(handlers) {}

int PacketHandlersDriver::ParsePackets(std::span<const uint8_t> received) {
    World* world = world_ ? world_() : nullptr;
    if (!world) {
        handlers_.Append(received, false);
        return 0;
    }
    return handlers_.ParsePackets(connection_, *world, received);
}
