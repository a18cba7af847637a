// INetwork: the connection's calls of the frame loop: loading, bytes in, statistics, bytes out.
#pragma once

#include <cstdint>
#include <span>

class INetwork {
public:
    virtual ~INetwork() = default;

    // The packet length table and the cipher for the client version; answers the cipher kind to
    // keep in the settings.
    virtual uint8_t Load(uint32_t version, uint8_t encryption) = 0;
    // The bytes received since the last call; valid until the next call.
    virtual std::span<const uint8_t> CollectAvailableData() = 0;
    virtual void AddReceivedPackets(int count) = 0;
    // Sends what was queued.
    virtual void Flush() = 0;
};
