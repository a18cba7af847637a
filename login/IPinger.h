// IPinger: one ICMP echo at a time to a shard's address, answered on the main thread.
#pragma once

#include <array>
#include <cstdint>
#include <functional>

// The echo's outcome. Status codes: 0 answered, 11010 time-out, 11002 to 11005 and 11040 the
// unreachable kinds, 11050 any other failure (also when no ICMP socket can be opened).
struct PingReply {
    static constexpr std::int32_t Success = 0;
    static constexpr std::int32_t DestinationNetUnreachable = 11002;
    static constexpr std::int32_t DestinationHostUnreachable = 11003;
    static constexpr std::int32_t DestinationProtocolUnreachable = 11004;
    static constexpr std::int32_t DestinationPortUnreachable = 11005;
    static constexpr std::int32_t TimedOut = 11010;
    static constexpr std::int32_t DestinationUnreachable = 11040;
    static constexpr std::int32_t GeneralFailure = 11050;

    bool HasReply = false;
    std::int64_t RoundTripMs = 0;
    std::int32_t Status = GeneralFailure;
};

class IPinger {
public:
    using Completed = std::function<void(const PingReply& reply, std::int32_t tag)>;

    virtual ~IPinger() = default;
    // Sends one echo to the address (its four bytes in network order); `done` runs later on the
    // main thread with the tag, unless the ping is cancelled first. Throws std::runtime_error when
    // the echo cannot be sent.
    virtual void Send(const std::array<std::uint8_t, 4>& address, std::uint32_t timeoutMs, std::int32_t tag,
                      Completed done) = 0;
    // The answer of a ping in flight is dropped.
    virtual void Cancel() = 0;
};
