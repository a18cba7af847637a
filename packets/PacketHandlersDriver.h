// PacketHandlersDriver: the frame loop's packet parsing: the frame's bytes through the run's packet
// handlers into the current world.
#pragma once

#include <functional>

#include "packets/IPacketHandlers.h"

class NetClient;
class PacketHandlers;
class World;

class PacketHandlersDriver final : public IPacketHandlers {
public:
    // The world of the current login, or null while there is none.
    using WorldSource = std::function<World*()>;

    PacketHandlersDriver(NetClient& connection, WorldSource world, PacketHandlers& handlers);

    // Without a world the bytes wait in the server ring and nothing is handled.
    int ParsePackets(std::span<const uint8_t> received) override;

    PacketHandlers& Handlers() { return handlers_; }

private:
    NetClient& connection_;
    WorldSource world_;
    PacketHandlers& handlers_;
};
