// Framing and dispatch of received packets: cutting, warnings, unknown and ignored ids, the plug-in
// filter, the buffer growth, broken streams and failing handlers.
#include "packets/PacketHandlers.h"

#include <gtest/gtest.h>

#include <fmt/format.h>
#include <random>
#include <stdexcept>
#include <string>
#include <vector>

#include "base/io/StackDataReader.h"
#include "network/NetClient.h"
#include "network/NetClientExtPlugins.h"
#include "network/PacketsTable.h"
#include "network/SocketErrors.h"
#include "support/PacketHandlerKit.h"

namespace {

using TestSupport::PacketBuilder;
using TestSupport::PacketHandlerKit;
using Bytes = std::vector<std::uint8_t>;

// What a handler saw: the packet as its reader spans it and where the reader stood.
struct Call {
    Bytes packet;
    std::int32_t position = 0;
    bool operator==(const Call&) const = default;
};

// Reads the whole span of the reader back, from its first byte.
Bytes Span(StackDataReader& reader) {
    Bytes bytes(static_cast<std::size_t>(reader.Length()));
    reader.Seek(0);
    reader.Read(bytes);
    return bytes;
}

// Fixed-length packets of the kit's version (7.0.50.0): 0x73 takes 2 bytes, 0x1D 5, 0x33 2; 0xAE
// and 0x1C carry their length.
Bytes Ping(std::uint8_t index) {
    return PacketBuilder::Fixed(0x73).U8(index).Build();
}
Bytes Delete(std::uint32_t serial) {
    return PacketBuilder::Fixed(0x1D).U32(serial).Build();
}
Bytes Talk(std::string_view text) {
    return PacketBuilder::Variable(0xAE).U32(0x40000001).Ascii(text).Build();
}

void SetReceiveHook(NetClient& net, NetClientExt::PluginReceiveHook hook) {
    NetClientExt::SetPluginReceiveHook(net, std::move(hook));
}

class PacketHandlersTest : public ::testing::Test {
protected:
    void SetUp() override {
        for (std::uint8_t id : {0x73, 0x1D, 0xAE, 0x1C})
            Record(id);
    }
    void TearDown() override { SetReceiveHook(kit.world.Net(), {}); }

    void Record(std::uint8_t id) {
        kit.handlers.Add(id, [this](World&, StackDataReader& reader) {
            const std::int32_t position = reader.Position();
            calls.push_back({Span(reader), position});
        });
    }

    std::vector<std::string> Warnings() const { return kit.log.Texts("Warning"); }

