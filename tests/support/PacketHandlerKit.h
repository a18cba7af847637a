// The handler test kit: a packet dispatcher of its own over a minimal world with a player, stub
// windows, a captured connection, a packet log of its own and the console log.
//
// Every handler test goes through ParsePackets: bytes in, then the world, the windows touched, the
// packets sent and the log lines checked.
//
//     TestSupport::PacketHandlerKit kit;
//     kit.world.EnterWorld();
//     kit.Feed(PacketBuilder::Fixed(0x1D).U32(serial).Build());
//     EXPECT_EQ(kit.Sent().size(), 0u);
#pragma once

#include <cstdint>
#include <random>
#include <span>
#include <sstream>
#include <vector>

#include "packets/PacketHandlers.h"
#include "packets/PacketLogger.h"
#include "support/LogCapture.h"
#include "support/PacketBuilder.h"
#include "support/StubWindowRegistry.h"
#include "support/TestWorld.h"

namespace TestSupport {

class PacketHandlerKit {
public:
    using Bytes = std::vector<std::uint8_t>;

    explicit PacketHandlerKit(bool withMaps = false);

    // One frame with these bytes; the packets handled.
    int Feed(std::span<const std::uint8_t> bytes);
    // The bytes over several frames: one byte a frame, or random cuts; the packets handled in all.
    int FeedByteByByte(std::span<const std::uint8_t> bytes);
    int FeedInRandomChunks(std::span<const std::uint8_t> bytes, std::mt19937& random,
                           std::size_t maxChunk = 64);
    // As a plug-in injects them (parsed in the next frame).
    void Inject(std::span<const std::uint8_t> bytes) { handlers.Append(bytes, true); }

    // The packets the handlers sent since the last call.
    std::vector<Bytes> Sent() { return world.Sent().Take(); }
    // The packet log's text (it is on from the start, writing here).
    std::string PacketLogText() const { return packetLog_.str(); }

    // Declared first: the world and the dispatcher log while they are made.
    LogCapture log;
    TestWorld world;
    StubWindowRegistry windows;
    PacketLogger packetLogger;
    PacketHandlers handlers;

private:
    std::ostringstream packetLog_;
};

} // namespace TestSupport
