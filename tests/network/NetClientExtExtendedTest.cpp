// Tests of the extended command packets 0xBF written by the client.
#include "network/NetClientExtExtended.h"

#include "NetClientExtTestCapture.h"

#include <gtest/gtest.h>

namespace {

using namespace NetClientExt;
using namespace NetClientExtTest;

TEST(NetClientExtExtendedTest, ExtendedCommandsMatchTheirBytes) {
    // The length covers the whole packet, including the id and the length itself: a window size is
    // 1 + 2 + 2 + 4 + 4 = 13 bytes, or 0x0D. The language field has four bytes but takes only
    // three characters, so it always ends in a zero, unlike the four-character language of the
    // chat packets.
    ExpectBytes({
        {"window size", [](NetClient& c) { Send_GameWindowSize(c, 800, 600); },
         "BF 00 0D 00 05 00 00 03 20 00 00 02 58"},
        {"quest arrow right click", [](NetClient& c) { Send_ClickQuestArrow(c, true); }, "BF 00 06 00 07 01"},
        {"quest arrow left click", [](NetClient& c) { Send_ClickQuestArrow(c, false); }, "BF 00 06 00 07 00"},
        {"language", [](NetClient& c) { Send_Language(c, u"ENU"); }, "BF 00 09 00 0B 45 4E 55 00"},
        {"long language keeps three characters", [](NetClient& c) { Send_Language(c, u"pt-BR"); },
         "BF 00 09 00 0B 70 74 2D 00"},
        {"empty language", [](NetClient& c) { Send_Language(c, u""); }, "BF 00 09 00 0B 00 00 00 00"},
        {"status bar closed", [](NetClient& c) { Send_CloseStatusBarGump(c, 0x00001234); },
         "BF 00 09 00 0C 00 00 12 34"},
        {"client type from 6.0.14.4", [](NetClient& c) { Send_ClientType(c, 63); },
         "BF 00 0A 00 0F 0A FF FF FF FF"},
        {"client type below 4.0.5.97", [](NetClient& c) { Send_ClientType(c, 15); },
         "BF 00 0A 00 0F 0A 00 00 7F FF"},
        {"context menu request", [](NetClient& c) { Send_RequestPopupMenu(c, 0x40000005); },
         "BF 00 09 00 13 40 00 00 05"},
        {"context menu selection", [](NetClient& c) { Send_PopupMenuSelection(c, 0x00001234, 2); },
         "BF 00 0B 00 15 00 00 12 34 00 02"},
    });
}

// The flags value is used as a count of low bits to set and not as a mask: 3 gives 0x7 and 7 gives
// 0x7F. From 32 on all bits are set. That range needs its own handling, since C++ does not define
// a shift of a 32-bit value by 32 or more; 32 tests the first such value.
TEST(NetClientExtClientType, ValueSetsTheLowestProtocolFlagsBits) {
    struct Case {
        std::uint32_t flags;
        std::uint32_t value;
    };
    // The protocol flags of each version range and the value they give.
    const Case cases[] = {{0, 0x00000000},  {1, 0x00000001},  {3, 0x00000007},  {7, 0x0000007F},
                          {15, 0x00007FFF}, {31, 0x7FFFFFFF}, {63, 0xFFFFFFFF}, {32, 0xFFFFFFFF}};
    for (const Case& c : cases)
        EXPECT_EQ(ClientTypeValue(c.flags), c.value) << c.flags;
}

} // namespace