    PacketHandlerKit kit;
    std::vector<Call> calls;
};

TEST_F(PacketHandlersTest, AStreamGivesTheSameCallsWholeByteByByteAndInRandomChunks) {
    const Bytes stream = PacketBuilder::Stream({Ping(1), Talk("hello there"), Delete(0x40000002),
                                                PacketBuilder::Fixed(0x33).U8(9).Build(), // no handler
                                                Talk(""), Ping(2)});
    const std::vector<Call> expected = {
        {Ping(1), 1}, {Talk("hello there"), 3}, {Delete(0x40000002), 1}, {Talk(""), 3}, {Ping(2), 1}};

    EXPECT_EQ(kit.Feed(stream), 6);
    EXPECT_EQ(calls, expected);

    calls.clear();
    EXPECT_EQ(kit.FeedByteByByte(stream), 6);
    EXPECT_EQ(calls, expected);

    std::mt19937 random(44);
    for (int round = 0; round < 20; ++round) {
        calls.clear();
        EXPECT_EQ(kit.FeedInRandomChunks(stream, random, 9), 6);
        EXPECT_EQ(calls, expected) << "round " << round;
    }
    EXPECT_EQ(kit.handlers.ServerRing().buffer.get_Length(), 0);
}

TEST_F(PacketHandlersTest, AnIncompleteHeaderAndAnIncompletePacketWarnAndWaitForTheirBytes) {
    const Bytes third = Talk("later");
    Bytes frame = PacketBuilder::Stream({Ping(1), Delete(7)});
    frame.insert(frame.end(), third.begin(), third.begin() + 2);

    EXPECT_EQ(kit.Feed(frame), 2);
    EXPECT_EQ(Warnings(), std::vector<std::string>{"Invalid ID: AE | off: 1 | len: -1 | stream.pos: 2"});

    // The header is complete now, the body is not: the other warning, every frame.
    kit.log.Clear();
    EXPECT_EQ(kit.Feed(std::span(third).subspan(2, 3)), 0);
    EXPECT_EQ(kit.Feed({}), 0);
    const std::string needMore =
        fmt::format("need more data ID: AE | off: 3 | len: {} | stream.pos: 5", third.size());
    EXPECT_EQ(Warnings(), (std::vector<std::string>{needMore, needMore}));

    EXPECT_EQ(kit.Feed(std::span(third).subspan(5)), 1);
    EXPECT_EQ(calls.back(), (Call{third, 3}));
    EXPECT_EQ(kit.handlers.ServerRing().buffer.get_Length(), 0);
}

TEST_F(PacketHandlersTest, UnknownAndIgnoredIdsAreConsumedCountedAndLogged) {
    // Every ignored id has its handler; 0x33 (pause) has none here.
    for (std::uint8_t id :
         {0x03, 0x15, 0x32, 0xB7, 0xBB, 0xBE, 0xC4, 0xC6, 0xCA, 0xCB, 0xD0, 0xD7, 0xDB, 0xDE, 0xE3, 0xF1})
        EXPECT_TRUE(kit.handlers.HasHandler(id)) << int(id);
    EXPECT_FALSE(kit.handlers.HasHandler(0x33));

    const Bytes stream = PacketBuilder::Stream({
        PacketBuilder::Fixed(0x33).U8(3).Build(),
        PacketBuilder::Variable(0x03).U8(1).Build(),
        PacketBuilder::Fixed(0x15).U32(1).U32(2).Build(),
        PacketBuilder::Variable(0xDE).U32(0x40000001).U8(1).U32(5).Build(),
        PacketBuilder::Variable(0xDE).Build(), // shorter than its fields: defaults, no harm, one line
        PacketBuilder::Fixed(0xC6).Build(),
        Ping(4),
    });
    EXPECT_EQ(kit.Feed(stream), 7);
    EXPECT_EQ(calls, (std::vector<Call>{{Ping(4), 1}}));
    EXPECT_EQ(Warnings(), std::vector<std::string>{"Packet 0xDE: 3 bytes, shorter than its fields"});
    EXPECT_EQ(kit.log.Texts("Error"), std::vector<std::string>{});
    // Every packet is in the packet log, handled or not.
    const std::string text = kit.PacketLogText();
    for (const char* id : {"ID: 33", "ID: 03", "ID: 15", "ID: DE", "ID: C6", "ID: 73"})
        EXPECT_NE(text.find(id), std::string::npos) << id;
}

TEST_F(PacketHandlersTest, APacketWholeInTheRingIsReadInPlaceAndOnlyAWrappedOneIsCopied) {
    EXPECT_EQ(kit.handlers.PacketBufferSize(), 4096u);
    // An emptied ring starts again at its front, so each of these lies whole in it: no copy. The
    // ring grows to 20480 bytes on the way.
    for (const std::size_t length : {5000u, 300u, 20000u}) {
        const Bytes packet = PacketBuilder::Variable(0x1C).Zero(length - 3).Build();
        EXPECT_EQ(kit.Feed(packet), 1) << length;
        EXPECT_EQ(calls.back().packet, packet) << length;
    }
    EXPECT_EQ(kit.handlers.PacketBufferSize(), 4096u);

    // 500 pings ahead of a long packet's first 19000 bytes: once they are handled the packet starts
    // 1000 bytes in, and its last 800 bytes wrap round the ring's end. It is copied, and the packet
    // buffer doubles until it holds it, and keeps that size.
    const Bytes wrapped = PacketBuilder::Variable(0x1C).Zero(19800 - 3).Build();
    Bytes first;
    for (int i = 0; i < 500; ++i) {
        const Bytes ping = Ping(std::uint8_t(i));
        first.insert(first.end(), ping.begin(), ping.end());
    }
    first.insert(first.end(), wrapped.begin(), wrapped.begin() + 19000);
    EXPECT_EQ(kit.Feed(first), 500);
    EXPECT_EQ(kit.Feed(std::span(wrapped).subspan(19000)), 1);
    EXPECT_EQ(calls.back().packet, wrapped);
    EXPECT_EQ(kit.handlers.PacketBufferSize(), 32768u);

    const Bytes small = Talk("after");
    EXPECT_EQ(kit.Feed(small), 1);
    EXPECT_EQ(calls.back().packet, small);
    EXPECT_EQ(kit.handlers.PacketBufferSize(), 32768u);
}

TEST_F(PacketHandlersTest, BytesAppendedWhileAHandlerReadsInPlaceJoinTheRingAfterIt) {
    // The append grows the ring; the packet being read must not move under its reader.
    const Bytes big = PacketBuilder::Variable(0x1C).Zero(9000).Build();
    const Bytes first = Talk("first");
    bool appended = false;
    kit.handlers.Add(0xAE, [&](World&, StackDataReader& reader) {
        if (!appended) {
            appended = true;
            kit.handlers.Append(big, false);
        }
        calls.push_back({Span(reader), 3});
    });
    EXPECT_EQ(kit.Feed(first), 2);
    ASSERT_EQ(calls.size(), 2u);
    EXPECT_EQ(calls[0].packet, first);
    EXPECT_EQ(calls[1].packet, big);
    EXPECT_EQ(kit.handlers.ServerRing().buffer.get_Length(), 0);
    EXPECT_TRUE(kit.handlers.ServerRing().deferred.empty());
}

TEST_F(PacketHandlersTest, ThePlugInFilterDropsShortensAndNeverSeesInjectedPackets) {
    std::vector<Bytes> offered;
    SetReceiveHook(kit.world.Net(), [&](std::span<std::uint8_t> buffer, std::int32_t& length) {
        offered.emplace_back(buffer.begin(), buffer.begin() + length);
        if (buffer[0] == 0x1D)
            return false; // refused
        if (buffer[0] == 0xAE) {
            length = 7; // the body cut to the serial
            buffer[1] = 0;
            buffer[2] = 7;
        }
        return true;
    });
    const Bytes talk = Talk("cut");
    kit.Inject(Delete(9)); // from a plug-in: never offered, never refused
    const int handled = kit.Feed(PacketBuilder::Stream({Delete(1), talk, Ping(5)}));

    EXPECT_EQ(handled, 3); // the talk and the ping from the server, the injected delete
    EXPECT_EQ(offered, (std::vector<Bytes>{Delete(1), talk, Ping(5)}));
    const Bytes shortened = {0xAE, 0x00, 0x07, 0x40, 0x00, 0x00, 0x01};
    EXPECT_EQ(calls, (std::vector<Call>{{shortened, 3}, {Ping(5), 1}, {Delete(9), 1}}));
    // The refused packet is still in the packet log, as it came.
    EXPECT_NE(kit.PacketLogText().find("ID: 1D   Length: 5"), std::string::npos);
}

TEST_F(PacketHandlersTest, APlugInThatLengthensAPacketHasItDroppedWithAWarning) {
    const struct {
        std::int32_t length;
        const char* warning;
    } cases[] = {
        {6, "Packet 0x1D: a plug-in gave it a length of 6 bytes, outside the 5 it holds; dropped"},
        {-1, "Packet 0x1D: a plug-in gave it a length of -1 bytes, outside the 5 it holds; dropped"},
    };
    for (const auto& c : cases) {
        kit.log.Clear();
        calls.clear();
        SetReceiveHook(kit.world.Net(), [&](std::span<std::uint8_t>, std::int32_t& length) {
            length = c.length;
            return true;
        });
        EXPECT_EQ(kit.Feed(PacketBuilder::Stream({Delete(1)})), 0) << c.length;
        EXPECT_TRUE(calls.empty());
        EXPECT_EQ(Warnings(), std::vector<std::string>{c.warning});
    }
}

TEST_F(PacketHandlersTest, InjectionsFromTheReceiveHookAndFromHandlersAreHandledInTheSameFrame) {
    // The hook injects while the server pass holds its ring; a handler of the injected packet
    // injects again while the plug-in pass holds the plug-in ring.
    SetReceiveHook(kit.world.Net(), [&](std::span<std::uint8_t> buffer, std::int32_t&) {
        if (buffer[0] == 0x73)
            kit.handlers.Append(Delete(0x40000010), true);
        return true;
    });
    kit.handlers.Add(0x1D, [&](World&, StackDataReader& reader) {
        const std::uint32_t serial = reader.ReadUInt32BE();
        calls.push_back({Delete(serial), 1});
        if (serial == 0x40000010)
            kit.handlers.Append(Delete(0x40000011), true);
    });
    EXPECT_EQ(kit.Feed(Ping(1)), 3);
    EXPECT_EQ(calls, (std::vector<Call>{{Ping(1), 1}, {Delete(0x40000010), 1}, {Delete(0x40000011), 1}}));
}

TEST_F(PacketHandlersTest, InjectedBytesWaitBehindNoIncompleteServerPacket) {
    const Bytes talk = Talk("split");
    kit.Inject(Ping(7));
    EXPECT_EQ(kit.Feed(std::span(talk).subspan(0, 4)), 1);
    EXPECT_EQ(calls, (std::vector<Call>{{Ping(7), 1}}));
    EXPECT_EQ(kit.Feed(std::span(talk).subspan(4)), 1);
    EXPECT_EQ(calls.back(), (Call{talk, 3}));
}

TEST_F(PacketHandlersTest, ALengthFieldBelowThreeBreaksTheServerStreamAndDropsTheConnection) {
    for (std::uint16_t length : {0, 1, 2}) {
        PacketHandlerKit fresh;
        const Bytes broken = PacketBuilder::Variable(0xAE).BuildWithLength(length);
        EXPECT_EQ(fresh.Feed(PacketBuilder::Stream({broken, Ping(1)})), 0) << length;
        EXPECT_EQ(
            fresh.log.Texts("Warning"),
            std::vector<std::string>{fmt::format(
                "Packet 0xAE gives a length of {}, shorter than its header: the stream is broken", length)});
        EXPECT_EQ(fresh.handlers.ServerRing().buffer.get_Length(), 0);
        EXPECT_FALSE(fresh.world.Sent().TransportOpen());
        // The game hears of it as of any lost connection, in the next frame.
        EXPECT_TRUE(fresh.world.Sent().Disconnects().empty());
        (void)fresh.world.Net().CollectAvailableData();
        EXPECT_EQ(fresh.world.Sent().Disconnects(), std::vector<int>{SocketErrors::NotASocketError});
    }
}

TEST_F(PacketHandlersTest, ALengthFieldBelowThreeFromAPlugInClearsOnlyThePlugInRing) {
    kit.Inject(PacketBuilder::Stream({PacketBuilder::Variable(0xAE).BuildWithLength(2), Ping(1)}));
    EXPECT_EQ(kit.Feed(Ping(2)), 1);
    EXPECT_EQ(calls, (std::vector<Call>{{Ping(2), 1}}));
    EXPECT_EQ(kit.handlers.PluginRing().buffer.get_Length(), 0);
    EXPECT_TRUE(kit.world.Sent().TransportOpen());
    EXPECT_EQ(Warnings().size(), 1u);
}

TEST_F(PacketHandlersTest, AFailingHandlerLosesItsPacketAndItsNewWindowAndTheClientGoesOn) {
    std::shared_ptr<TestSupport::StubWindow> halfBuilt;
    std::shared_ptr<TestSupport::StubWindow> finished;
    const std::shared_ptr<TestSupport::StubWindow> open = kit.windows.Open(WindowKind::Container, 0x40000001);
    kit.handlers.Add(0xAE, [&](World&, StackDataReader& reader) {
        const std::uint32_t serial = reader.ReadUInt32BE();
        auto window = std::make_shared<TestSupport::StubWindow>(WindowKind::Journal, serial);
        kit.handlers.Windows().Add(window);
        // A handler finds the window it has just opened.
        EXPECT_EQ(kit.handlers.Windows().Find(WindowKind::Journal, serial), window);
        kit.handlers.Windows().Refresh(WindowKind::Container, 0x40000001);
        if (serial == 1) {
            halfBuilt = window;
            throw std::runtime_error("a block past its packet");
        }
        finished = window;
    });
    const Bytes failing = PacketBuilder::Variable(0xAE).U32(1).Build();
    const Bytes working = PacketBuilder::Variable(0xAE).U32(2).Build();

    EXPECT_EQ(kit.Feed(PacketBuilder::Stream({failing, working, Ping(3)})), 3);
    EXPECT_EQ(kit.log.Texts("Error"), std::vector<std::string>{"Packet 0xAE: a block past its packet"});
    ASSERT_TRUE(halfBuilt && finished);
    EXPECT_TRUE(halfBuilt->disposed);
    EXPECT_FALSE(finished->disposed);
    EXPECT_EQ(kit.windows.Find(WindowKind::Journal, 1), nullptr);
    EXPECT_EQ(kit.windows.Find(WindowKind::Journal, 2), finished);
    EXPECT_EQ(kit.windows.Events(),
              (std::vector<std::string>{"Refresh ContainerGump 0x40000001",
                                        "Refresh ContainerGump 0x40000001", "Add JournalGump 0x00000002"}));
    EXPECT_EQ(open->refreshes, 2);
    EXPECT_EQ(calls, (std::vector<Call>{{Ping(3), 1}}));
}

TEST_F(PacketHandlersTest, GetPacketInfoWithoutRingTableOrBytesAnswersFalse) {
    CircularBuffer ring;
    const PacketsTable table(0x07003200);
    const Bytes ping = Ping(1);
    ring.Enqueue(ping, 0, 2);
    std::uint8_t id = 1;
    std::int32_t offset = 1, length = 1;
    EXPECT_FALSE(PacketHandlers::GetPacketInfo(&table, nullptr, 2, id, offset, length));
    EXPECT_EQ(std::tuple(id, offset, length), std::tuple(std::uint8_t{0xFF}, 0, 0));
    EXPECT_FALSE(PacketHandlers::GetPacketInfo(&table, &ring, 0, id, offset, length));
    EXPECT_FALSE(PacketHandlers::GetPacketInfo(nullptr, &ring, 2, id, offset, length));
    EXPECT_TRUE(PacketHandlers::GetPacketInfo(&table, &ring, 2, id, offset, length));
    EXPECT_EQ(std::tuple(id, offset, length), std::tuple(std::uint8_t{0x73}, 1, 2));
}

} // namespace
