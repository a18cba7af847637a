// The party sub-command: lists, removals, dissolving, messages, invitations and the heal target.
#include "game/managers/PartyManager.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <initializer_list>
#include <vector>

#include "config/Profile.h"
#include "config/ProfileManager.h"
#include "base/io/StackDataReader.h"
#include "game/managers/MessageManager.h"
#include "game/managers/TargetManager.h"
#include "support/LogCapture.h"
#include "support/TestWorld.h"

namespace {

// Feeds hand-built party packets to the party manager and checks the leader, the member slots and
// the calls recorded by the test services. The first byte of a packet picks the sub-command: 1 for
// a list, 2 for a removal, 4 for a message and 7 for an invitation. Parse builds the first two
// kinds, while the message and invitation tests put theirs together themselves. The heal target
// test uses no packet and moves the clock instead.
constexpr std::uint32_t Player = TestSupport::TestWorld::PlayerSerial;

// Writes a serial as four bytes with the highest first, as the packets carry it: 0x20 becomes 00
// 00 00 20.
std::vector<std::uint8_t> Bytes(std::initializer_list<std::uint32_t> serials) {
    std::vector<std::uint8_t> bytes;
    for (std::uint32_t s : serials)
        for (int shift = 24; shift >= 0; shift -= 8)
            bytes.push_back(std::uint8_t(s >> shift));
    return bytes;
}

class PartyManagerTest : public ::testing::Test {
protected:
    void SetUp() override {
        ProfileManager::Current = std::make_shared<Profile>();
        world.EnterWorld();
    }
    // The profile is shared static state, so it is dropped here and cannot reach the next test.
    void TearDown() override { ProfileManager::Current.reset(); }

    PartyManager& party() { return *world->PartyManager; }
    // A list (kind 1) or removal (kind 2: the removed serial first) with its count byte.
    void Parse(std::uint8_t kind, std::uint8_t count, std::initializer_list<std::uint32_t> serials) {
        std::vector<std::uint8_t> packet{kind, count};
        const auto body = Bytes(serials);
        packet.insert(packet.end(), body.begin(), body.end());
        StackDataReader reader(packet);
        party().ParsePacket(reader);
        // The count leaves out the removed serial: a removal with count 3 is 2 + 4 × 4 = 18 bytes
        // long. The reader must reach the end even when the party is dissolved on the way. Below a
        // count of two the position is not checked.
        if (count >= 2) {
            EXPECT_EQ(reader.Position(), reader.Length()) << "the reader stays in step";
        }
    }
    std::vector<std::uint32_t> Slots() {
        std::vector<std::uint32_t> slots;
        // An empty slot is written as 0, so a comparison also notices gaps and members in the
        // wrong slot.
        for (const auto& member : party().Members)
            slots.push_back(member ? member->Serial : 0);
        return slots;
    }
    static std::vector<std::uint32_t> Expect(std::initializer_list<std::uint32_t> first) {
        std::vector<std::uint32_t> slots(first);
        slots.resize(PartyManager::MemberSlots, 0);
        return slots;
    }

