/*
 * Checks the exact bytes that request builders put on the wire, from text commands to spell casts.
 * The cases go through ExpectBytes, which gives every row a fresh connection, so no row depends on
 * an earlier one. Expected strings are hex with "XX*n" repeats and include the id and any length
 * field.
 */
#include "network/NetClientExtRequests.h"

#include "NetClientExtTestCapture.h"

#include <gtest/gtest.h>

using namespace NetClientExtTest;
using namespace NetClientExt;

// Where a packet has a length field, it counts the whole packet. Skill 21 gives 3 header bytes,
// 0x24, the four characters "21 0" and a zero: 9.
TEST(NetClientExtRequests, BuildersSendTheirExactBytes) {
    ExpectBytes({
        {"help", [](NetClient& c) { Send_HelpRequest(c); }, "9B 00*257"},
        {"status", [](NetClient& c) { Send_StatusRequest(c, 0x00001234); }, "34 ED ED ED ED 04 00 00 12 34"},
        {"skills", [](NetClient& c) { Send_SkillsRequest(c, 0x00001234); }, "34 ED ED ED ED 05 00 00 12 34"},
        {"version text", [](NetClient& c) { Send_ClientVersion(c, u"7.0.18.0"); },
         "BD 00 0C 37 2E 30 2E 31 38 2E 30 00"},
        {"empty version text", [](NetClient& c) { Send_ClientVersion(c, u""); }, "BD 00 04 00"},
        {"version text in code page 1252", [](NetClient& c) { Send_ClientVersion(c, u"\u20ACa\u4E00"); },
         "BD 00 07 80 61 3F 00"},
        {"use skill 21", [](NetClient& c) { Send_UseSkill(c, 21); }, "12 00 09 24 32 31 20 30 00"},
        {"use skill 0", [](NetClient& c) { Send_UseSkill(c, 0); }, "12 00 08 24 30 20 30 00"},
        {"open door", [](NetClient& c) { Send_OpenDoor(c); }, "12 00 05 58 00"},
        {"spell book kind 1 is a raw byte", [](NetClient& c) { Send_OpenSpellBook(c, 1); }, "12 00 05 43 01"},
        {"emote bow", [](NetClient& c) { Send_EmoteAction(c, u"bow"); }, "12 00 08 C7 62 6F 77 00"},
        {"empty emote", [](NetClient& c) { Send_EmoteAction(c, u""); }, "12 00 05 C7 00"},
    });
}

// The two versions are neighbours, 0x06000E02 and 0x06000E01, so the rows pin the exact switch.
// For 0x12345 the extended form keeps 0x2345, while the action form writes all of decimal 74565.
TEST(NetClientExtRequests, CastSpellChoosesItsFormByVersion) {
    const std::int32_t extended = Version(6, 0, 14, 2);
    const std::int32_t action = Version(6, 0, 14, 1);
    ExpectBytes({
        {"spell 5 at 6.0.14.2", [=](NetClient& c) { Send_CastSpell(c, 5, extended); },
         "BF 00 09 00 1C 00 02 00 05"},
        {"spell 5 at 6.0.14.1", [=](NetClient& c) { Send_CastSpell(c, 5, action); }, "12 00 06 56 35 00"},
        {"extended form keeps the low 16 bits", [=](NetClient& c) { Send_CastSpell(c, 0x12345, extended); },
         "BF 00 09 00 1C 00 02 23 45"},
        {"action form writes the full number", [=](NetClient& c) { Send_CastSpell(c, 0x12345, action); },
         "12 00 0A 56 37 34 35 36 35 00"},
        {"spell 678 in the action form", [=](NetClient& c) { Send_CastSpell(c, 678, action); },
         "12 00 08 56 36 37 38 00"},
    });
}
