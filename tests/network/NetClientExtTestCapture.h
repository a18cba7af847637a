// Test capture of what the outgoing packet builders hand to the connection.
#pragma once

#include <cstdint>
#include <functional>
#include <string_view>
#include <vector>

class NetClient;
struct CipherTables;

namespace NetClientExtTest {

using Bytes = std::vector<std::uint8_t>;

// "73 03" -> {0x73, 0x03}; "00*4" repeats a byte four times.
Bytes Hex(std::string_view text);

// One packet as NetClient::Send took it, before any cipher.
struct SentPacket {
    Bytes bytes;
    bool ignorePluginFilter = false; // the plug-in filter never saw it
};

// A real NetClient, loaded for one client version (and cipher, when tables
// are given) and connected over a recording fake transport.
class Capture {
public:
    explicit Capture(std::int32_t clientVersion = 0x07001200, const CipherTables* tables = nullptr,
                     std::uint8_t encryption = 0);
    ~Capture();
    Capture(const Capture&) = delete;
    Capture& operator=(const Capture&) = delete;

    NetClient& Client();
    void SetConnected(bool connected);
    // Flushes and gives what reached the transport since the last call.
    Bytes TakeWire();
    // Flushes and gives every packet sent since the last call, in order;
    // without a cipher, checks that the transport got exactly those bytes.
    std::vector<SentPacket> Take();
    // The one packet of a single builder call (fails the test otherwise).
    Bytes TakeOne();

private:
    struct State;
    State* state_;
};

// One builder call and the exact bytes it must send at a client version.
struct BuilderCase {
    const char* name;
    std::function<void(NetClient&)> send;
    std::string_view expected;
    std::int32_t clientVersion = 0x07001200;
};

// Runs every case on a fresh connection and compares the bytes.
void ExpectBytes(const std::vector<BuilderCase>& cases);

constexpr std::int32_t Version(int major, int minor, int build, int revision) {
    return major << 24 | minor << 16 | build << 8 | revision;
}

} // namespace NetClientExtTest
