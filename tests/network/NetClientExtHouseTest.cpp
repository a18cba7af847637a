// Tests of the house designer packets.
#include "network/NetClientExtHouse.h"

#include "NetClientExtGroupTest.h"
#include "support/LogCapture.h"

#include <functional>

using namespace NetClientExtTest;

namespace {

class NetClientExtHouseTest : public GroupTest {};

using Player = std::optional<std::uint32_t>;

// `send` takes the player as an optional so that both tests can use the same entries, one with a
// serial and one without. `expected` matters only when there is a serial.
struct Case {
    const char* name;
    std::function<void(NetClient&, Player)> send;
    Bytes expected;
};

// Serial 0x00ABCDEF throughout.
Bytes Head(int length, int subCommand) {
    // `length` is the size of the whole packet, these 9 bytes included, and must stay below 256
    // because the high byte is fixed at zero.
    return B({0xD7, 0x00, length, 0x00, 0xAB, 0xCD, 0xEF, subCommand >> 8, subCommand & 0xFF});
}

const std::vector<Case>& Cases() {
    using namespace NetClientExt;
    // After the head each number takes five bytes, a zero and then four big-endian bytes, and 0x0A
    // closes the packet. An added item has three numbers, so 9 + 15 + 1 = 25. Coordinates are
    // signed, so -1 becomes FF FF FF FF, while the graphic 0xFFFF is not sign-extended and becomes
    // 00 00 FF FF.
    static const std::vector<Case> cases = {
        {"backup", Send_CustomHouseBackup, Cat({Head(10, 0x02), B({0x0A})})},
        {"restore", Send_CustomHouseRestore, Cat({Head(10, 0x03), B({0x0A})})},
        {"commit", Send_CustomHouseCommit, Cat({Head(10, 0x04), B({0x0A})})},
        {"exit", Send_CustomHouseBuildingExit, Cat({Head(10, 0x0C), B({0x0A})})},
        {"sync", Send_CustomHouseSync, Cat({Head(10, 0x0E), B({0x0A})})},
        {"clear", Send_CustomHouseClear, Cat({Head(10, 0x10), B({0x0A})})},
        {"revert", Send_CustomHouseRevert, Cat({Head(10, 0x1A), B({0x0A})})},
        {"floor 3", [](NetClient& c, Player p) { Send_CustomHouseGoToFloor(c, p, 3); },
         Cat({Head(15, 0x12), B({0x00, 0x00, 0x00, 0x00, 0x03, 0x0A})})},
        {"add item at -1, 2", [](NetClient& c, Player p) { Send_CustomHouseAddItem(c, p, 0x0064, -1, 2); },
         Cat({Head(25, 0x06), B({0x00, 0x00, 0x00, 0x00, 0x64, 0x00, 0xFF, 0xFF, 0xFF, 0xFF, 0x00, 0x00, 0x00,
                                 0x00, 0x02, 0x0A})})},
        {"add stair, graphic 0xFFFF",
         [](NetClient& c, Player p) { Send_CustomHouseAddStair(c, p, 0xFFFF, 3, -7); },
         Cat({Head(25, 0x0D), B({0x00, 0x00, 0x00, 0xFF, 0xFF, 0x00, 0x00, 0x00, 0x00, 0x03, 0x00, 0xFF, 0xFF,
                                 0xFF, 0xF9, 0x0A})})},
        {"add roof", [](NetClient& c, Player p) { Send_CustomHouseAddRoof(c, p, 0x1234, -3, -4, 27); },
         Cat({Head(30, 0x13), B({0x00, 0x00, 0x00, 0x12, 0x34, 0x00, 0xFF, 0xFF, 0xFF, 0xFD, 0x00,
                                 0xFF, 0xFF, 0xFF, 0xFC, 0x00, 0x00, 0x00, 0x00, 0x1B, 0x0A})})},
        {"erase item", [](NetClient& c, Player p) { Send_CustomHouseDeleteItem(c, p, 0x0064, 1, 1, 7); },
         Cat({Head(30, 0x05), B({0x00, 0x00, 0x00, 0x00, 0x64, 0x00, 0x00, 0x00, 0x00, 0x01, 0x00,
                                 0x00, 0x00, 0x00, 0x01, 0x00, 0x00, 0x00, 0x00, 0x07, 0x0A})})},
        {"erase roof at z -5",
         [](NetClient& c, Player p) { Send_CustomHouseDeleteRoof(c, p, 0x1234, 0, 0, -5); },
         Cat({Head(30, 0x14), B({0x00, 0x00, 0x00, 0x12, 0x34, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00,
                                 0x00, 0x00, 0x00, 0x00, 0x00, 0xFF, 0xFF, 0xFF, 0xFB, 0x0A})})},
    };
    return cases;
}

TEST_F(NetClientExtHouseTest, EachRequestWritesItsLayout) {
    for (const Case& test : Cases()) {
        SCOPED_TRACE(test.name);
        // Client() makes a new connection and empties the record for each case, so one packet is
        // expected each time and an earlier case cannot hide a missing one.
        test.send(Client(), 0x00ABCDEF);
        ASSERT_EQ(Sent().size(), 1u);
        EXPECT_EQ(Sent()[0], test.expected);
    }
}

TEST_F(NetClientExtHouseTest, WithoutAPlayerNoRequestIsSentAndEachWarns) {
    TestSupport::LogCapture log;
    // One client serves all the cases here, so a packet from any of them would show up in Sent().
    NetClient& client = Client();
    for (const Case& test : Cases())
        test.send(client, std::nullopt);
    EXPECT_TRUE(Sent().empty());
    const std::string text = log.Text();
    std::size_t warnings = 0;
    // Counts the word in the whole log; the total matches only if each request logs it exactly
    // once.
    for (std::size_t at = text.find("Warning"); at != std::string::npos; at = text.find("Warning", at + 1))
        ++warnings;
    EXPECT_EQ(warnings, Cases().size()) << text;
    // 0x1A is the subcommand of the revert request, so the warning must name the request that was
    // dropped.
    EXPECT_NE(text.find("0x001A"), std::string::npos) << text;
}

} // namespace
