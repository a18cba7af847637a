// Tests of the gump, menu, trade and logout replies, byte for byte.
#include "network/NetClientExtReplies.h"

#include "NetClientExtTestCapture.h"
#include "support/LogCapture.h"

#include <gtest/gtest.h>

#include <vector>

namespace {

using namespace NetClientExt;
using namespace NetClientExtTest;

// After the button come a four-byte count of switches with the switches, then a four-byte count of
// entries. Each entry is its id, its length in units and big-endian text without a terminator, so
// the empty one is just 02 03 00 00. The second row adds up to 15 + 4 + 8 + 4 + 18 = 49, or 31
// hex. The virtue reply has no counts at all and always names gump 1CD.
TEST(NetClientExtRepliesTest, GumpRepliesMatchTheirBytes) {
    ExpectBytes({
        {"no switches and no entries",
         [](NetClient& c) { Send_GumpResponse(c, 0x00001234, 0x0ABCDEF0, 7, {}, {}); },
         "B1 00 17 00 00 12 34 0A BC DE F0 00 00 00 07 00 00 00 00 00 00 00 00"},
        {"switches and entries in list order",
         [](NetClient& c) {
             const std::vector<std::uint32_t> switches{0x10, 0x01020304};
             const std::vector<GumpTextEntry> entries{{1, u"Hi"}, {0x0203, u""}, {9, u"\u00E9"}};
             Send_GumpResponse(c, 0x40000001, 0x1CD, -1, switches, entries);
         },
         "B1 00 31 40 00 00 01 00 00 01 CD FF FF FF FF"
         " 00 00 00 02 00 00 00 10 01 02 03 04"
         " 00 00 00 03 00 01 00 02 00 48 00 69  02 03 00 00  00 09 00 01 00 E9"},
        {"virtue reply ends after the button",
         [](NetClient& c) { Send_VirtueGumpResponse(c, 0x00000042, 0x6C); },
         "B1 00 0F 00 00 00 42 00 00 01 CD 00 00 00 6C"},
    });
}

// The cut must show in the entry's own length, 00 EF for 239, as well as in the packet's: 23 + 4 +
// 478 = 505.
TEST(NetClientExtRepliesTest, GumpEntryIsCutTo239CodeUnits) {
    const std::vector<GumpTextEntry> entries{{5, std::u16string(300, u'x')}};
    Capture capture;
    Send_GumpResponse(capture.Client(), 1, 2, 3, {}, entries);
    const Bytes p = capture.TakeOne();
    ASSERT_EQ(p.size(), 23u + 4u + 478u);
    EXPECT_EQ(p[1], 0x01);
    EXPECT_EQ(p[2], 0xF9); // 505
    EXPECT_EQ(Bytes(p.begin() + 23, p.begin() + 27), Hex("00 05 00 EF"));
    // Steps through the text by unit from its first byte. The size checked above leaves an even
    // 478 bytes, so i + 1 stays inside the packet.
    for (std::size_t i = 27; i < p.size(); i += 2) {
        ASSERT_EQ(p[i], 0x00);
        ASSERT_EQ(p[i + 1], 0x78);
    }
}

// The switches alone take 65536 bytes and make a packet of 65559. It must be refused, not sent
// with a wrapped length or with switches missing.
TEST(NetClientExtRepliesTest, GumpReplyTooLongForTheLengthFieldIsRefusedWithAWarning) {
    // 23 + 16384 * 4 bytes of switches: more than the length field holds.
    const std::vector<std::uint32_t> switches(16384, 1);
    const TestSupport::LogCapture log;
    Capture capture;
    Send_GumpResponse(capture.Client(), 1, 2, 3, switches, {});
    EXPECT_TRUE(capture.Take().empty());
    EXPECT_TRUE(log.Contains("Warning"));
}

// A menu choice of 0 is a cancel, and graphic and hue then go out as zeros whatever the caller
// passed; the gray menu has zeros there for any choice. A trade close is eight bytes and leaves
// the accepted state out, an answer adds it as four bytes for twelve, and the gold update carries
// two numbers for sixteen.
TEST(NetClientExtRepliesTest, MenuAndTradeRepliesMatchTheirBytes) {
    ExpectBytes({
        {"item menu choice",
         [](NetClient& c) { Send_MenuResponse(c, 0x00ABCDEF, 0x0102, 3, 0x0EED, 0x0481); },
         "7D 00 AB CD EF 01 02 00 03 0E ED 04 81"},
        {"cancelled item menu drops graphic and hue",
         [](NetClient& c) { Send_MenuResponse(c, 0x00ABCDEF, 0x0102, 0, 0x0EED, 0x0481); },
         "7D 00 AB CD EF 01 02 00 00 00 00 00 00"},
        {"gray menu", [](NetClient& c) { Send_GrayMenuResponse(c, 0x00ABCDEF, 0x0102, 2); },
         "7D 00 AB CD EF 01 02 00 02 00 00 00 00"},
        {"gray menu cancelled", [](NetClient& c) { Send_GrayMenuResponse(c, 0x00ABCDEF, 0x0102, 0); },
         "7D 00 AB CD EF 01 02 00 00 00 00 00 00"},
        {"trade close", [](NetClient& c) { Send_TradeResponse(c, 0x40001234, 1, true); },
         "6F 00 08 01 40 00 12 34"},
        {"trade accepted", [](NetClient& c) { Send_TradeResponse(c, 0x40001234, 2, true); },
         "6F 00 0C 02 40 00 12 34 00 00 00 01"},
        {"trade not accepted", [](NetClient& c) { Send_TradeResponse(c, 0x40001234, 2, false); },
         "6F 00 0C 02 40 00 12 34 00 00 00 00"},
        {"trade gold", [](NetClient& c) { Send_TradeUpdateGold(c, 0x40001234, 1000, 0x01020304); },
         "6F 00 10 03 40 00 12 34 00 00 03 E8 01 02 03 04"},
        {"logout", [](NetClient& c) { Send_LogoutNotification(c); }, "D1 00"},
    });
}

// Just actions 1 and 2 have a form here. Action 3 is in the list because the gold packet carries
// that number, yet it has its own builder and must not be sent through this one.
TEST(NetClientExtRepliesTest, TradeReplyWithAnotherActionSendsNothing) {
    Capture capture;
    for (const int action : {0, 3, 5, -1}) {
        Send_TradeResponse(capture.Client(), 0x40001234, action, true);
        // Taken inside the loop, so a packet is reported with the action that caused it.
        EXPECT_TRUE(capture.Take().empty()) << action;
    }
}

} // namespace
