// IPacketHandlers: the incoming packets of a frame, cut from the received bytes and handled.
#pragma once

#include <cstdint>
#include <span>

class IPacketHandlers {
public:
    virtual ~IPacketHandlers() = default;

    // Handles every whole packet of the bytes; the number handled.
    virtual int ParsePackets(std::span<const uint8_t> received) = 0;
};
