// The frame loop's path: the loopback shard's bytes through the connection's driver and the packet
// handlers into the world, counted in the connection's statistics.
#include "packets/PacketHandlersDriver.h"

#include <gtest/gtest.h>

#include <chrono>
#include <thread>

#include "base/io/StackDataReader.h"
#include "network/NetClient.h"
#include "network/NetClientDriver.h"
#include "packets/PacketHandlers.h"
#include "support/PacketBuilder.h"
#include "support/PacketHandlerKit.h"
#include "support/TestShard.h"
#include "support/WallClock.h"

namespace {

using TestSupport::PacketBuilder;
using Bytes = std::vector<std::uint8_t>;

// Runs two phases over one loopback connection. At first the frames are pumped with no world, then
// the world appears and the same steps must deliver what had waited, in its order. The test's own
// thread plays the frame loop: a turn collects and parses, and in the second phase it also flushes
// and counts.
TEST(PacketHandlersDriverTest, TheShardsPacketsReachTheirHandlersFrameByFrame) {
    TestSupport::PacketHandlerKit kit;
    std::vector<Bytes> handled;
    for (std::uint8_t id : {0x73, 0xAE}) {
        kit.handlers.Add(id, [&](World&, StackDataReader& reader) {
            Bytes packet(static_cast<std::size_t>(reader.Length()));
            // The reader is handed over already past the packet's header, so it goes back to byte
            // 0 to copy the id too.
            reader.Seek(0);
            reader.Read(packet);
            handled.push_back(packet);
        });
    }
    const Bytes ping = {0x73, 0x01};
    const Bytes talk = PacketBuilder::Variable(0xAE).U32(0x40000001).Utf16(u"over the wire").Build();
    const Bytes ignored = PacketBuilder::Fixed(0x32).U8(0).Build();

    TestSupport::TestShard shard;
    // The talk arrives in two pieces, so one frame sees only its head.
    shard.ScriptFor(0)
        .Send(PacketBuilder::Stream({ping, ignored, Bytes(talk.begin(), talk.begin() + 5)}))
        .WaitFor(2)
        .Send(Bytes(talk.begin() + 5, talk.end()));

    NetClient connection;
    NetClientDriver network(
        connection, [] { return std::uint32_t{0}; },
        [] {
            NetClientDriver::LoadSettings settings;
            settings.connectTimeout = std::chrono::milliseconds(2000);
            return settings;
        });
    network.Load(0x07003200, 0);
    // Captured by reference in the driver's getter, so setting it later gives the same driver its
    // world.
    World* current = nullptr;
    PacketHandlersDriver packets(
        connection, [&] { return current; }, kit.handlers);
    connection.Connect(shard.Address(), shard.Port());

    // Without a world the bytes wait.
    const TestSupport::Deadline deadline;
    // The first piece is 9 bytes: 2 of the ping, 2 of the ignored packet and 5 of the talk, namely
    // its id, its length and half of its serial.
    while (connection.Statistics().BytesReceived() < 9 && !deadline.Passed()) {
        packets.ParsePackets(network.CollectAvailableData());
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    EXPECT_TRUE(handled.empty());

    current = &kit.world.Get();
    connection.Send(Bytes{0x73, 0x02}); // lets the script go on
    while (handled.size() < 2 && !deadline.Passed()) {
        network.Flush();
        network.AddReceivedPackets(packets.ParsePackets(network.CollectAvailableData()));
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    EXPECT_EQ(handled, (std::vector<Bytes>{ping, talk}));
    // Ping, ignored packet and talk make three, though only two have a recording handler. The
    // count is added before the loop tests its condition again, so the frame that completes the
    // talk is included.
    EXPECT_EQ(connection.Statistics().PacketsReceived(), 3);
    connection.Disconnect();
}

} // namespace
