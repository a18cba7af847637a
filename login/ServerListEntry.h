// ServerListEntry: one shard of the shard list, with its address and the record of its pings.
#pragma once

#include <array>
#include <cstdint>
#include <memory>
#include <string>

#include "login/IPinger.h"

class StackDataReader;

// Owned by the login scene; the pinger's answers only write the numbers below, on the main thread.
class ServerListEntry : public std::enable_shared_from_this<ServerListEntry> {
public:
    static constexpr std::int32_t HistorySize = 10;
    static constexpr std::uint32_t PingTimeoutMs = 1000;

    // One entry of packet 0xA8 (all numbers big-endian): index, 32-byte name, percent full, time
    // zone, address. Bytes past the packet read as zeros.
    static std::shared_ptr<ServerListEntry> Create(StackDataReader& reader, std::unique_ptr<IPinger> pinger);

    ~ServerListEntry();

    // Sends the next echo unless one is in flight, the address is unknown or the pinger is gone.
    void DoPing();
    // Cancels a ping in flight and drops the pinger.
    void Dispose();

    std::uint16_t Index = 0;
    std::u16string Name;
    std::uint8_t PercentFull = 0;
    std::uint8_t Timezone = 0;
    std::uint32_t Address = 0;
    // From the highest to the lowest byte of Address, and the same reversed (what is pinged).
    std::array<std::uint8_t, 4> AddressAsGiven{};
    std::array<std::uint8_t, 4> PingAddress{};
    bool HasAddress = false;

    std::array<bool, HistorySize> History{};
    std::int32_t NextPingIndex = 0;
    std::int32_t LastRoundTrip = -1;
    std::int32_t LastStatus = PingReply::Success;
    std::int32_t PacketLoss = 0;
    bool PingInFlight = false;

    // The loss of the first `count` history entries, in whole percent.
    static std::int32_t Loss(const std::array<bool, HistorySize>& history, std::int32_t count);

private:
    void OnPingCompleted(const PingReply& reply, std::int32_t tag);

    std::unique_ptr<IPinger> pinger_;
};
