// The extension channel: the body reader with its string cap and list check, the log form of
// records with its secrets, the warning table, and the hello once per connection.
#include "features/channel/VesmarMessagesPacket.h"
#include "features/channel/VesmarRecordText.h"
#include "features/channel/VesmarUnreadable.h"

#include <gtest/gtest.h>

#include "network/NetClient.h"
#include "support/LogCapture.h"
#include "support/PacketBuilder.h"
#include "support/SendCapture.h"

namespace {

using Bytes = std::vector<std::uint8_t>;
using Reader = VesmarMessagesPacket::Reader;

// A string of `count` units ('A'), `units` of them present.
Bytes StringBody(std::uint16_t count, std::size_t units) {
    // The count is written high byte first and is independent of the units that follow. A body can
    // therefore promise more than it holds: count 3 with 2 units is six bytes where eight are
    // needed.
    Bytes body{std::uint8_t(count >> 8), std::uint8_t(count)};
    for (std::size_t i = 0; i < units; ++i) {
        body.push_back(0);
        body.push_back('A');
    }
    return body;
}

TEST(ExtensionChannel, NumbersAreBigEndianAndAShortReadGivesNothingAndKeepsItsPlace) {
    // Eight bytes: the reads of one, two and four take seven of them and leave 0x07. The failing
    // reads below ask for two bytes with that single one left.
    const Bytes body{0x01, 0x12, 0x34, 0xDE, 0xAD, 0xBE, 0xEF, 0x07};
    Reader reader(body);
    std::uint8_t b = 0;
    std::uint16_t w = 0;
    std::uint32_t d = 0;
    ASSERT_TRUE(reader.ReadByte(b));
    ASSERT_TRUE(reader.ReadUInt16(w));
    ASSERT_TRUE(reader.ReadUInt32(d));
    EXPECT_EQ(b, 0x01);
    EXPECT_EQ(w, 0x1234);
    EXPECT_EQ(d, 0xDEADBEEFu);
    EXPECT_FALSE(reader.ReadUInt16(w));
    EXPECT_EQ(w, 0x1234) << "a failed read produces nothing";
    std::span<const std::uint8_t> bytes;
    EXPECT_FALSE(reader.Bytes(2, bytes));
    // A negative length is refused like one that is too long, so a wrongly computed size can't
    // move the position backwards.
    EXPECT_FALSE(reader.Bytes(-1, bytes));
    EXPECT_EQ(reader.Position(), 7) << "a failed Bytes leaves the position";
    // The last byte can still be read after three failures, which shows that they consumed
    // nothing.
    ASSERT_TRUE(reader.Bytes(1, bytes));
    EXPECT_EQ(bytes[0], 0x07);
    EXPECT_FALSE(reader.ReadByte(b)) << "never past the end";
}

TEST(ExtensionChannel, AStringHoldsAtMost1024UnitsOfUtf16BigEndian) {
    struct Case {
        const char* name;
        Bytes body;
        bool read;
        std::size_t units;
        // Bytes consumed after a successful read: two for the count and two for each unit, so 1024
        // units end at 2 + 2048 = 2050.
        std::int32_t position;
    };
    const Case cases[] = {
        {"exactly 1024", StringBody(1024, 1024), true, 1024, 2050},
        {"1025 with all its bytes there", StringBody(1025, 1025), false, 0, 0},
        {"empty: two bytes", StringBody(0, 0), true, 0, 2},
        {"short of its units", StringBody(3, 2), false, 0, 0},
        {"no count", Bytes{0x00}, false, 0, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Reader reader(c.body);
        std::u16string text = u"before";
        EXPECT_EQ(reader.String(text), c.read);
        // In the refused cases units and position are just zeros to fill the row, so they are not
        // compared.
        if (c.read) {
            EXPECT_EQ(text, std::u16string(c.units, u'A'));
            EXPECT_EQ(reader.Position(), c.position);
        }
    }
    // Two units: é and the first half of a surrogate pair without its second half. The reader does
    // not check pairs or replace the lone half, so code that converts the text later has to cope
    // with it.
    const Bytes accented{0x00, 0x02, 0x00, 0xE9, 0xD8, 0x3D};
    Reader surrogate(accented);
    std::u16string text;
    ASSERT_TRUE(surrogate.String(text));
    EXPECT_EQ(text, (std::u16string{u'\u00E9', char16_t(0xD83D)})) << "units pass as they are";
}

TEST(ExtensionChannel, ARecordReadsItsFieldsInOrderAndFailsWhenAnyIsShort) {
    // Three 32-bit numbers, a flag byte and two strings, the order in which Record reads them. The
    // flag is sent as 2 and is expected as true, so values other than 1 count as set.
    const Bytes body = TestSupport::PacketBuilder::Fixed(0)
                           .U32(7)
                           .U32(0x1234)
                           .U32(99)
                           .U8(2)
                           .Raw(StringBody(1, 1))
                           .Raw(StringBody(2, 2))
                           .Build();
    // The builder starts with the packet id given to Fixed. A record has no such byte, so it is
    // dropped here.
    const Bytes record(body.begin() + 1, body.end());
    Reader reader(record);
    VesmarMessagesPacket::Message message;
    ASSERT_TRUE(reader.Record(message));
    EXPECT_EQ(message, (VesmarMessagesPacket::Message{7, 0x1234, 99, true, u"A", u"AA"}));

    // The record is 23 bytes long and one is removed, which breaks only the last unit of the
    // second string. The fields before it could be read, yet the message has to keep its default
    // values, so the caller never sees half a record.
    const Bytes cut(record.begin(), record.end() - 1);
    Reader shortReader(cut);
    VesmarMessagesPacket::Message untouched;
    EXPECT_FALSE(shortReader.Record(untouched));
    EXPECT_EQ(untouched, VesmarMessagesPacket::Message{}) << "nothing of a failed record survives";
}

TEST(ExtensionChannel, AListCountIsCheckedAgainstTheBytesLeftBeforeAnythingIsSized) {
    // 40 bytes hold ten elements of 4, but eleven would need 44. The check multiplies a count by
    // the smallest element size, which refuses 0xFFFF elements before memory is set aside for
    // them. A size of 0 is counted as 1, so 41 elements don't fit either.
    const Bytes body(40, 0);
    Reader reader(body);
    EXPECT_TRUE(reader.CanHold(10, 4));
    EXPECT_FALSE(reader.CanHold(11, 4));
    EXPECT_FALSE(reader.CanHold(0xFFFF, 15)) << "a hostile count";
    EXPECT_TRUE(reader.CanHold(0, 15));
    EXPECT_FALSE(reader.CanHold(41, 0)) << "every element takes a place";
}

TEST(ExtensionChannel, TheLogFormOfARecordShowsASecretOnlyAsItsLength) {
    const std::uint8_t token[] = {1, 2, 3};
    // Fields appear in the order of the calls. Secret keeps the name and gives the length in place
    // of the value, in characters for text and in bytes for raw data: the address here has 24
    // characters and the token 3 bytes.
    const std::string text = VesmarRecordText("Token")
                                 .Field("Room", std::uint64_t(12))
                                 .Field("Open", true)
                                 .Field("Name", std::u16string_view(u"Casa"))
                                 .Secret("Address", std::u16string_view(u"wss://voice.example/room"))
                                 .Secret("Value", token)
                                 .str();
    EXPECT_EQ(text,
              "Token { Room = 12, Open = True, Name = Casa, Address = (24 characters), Value = (3 bytes) }");
    EXPECT_EQ(VesmarRecordText("Clear").str(), "Clear { }");
}

TEST(ExtensionChannel, EveryWarningIsItsSubCommandsAndTheSilentOnesHaveNone) {
    TestSupport::LogCapture log;
    // Seven calls leave four warnings. 0x524C, 0x5247 and kind 9 of 0x5257 are silent, while
    // 0x5251 picks its text by the kind: 2 is the quest marks and 1 the quest window. The expected
    // list follows the order of the calls.
    VesmarUnreadable::Warn(0x5250);
    VesmarUnreadable::Warn(0x524C);
    VesmarUnreadable::Warn(0x5247);
    VesmarUnreadable::Warn(0x5257, 9);
    VesmarUnreadable::Warn(0x5251, 2);
    VesmarUnreadable::Warn(0x5251, 1);
    VesmarUnreadable::Warn(0x5257, 2);
    EXPECT_EQ(
        log.Texts("Warning"),
        (std::vector<std::string>{"Vesmar: a house packet (0xBF 0x5250) the client can't read",
                                  "Vesmar: a quest marks packet (0xBF 0x5251) the client can't read",
                                  "Vesmar: a quest window packet (0xBF 0x5251) the client can't read",
                                  "Vesmar: a maker's mark packet (0xBF 0x5257) the client can't read"}));
}

TEST(ExtensionChannel, TheHelloGoesOncePerConnectionAndAgainAfterAReconnect) {
    TestSupport::SendCapture connection;
    VesmarMessagesPacket channel;
    int resets = 0;
    const auto reset = [&] { ++resets; };
    // The third byte is the packet's whole length, 7, counted from the 0xBF. A longer hello has to
    // change it too.
    const Bytes hello{0xBF, 0x00, 0x07, 0x52, 0x48, 0x01, 0x03};
    const auto made = VesmarMessagesPacket::Hello();
    EXPECT_EQ(Bytes(made.begin(), made.end()), hello);

    // The channel remembers the connection number it greeted. The second call finds the same
    // number, so it neither sends nor resets.
    channel.EnsureHello(connection.Client(), reset);
    channel.EnsureHello(connection.Client(), reset);
    EXPECT_EQ(connection.Take(), std::vector<Bytes>{hello});
    EXPECT_EQ(resets, 1);
    EXPECT_EQ(channel.get_HelloConnection(), connection.Client().ConnectionNumber());

    // Connecting again gives the client a new connection number, and that difference is what makes
    // the next EnsureHello send.
    connection.Client().Connect("127.0.0.1", 2593);
    (void)connection.Client().CollectAvailableData();
    channel.EnsureHello(connection.Client(), reset);
    EXPECT_EQ(connection.Take(), std::vector<Bytes>{hello}) << "a new connection is greeted";
    EXPECT_EQ(resets, 2) << "the mailbox is reset before the hello";

    // SendHello skips the comparison and does not run the reset callback, so the count stays at 2.
    channel.SendHello(connection.Client());
    EXPECT_EQ(connection.Take(), std::vector<Bytes>{hello}) << "SendHello always sends";
    EXPECT_EQ(resets, 2);
}

} // namespace
