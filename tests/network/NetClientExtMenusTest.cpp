// Tests of the map-pin, menu, virtue, property-list and lock packets.
#include "network/NetClientExtMenus.h"

#include "NetClientExtGroupTest.h"
#include "support/LogCapture.h"

#include <functional>
#include <numeric>

using namespace NetClientExtTest;

namespace {

// Adds nothing to GroupTest; it gives these tests their own suite name while they use its Client()
// and Sent().
class NetClientExtMenusTest : public GroupTest {};

// One table row: the name shown on failure, the call to make and the whole packet it must produce.
struct Case {
    const char* name;
    std::function<void(NetClient&)> send;
    Bytes expected;
};

constexpr std::uint32_t Player = 0x00012345;

// The three D7 requests differ in their two-byte subcommand and in the last byte, which is 00 for
// the quest menu and 0A for the other two. A virtue is sent as decimal text with a terminator, so
// the length grows with the digits: 0 gives 30 and six bytes, 200 gives 32 30 30 and eight.
TEST_F(NetClientExtMenusTest, EachBuilderWritesItsBytes) {
    const std::vector<Case> cases = {
        {"map pin added", [](NetClient& c) { NetClientExt::Send_MapMessage(c, 0x40001234, 1, 0, 100, 200); },
         B({0x56, 0x40, 0x00, 0x12, 0x34, 0x01, 0x00, 0x00, 0x64, 0x00, 0xC8})},
        {"map cleared",
         [](NetClient& c) { NetClientExt::Send_MapMessage(c, 0x40001234, 5, 0, 0xFFE8, 0xFFE1); },
         B({0x56, 0x40, 0x00, 0x12, 0x34, 0x05, 0x00, 0xFF, 0xE8, 0xFF, 0xE1})},
        {"guild menu", [](NetClient& c) { NetClientExt::Send_GuildMenuRequest(c, Player); },
         B({0xD7, 0x00, 0x0A, 0x00, 0x01, 0x23, 0x45, 0x00, 0x28, 0x0A})},
        {"quest menu", [](NetClient& c) { NetClientExt::Send_QuestMenuRequest(c, Player); },
         B({0xD7, 0x00, 0x0A, 0x00, 0x01, 0x23, 0x45, 0x00, 0x32, 0x00})},
        {"last weapon", [](NetClient& c) { NetClientExt::Send_EquipLastWeapon(c, Player); },
         B({0xD7, 0x00, 0x0A, 0x00, 0x01, 0x23, 0x45, 0x00, 0x1E, 0x0A})},
        {"virtue 0", [](NetClient& c) { NetClientExt::Send_InvokeVirtueRequest(c, 0); },
         B({0x12, 0x00, 0x06, 0xF4, 0x30, 0x00})},
        {"virtue 1", [](NetClient& c) { NetClientExt::Send_InvokeVirtueRequest(c, 1); },
         B({0x12, 0x00, 0x06, 0xF4, 0x31, 0x00})},
        {"virtue 15", [](NetClient& c) { NetClientExt::Send_InvokeVirtueRequest(c, 15); },
         B({0x12, 0x00, 0x07, 0xF4, 0x31, 0x35, 0x00})},
        {"virtue 200", [](NetClient& c) { NetClientExt::Send_InvokeVirtueRequest(c, 200); },
         B({0x12, 0x00, 0x08, 0xF4, 0x32, 0x30, 0x30, 0x00})},
        {"property list, old form",
         [](NetClient& c) { NetClientExt::Send_ReraVedodaRequest_Old(c, 0x40ABCDEF); },
         B({0xBF, 0x00, 0x09, 0x00, 0x10, 0x40, 0xAB, 0xCD, 0xEF})},
        {"dexterity locked",
         [](NetClient& c) {
             // The stat comes before the lock state: 01 for dexterity, then 02 for locked. The
             // skill packet also ends in its lock state, after a two-byte skill number, where 300
             // is 01 2C.
             NetClientExt::Send_StatLockStateRequest(c, NetClientExt::StatDexterity,
                                                     NetClientExt::LockLocked);
         },
         B({0xBF, 0x00, 0x07, 0x00, 0x1A, 0x01, 0x02})},
        {"skill 300 lowered",
         [](NetClient& c) { NetClientExt::Send_SkillStatusChangeRequest(c, 300, NetClientExt::LockLower); },
         B({0x3A, 0x00, 0x06, 0x01, 0x2C, 0x01})},
    };
    for (const Case& test : cases) {
        SCOPED_TRACE(test.name);
        // Client() is called anew for each row, and the count of one below relies on that call
        // starting an empty record. A client kept across the rows would gather all their packets.
        test.send(Client());
        ASSERT_EQ(Sent().size(), 1u);
        EXPECT_EQ(Sent()[0], test.expected);
    }
}

// Without a player there is no serial to write, so each request is dropped with a warning that
// names its subcommand in hex. Those are the same numbers that stand in the packets: 0028, 0032
// and 001E.
TEST_F(NetClientExtMenusTest, MenuRequestsWithoutAPlayerSendNothingAndWarn) {
    TestSupport::LogCapture log;
    // One client serves all three calls, so the check for an empty record covers every one of
    // them.
    NetClient& client = Client();
    NetClientExt::Send_GuildMenuRequest(client, std::nullopt);
    NetClientExt::Send_QuestMenuRequest(client, std::nullopt);
    NetClientExt::Send_EquipLastWeapon(client, std::nullopt);
    EXPECT_TRUE(Sent().empty());
    const std::string text = log.Text();
    EXPECT_NE(text.find("0x0028"), std::string::npos) << text;
    EXPECT_NE(text.find("0x0032"), std::string::npos) << text;
    EXPECT_NE(text.find("0x001E"), std::string::npos) << text;
}

// Builds the expected D6 packet for consecutive serials. Its length field counts the id and itself
// as well, 3 + 4 * count, so 15 serials give 63.
Bytes BatchOf(std::uint32_t first, std::size_t count) {
    Bytes bytes = Cat({B({0xD6}), U16(static_cast<std::uint16_t>(3 + 4 * count))});
    for (std::size_t i = 0; i < count; ++i) {
        const Bytes serial = U32(first + static_cast<std::uint32_t>(i));
        bytes.insert(bytes.end(), serial.begin(), serial.end());
    }
    return bytes;
}

// The builder takes serials off the front of the caller's queue, at most 15 a call, so 40 need
// three calls: 15, 15 and 10. Starting at 40000001, the front moves to 40000010 and then 4000001F,
// which shows that the oldest leave first and none is skipped.
TEST_F(NetClientExtMenusTest, BatchedPropertyRequestsDrainFifteenOldestFirstPerCall) {
    std::vector<std::uint32_t> queue(40);
    std::iota(queue.begin(), queue.end(), 0x40000001u);
    // The reference is kept so that the three packets gather in one record and can be compared in
    // order.
    NetClient& client = Client();

    NetClientExt::Send_ReraVedodaRequest(client, queue);
    ASSERT_EQ(queue.size(), 25u);
    EXPECT_EQ(queue.front(), 0x40000010u);
    NetClientExt::Send_ReraVedodaRequest(client, queue);
    ASSERT_EQ(queue.size(), 10u);
    EXPECT_EQ(queue.front(), 0x4000001Fu);
    NetClientExt::Send_ReraVedodaRequest(client, queue);
    EXPECT_TRUE(queue.empty());

    const std::vector<Bytes> sent = Sent();
    ASSERT_EQ(sent.size(), 3u);
    EXPECT_EQ(sent[0], BatchOf(0x40000001, 15));
    EXPECT_EQ(sent[1], BatchOf(0x40000010, 15));
    EXPECT_EQ(sent[2], BatchOf(0x4000001F, 10));
}

// The full batch is the edge case: the queue must end up empty after one packet, with no second,
// empty one behind it.
TEST_F(NetClientExtMenusTest, ExactlyFifteenSerialsMakeOnePacketOfSixtyThreeBytes) {
    std::vector<std::uint32_t> queue(15);
    std::iota(queue.begin(), queue.end(), 7u);
    NetClientExt::Send_ReraVedodaRequest(Client(), queue);
    EXPECT_TRUE(queue.empty());
    ASSERT_EQ(Sent().size(), 1u);
    EXPECT_EQ(Sent()[0].size(), 63u);
    EXPECT_EQ(Sent()[0], BatchOf(7, 15));
}

} // namespace
