// Random streams through the whole spine, every handler registered and a plug-in that drops, cuts,
// lengthens and injects at random: the client neither crashes nor hangs, and nothing piles up.
#include "packets/PacketHandlers.h"

#include <gtest/gtest.h>

#include <random>

#include "base/io/StackDataReader.h"
#include "network/NetClient.h"
#include "network/NetClientExtPlugins.h"
#include "network/PacketsTable.h"
#include "support/PacketHandlerKit.h"
#include "support/RandomBytes.h"

namespace {

using TestSupport::PacketBuilder;
using Bytes = std::vector<std::uint8_t>;

// Random packets of random ids, mostly well framed, some with a damaged length.
Bytes RandomStream(std::mt19937& random, const PacketsTable& table) {
    Bytes stream;
    const int count = static_cast<int>(random() % 24);
    for (int i = 0; i < count; ++i) {
        const auto id = static_cast<std::uint8_t>(random());
        const int entry = table.GetPacketLength(id);
        Bytes packet;
        if (entry == PacketsTable::Variable) {
            packet = PacketBuilder::Variable(id).Raw(TestSupport::RandomNoise(random, 80)).Build();
            if (random() % 16 == 0) {
                packet[1] = static_cast<std::uint8_t>(random());
                packet[2] = static_cast<std::uint8_t>(random());
            }
        } else {
            packet = PacketBuilder::Fixed(id).Raw(TestSupport::RandomNoise(random, 16)).Build();
            packet.resize(static_cast<std::size_t>(entry));
        }
        stream.insert(stream.end(), packet.begin(), packet.end());
    }
    if (random() % 8 == 0) {
        const Bytes noise = TestSupport::RandomNoise(random, 300);
        stream.insert(stream.end(), noise.begin(), noise.end());
    }
    return stream;
}

TEST(PacketFuzzTest, RandomStreamsThroughEveryHandlerNeitherCrashNorHangNorPileUp) {
    std::mt19937 random(0x44);
    TestSupport::PacketHandlerKit kit;
    kit.world.EnterWorld();
    kit.packetLogger.set_Enabled(false); // the dumps are not what this looks at
    const PacketsTable table(0x07003200);

    // A reading handler on every id without one, so that every packet reaches one.
    for (int id = 0; id < 256; ++id) {
        if (kit.handlers.HasHandler(static_cast<std::uint8_t>(id)))
            continue;
        kit.handlers.Add(static_cast<std::uint8_t>(id), [](World&, StackDataReader& reader) {
            while (!reader.IsFailed())
                (void)reader.ReadUInt16BE();
            (void)reader.ReadString(TextEncoding::Utf16BE);
        });
    }
    NetClientExt::SetPluginReceiveHook(
        kit.world.Net(), [&](std::span<std::uint8_t> buffer, std::int32_t& length) {
            switch (random() % 16) {
            case 0:
                return false;
            case 1:
                length = static_cast<std::int32_t>(random() % (buffer.size() + 1));
                break;
            case 2:
                length += 1 + static_cast<std::int32_t>(random() % 8);
                break;
            case 3:
                buffer[0] = static_cast<std::uint8_t>(random());
                break;
            case 4:
                kit.handlers.Append(TestSupport::RandomNoise(random, 24), true);
                break;
            default:
                break;
            }
            return true;
        });

    std::size_t fed = 0;
    for (int round = 0; round < 400; ++round) {
        const Bytes stream = RandomStream(random, table);
        fed += stream.size();
        if (random() % 2)
            kit.Feed(stream);
        else
            kit.FeedInRandomChunks(stream, random, 1 + random() % 100);
        if (random() % 10 == 0)
            kit.Inject(RandomStream(random, table));
        // A broken stream drops the connection; the next login connects again.
        if (!kit.world.Sent().TransportOpen()) {
            (void)kit.world.Net().CollectAvailableData();
            kit.world.Net().Connect("127.0.0.1", 2593);
            (void)kit.world.Net().CollectAvailableData();
        }
        // What is left is at most one packet still arriving, never the backlog of the frames.
        ASSERT_LE(kit.handlers.ServerRing().buffer.get_Length(), 0xFFFF) << "round " << round;
    }
    NetClientExt::SetPluginReceiveHook(kit.world.Net(), {});
    EXPECT_GT(fed, 10'000u);
}

} // namespace
