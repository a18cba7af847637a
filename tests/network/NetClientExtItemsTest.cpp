/*
 * Checks, byte for byte, what the item, war-mode, attack and click builders put out. One table
 * drives it all: a row gives a name, a lambda that calls a builder, the expected bytes in hex and,
 * for the drop packets, a client version. Numbers wider than a byte are expected highest byte
 * first.
 */
#include "network/NetClientExtItems.h"

#include "NetClientExtTestCapture.h"

#include <gtest/gtest.h>

using namespace NetClientExtTest;
using namespace NetClientExt;

TEST(NetClientExtItems, BuildersSendTheirExactBytes) {
    // These two versions sit on either side of 6.0.1.8. The old drop is 14 bytes, 1 + 4 + 2 + 2 +
    // 1 + 4; the new one has a grid index byte before the container and so takes 15. A z of -5
    // goes out as FB, its two's complement byte.
    const std::int32_t oldDrop = Version(6, 0, 1, 7);
    const std::int32_t newDrop = Version(6, 0, 1, 8);
    ExpectBytes({
        {"pick up", [](NetClient& c) { Send_PickUpRequest(c, 0x40001234, 25); }, "07 40 00 12 34 00 19"},
        {"pick up above 65535 keeps the low 16 bits",
         [](NetClient& c) { Send_PickUpRequest(c, 0x40001234, 0x12345); }, "07 40 00 12 34 23 45"},
        {"old drop on the ground, z -5",
         [](NetClient& c) { Send_DropRequest_Old(c, 0x40000001, 0x0102, 0x0304, -5, 0xFFFFFFFF); },
         "08 40 00 00 01 01 02 03 04 FB FF FF FF FF", oldDrop},
        {"new drop into a container at no position",
         [](NetClient& c) { Send_DropRequest(c, 0x40000001, 0xFFFF, 0xFFFF, 0, 0, 0x40000099); },
         "08 40 00 00 01 FF FF FF FF 00 00 40 00 00 99", newDrop},
        {"new drop carries its grid index",
         [](NetClient& c) { Send_DropRequest(c, 0x40000001, 10, 20, 7, 3, 0x40000099); },
         "08 40 00 00 01 00 0A 00 14 07 03 40 00 00 99", newDrop},
        {"old drop below 6.0.1.8 is 14 bytes even when sent there",
         [](NetClient& c) { Send_DropRequest_Old(c, 1, 2, 3, 4, 5); },
         "08 00 00 00 01 00 02 00 03 04 00 00 00 05", oldDrop},
        {"equip onto the player", [](NetClient& c) { Send_EquipRequest(c, 0x40000010, 0x0B, 0x00000123); },
         "13 40 00 00 10 0B 00 00 01 23"},
        {"war", [](NetClient& c) { Send_ChangeWarMode(c, true); }, "72 01 32 00 00"},
        {"peace", [](NetClient& c) { Send_ChangeWarMode(c, false); }, "72 00 32 00 00"},
        {"attack", [](NetClient& c) { Send_AttackRequest(c, 0x00000ABC); }, "05 00 00 0A BC"},
        {"click", [](NetClient& c) { Send_ClickRequest(c, 0x40000ABC); }, "09 40 00 0A BC"},
    });
}
