// A connected NetClient over an in-memory transport for the handler tests: what the client sends,
// cut back into packets, and bytes the "server" hands it.
#pragma once

#include <cstdint>
#include <memory>
#include <span>
#include <vector>

class NetClient;

namespace TestSupport {

// The connection has the length table of the version and no cipher, so what
// reaches the transport is the packets as built. The capture sits below the
// send hooks: a test may install the production hooks on the connection.
class SendCapture {
public:
    using Bytes = std::vector<std::uint8_t>;

    explicit SendCapture(std::int32_t clientVersion = 0x07003200);
    ~SendCapture();
    SendCapture(const SendCapture&) = delete;
    SendCapture& operator=(const SendCapture&) = delete;

    NetClient& Client();
    // Flushes and hands out the packets sent since the last call, in order.
    std::vector<Bytes> Take();
    // The ids of Take's packets.
    std::vector<std::uint8_t> TakeIds();
    // Bytes the next CollectAvailableData returns (in reads of at most 4096 bytes).
    void Incoming(std::span<const std::uint8_t> bytes);
    // Whether the transport is still open (a dropped connection closes it).
    bool TransportOpen() const;
    // The Disconnected codes raised so far.
    const std::vector<int>& Disconnects() const;

private:
    struct State;
    std::unique_ptr<State> state_;
};

} // namespace TestSupport
