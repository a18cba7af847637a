/*
 * Tests the common SendPacket path that frames a packet: id first, then a length field or zero
 * padding as the length table says. A writer callback supplies the fields, and a Capture shows
 * what was handed to the connection. The cases cover fixed, variable, borrowed and absent lengths,
 * then the conditions under which nothing is sent. Warnings are read through a LogCapture, which
 * must be alive during the send.
 */
#include "network/NetClientExt.h"

#include "NetClientExtTestCapture.h"
#include "network/NetClient.h"
#include "support/LogCapture.h"

#include <gtest/gtest.h>

using namespace NetClientExtTest;

namespace {

// Gives consecutive values that wrap after 0xFF, so a moved or missing byte shows up in the
// comparison.
Bytes Filled(std::size_t count, std::uint8_t first) {
    Bytes bytes(count);
    for (std::size_t i = 0; i < count; ++i)
        bytes[i] = static_cast<std::uint8_t>(first + i);
    return bytes;
}

} // namespace

// The fixed length is a minimum. Two field bytes are padded to 5 in all, but six give a 7-byte
// packet.
TEST(NetClientExtCommonForm, FixedPacketIsPaddedButNeverCut) {
    // 0x05 is fixed at 5 bytes.
    const struct {
        std::size_t fieldBytes;
        const char* expected;
    } cases[] = {
        {4, "05 01 02 03 04"},
        {2, "05 01 02 00 00"},
        {6, "05 01 02 03 04 05 06"},
        {0, "05 00 00 00 00"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.fieldBytes);
        Capture capture;
        NetClientExt::SendPacket(capture.Client(), 0x05,
                                 [&](StackDataWriter& w) { w.Write(Filled(c.fieldBytes, 1)); });
        EXPECT_EQ(capture.TakeOne(), Hex(c.expected));
    }
}

// The length includes the id and the field itself: 3 + 10 = 13, or 0x0D, and 3 for a packet with
// no fields.
TEST(NetClientExtCommonForm, VariablePacketCarriesItsWholeLengthBigEndian) {
    Capture capture;
    NetClientExt::SendPacket(capture.Client(), 0x12, [](StackDataWriter& w) { w.Write(Filled(10, 0xA0)); });
    EXPECT_EQ(capture.TakeOne(), Hex("12 00 0D A0 A1 A2 A3 A4 A5 A6 A7 A8 A9"));

    NetClientExt::SendPacket(capture.Client(), 0x12, [](StackDataWriter&) {});
    EXPECT_EQ(capture.TakeOne(), Hex("12 00 03"));
}

TEST(NetClientExtCommonForm, ExplicitLengthOfAnotherIdIsUsed) {
    // A form that borrows another id's entry is padded to that entry.
    Capture capture;
    // The entry of 0x73 is 2 bytes, so the empty packet gets one zero after its id. The
    // dereference needs a loaded table, which Capture provides.
    NetClientExt::SendPacket(capture.Client(), 0xF8, *NetClientExt::GetPacketLength(capture.Client(), 0x73),
                             [](StackDataWriter&) {});
    EXPECT_EQ(capture.TakeOne(), Hex("F8 00"));
}

TEST(NetClientExtCommonForm, IdWithoutLengthGoesOutAsWritten) {
    Capture capture;
    // An explicit 0 overrides the table's 5 bytes for this id: no padding and no length field are
    // added.
    NetClientExt::SendPacket(capture.Client(), 0x05, 0, [](StackDataWriter& w) { w.WriteUInt16BE(0x1234); });
    EXPECT_EQ(capture.TakeOne(), Hex("05 12 34"));
}

TEST(NetClientExtCommonForm, VariablePacketAboveTheLengthFieldIsRefusedWithOneWarning) {
    Capture capture;
    TestSupport::LogCapture log;
    // 3 header bytes + 65532 = 65535: the largest packet that fits.
    NetClientExt::SendPacket(capture.Client(), 0x12, [](StackDataWriter& w) { w.WriteZero(65532); });
    auto sent = capture.Take();
    ASSERT_EQ(sent.size(), 1u);
    ASSERT_EQ(sent[0].bytes.size(), 65535u);
    EXPECT_EQ(sent[0].bytes[1], 0xFF);
    EXPECT_EQ(sent[0].bytes[2], 0xFF);
    EXPECT_EQ(log.Text(), "");

    // The text takes 7 bytes with its closing zero, so 3 + 7 + 65526 = 65536, one more than the
    // field can hold.
    NetClientExt::SendPacket(capture.Client(), 0x12, [](StackDataWriter& w) {
        w.WriteASCII(u"secret");
        w.WriteZero(65526);
    });
    EXPECT_TRUE(capture.Take().empty());
    const std::string text = log.Text();
    // The warning must name the id and the size but not the content, since packet text can be
    // private. The newline count shows that it is logged once.
    EXPECT_NE(text.find("Warning"), std::string::npos);
    EXPECT_NE(text.find("0x12"), std::string::npos);
    EXPECT_NE(text.find("65536"), std::string::npos);
    EXPECT_EQ(text.find("secret"), std::string::npos);
    EXPECT_EQ(std::count(text.begin(), text.end(), '\n'), 1);
}

TEST(NetClientExtCommonForm, ClosedConnectionSendsNothingAndReturns) {
    Capture capture;
    // This changes only the fake transport; the client keeps its length table, so the closed
    // connection is the one thing that differs.
    capture.SetConnected(false);
    NetClientExt::SendPacket(capture.Client(), 0x05, [](StackDataWriter& w) { w.WriteUInt32BE(1); });
    EXPECT_TRUE(capture.Take().empty());
}

// Without a table the form of the packet can't be known, so the send ends in a warning that names
// the id.
TEST(NetClientExtCommonForm, NothingIsBuiltBeforeTheLengthTableExists) {
    TestSupport::LogCapture log;
    NetClient client; // never loaded: no table
    NetClientExt::SendPacket(client, 0x05, [](StackDataWriter& w) { w.WriteUInt32BE(1); });
    const std::string text = log.Text();
    EXPECT_NE(text.find("Warning"), std::string::npos);
    EXPECT_NE(text.find("0x05"), std::string::npos);
}

TEST(NetClientExtCommonForm, PooledBufferNeverLeaksAnEarlierPacket) {
    // A large packet leaves its bytes in a pooled buffer; the next packet of
    // that size class must still be padded with zeros.
    Capture capture;
    NetClientExt::SendPacket(capture.Client(), 0x12, [](StackDataWriter& w) { w.Write(Bytes(300, 0xAB)); });
    // Empties the record so that TakeOne below sees just the second packet.
    capture.Take();
    NetClientExt::SendPacket(capture.Client(), 0x9B, [](StackDataWriter&) {});
    const Bytes help = capture.TakeOne();
    ASSERT_EQ(help.size(), 258u);
    // The first byte is the id 0x9B; the other 257 must all be zero, with no 0xAB left over.
    EXPECT_EQ(std::count(help.begin() + 1, help.end(), 0), 257);
}