    TestSupport::TestWorld world;
};

TEST_F(PartyManagerTest, ListsAndRemovalsSetLeaderAndSlots) {
    const struct {
        const char* name;
        std::uint8_t kind, count;
        std::initializer_list<std::uint32_t> serials;
        std::uint32_t leader;
        std::vector<std::uint32_t> slots;
    } cases[] = {
        {"a list", 1, 3, {0x20, Player, 0x30}, 0x20, Expect({0x20, Player, 0x30})},
        {"a list of one dissolves", 1, 1, {0x20}, 0, Expect({})},
        {"a removal keeps the rest", 2, 3, {0x30, 0x20, Player, 0x30}, 0x20, Expect({0x20, Player})},
        {"the player's own removal ends it", 2, 3, {Player, 0x20, Player, 0x30}, 0, Expect({})},
        {"a removal leaving one member ends it", 2, 2, {0x30, 0x20, 0x30}, 0, Expect({})},
        {"a removed leader blocks the rest", 2, 3, {0x20, 0x20, Player, 0x30}, 0, Expect({})},
    };
    // The first serial of a list becomes the leader. In the row that leaves one member, 0x30 is
    // both the removed serial and one of the two listed, so only 0x20 would remain and the party
    // ends. In the last row the removed serial leads the list, and no slot is filled although two
    // others follow it.
    for (const auto& c : cases) {
        // Starts each row from the same party of three, whatever the row before left behind.
        Parse(1, 3, {0x20, Player, 0x30});
        Parse(c.kind, c.count, c.serials);
        EXPECT_EQ(party().Leader, c.leader) << c.name;
        EXPECT_EQ(Slots(), c.slots) << c.name;
        EXPECT_TRUE(world.Services().Called("UpdatePartyGump")) << c.name;
        world.Services().calls.clear();
    }
}

TEST_F(PartyManagerTest, ADissolvingRemovalRebuildsTheMembersOwnHealthBars) {
    Parse(1, 2, {0x20, Player});
    // Cleared so that the health bar calls checked below come from the removal and not from
    // building the party.
    world.Services().calls.clear();
    Parse(2, 1, {0x20, Player});
    EXPECT_TRUE(world.Services().Called("UpdateHealthBar 20"));
    EXPECT_TRUE(world.Services().Called("UpdateHealthBar 100"));
    // An update for serial 0 would mean that the slots were emptied before their serials were used
    // for the health bars.
    EXPECT_FALSE(world.Services().Called("UpdateHealthBar 0"));
    EXPECT_EQ(Slots(), Expect({}));
}

TEST_F(PartyManagerTest, ALongListKeepsTenMembersAndWarnsOnce) {
    TestSupport::LogCapture log;
    // The last two serials find no slot, yet they must still be read: Parse expects the reader at
    // byte 2 + 12 × 4 = 50.
    Parse(1, 12, {0x20, 0x21, 0x22, 0x23, 0x24, 0x25, 0x26, 0x27, 0x28, 0x29, 0x2A, 0x2B});
    EXPECT_EQ(Slots(), Expect({0x20, 0x21, 0x22, 0x23, 0x24, 0x25, 0x26, 0x27, 0x28, 0x29}));
    EXPECT_FALSE(party().Contains(0x2A));
    const auto lines = log.Lines();
    // Two members are dropped but one warning is expected, so it is given per packet and not per
    // member.
    EXPECT_EQ(std::count_if(lines.begin(), lines.end(), [](const auto& l) { return l.level == "Warning"; }),
              1);
}

TEST_F(PartyManagerTest, PartyTalkShowsOnlyFromMembers) {
    // The packet carries only the sender's serial, so the name checked below has to come from what
    // the client already knows.
    world->GetOrCreateMobile(0x20).Name = u"Bo";
    Parse(1, 2, {0x20, Player});
    ProfileManager::Current->PartyMessageHue = 0x44;
    std::vector<MessageEventArgs> shown;
    world->MessageManager->add_MessageReceived(
        [&](Entity*, const MessageEventArgs& args) { shown.push_back(args); });
    // 0x20 is in the party and 0x99 is not, so two packets must give a single message.
    for (const std::uint32_t sender : {0x20u, 0x99u}) {
        std::vector<std::uint8_t> packet{4};
        const auto serial = Bytes({sender});
        packet.insert(packet.end(), serial.begin(), serial.end());
        // The text is sent as two bytes a character, high byte first, and ends with a zero pair:
        // 00 68 00 69 00 00 is "hi".
        for (const int b : {0, int('h'), 0, int('i'), 0, 0})
            packet.push_back(std::uint8_t(b));
        StackDataReader reader(packet);
        party().ParsePacket(reader);
    }
    ASSERT_EQ(shown.size(), 1u);
    EXPECT_EQ(shown[0].Text, u"hi");
    EXPECT_EQ(shown[0].Name, u"Bo");
    EXPECT_EQ(shown[0].Type, MessageType::Party);
    EXPECT_EQ(shown[0].Hue, 0x44);
}

TEST_F(PartyManagerTest, AnInvitationOpensItsWindowOnlyWithTheOption) {
    // The option must be off first: the recorded calls are not cleared between rounds, so a window
    // opened in the first round would still be found in the second.
    for (const bool option : {false, true}) {
        ProfileManager::Current->PartyInviteGump = option;
        std::vector<std::uint8_t> packet{7};
        const auto serial = Bytes({0x20});
        packet.insert(packet.end(), serial.begin(), serial.end());
        StackDataReader reader(packet);
        party().ParsePacket(reader);
        EXPECT_EQ(party().Inviter, 0x20u);
        EXPECT_EQ(world.Services().Called("OpenPartyInvite 20"), option);
    }
}

TEST_F(PartyManagerTest, ThePendingHealTargetWaitsUntilItsTimeHasPassed) {
    world->GetOrCreateMobile(0x20);
    party().SetPendingHealTarget(0x20, 1050);
    world.Services().now = 1049;
    EXPECT_FALSE(party().AnswerPendingHealTarget());
    world.Services().now = 1051;
    EXPECT_TRUE(party().AnswerPendingHealTarget());
    // Answering clears the serial, and that is why the next call returns false although the time
    // has passed.
    EXPECT_EQ(party().PendingHealTarget, 0u);
    EXPECT_FALSE(party().AnswerPendingHealTarget());
}

} // namespace
