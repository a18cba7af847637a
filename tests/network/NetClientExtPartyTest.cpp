// Tests of the party commands, byte for byte.
#include "network/NetClientExtParty.h"

#include "NetClientExtTestCapture.h"

#include <gtest/gtest.h>

namespace {

using namespace NetClientExt;
using namespace NetClientExtTest;

// The length field counts the whole packet, and the byte after 00 06 selects the party command. A
// message to everyone uses 04 and has no serial; a message to one member uses 03 with the serial
// before the text. Text is big-endian UTF-16 with a two-byte terminator, so "hi" takes six bytes
// and gives 12 or 16 in all.
TEST(NetClientExtPartyTest, PartyCommandsMatchTheirBytes) {
    // The serial 80000001 must give the same bytes as serial 0, with the invalid serial left out.
    // An empty text still sends its terminator, for eight bytes.
    ExpectBytes({
        {"invite carries a zero serial", [](NetClient& c) { Send_PartyInviteRequest(c); },
         "BF 00 0A 00 06 01 00 00 00 00"},
        {"remove serial 0", [](NetClient& c) { Send_PartyRemoveRequest(c, 0); },
         "BF 00 0A 00 06 02 00 00 00 00"},
        {"remove a member", [](NetClient& c) { Send_PartyRemoveRequest(c, 0x00001234); },
         "BF 00 0A 00 06 02 00 00 12 34"},
        {"forbid looting", [](NetClient& c) { Send_PartyChangeLootTypeRequest(c, false); },
         "BF 00 07 00 06 06 00"},
        {"allow looting", [](NetClient& c) { Send_PartyChangeLootTypeRequest(c, true); },
         "BF 00 07 00 06 06 01"},
        {"accept", [](NetClient& c) { Send_PartyAccept(c, 0x00ABCDEF); }, "BF 00 0A 00 06 08 00 AB CD EF"},
        {"decline", [](NetClient& c) { Send_PartyDecline(c, 0x00ABCDEF); }, "BF 00 0A 00 06 09 00 AB CD EF"},
        {"message to the whole party", [](NetClient& c) { Send_PartyMessage(c, u"hi", 0); },
         "BF 00 0C 00 06 04 00 68 00 69 00 00"},
        {"invalid member serial goes to the whole party",
         [](NetClient& c) { Send_PartyMessage(c, u"hi", 0x80000001); },
         "BF 00 0C 00 06 04 00 68 00 69 00 00"},
        {"message to one member", [](NetClient& c) { Send_PartyMessage(c, u"hi", 0x00001234); },
         "BF 00 10 00 06 03 00 00 12 34 00 68 00 69 00 00"},
        {"empty message", [](NetClient& c) { Send_PartyMessage(c, u"", 0); }, "BF 00 08 00 06 04 00 00"},
    });
}

} // namespace
