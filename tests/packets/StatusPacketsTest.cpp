// The status, skills and combat packets through ParsePackets: status kinds and their layouts, the
// stat-change messages, the weight rule, hits, mana and stamina, health-bar flags, names, the
// skills forms with their definitions and messages, damage, death screen, war mode and attack.
#include <gtest/gtest.h>

#include "base/clilocs/SkillsLoader.h"
#include "base/data/EOFileManager.h"
#include "config/ProfileManager.h"
#include "core/Utf.h"
#include "game/GameActions.h"
#include "game/Item.h"
#include "game/PlayerMobile.h"
#include "game/managers/TargetManager.h"
#include "game/managers/WorldTextManager.h"
#include "packets/PacketWindow.h"
#include "packets/SessionPacketDoubles.h"
#include "support/PacketHandlerKit.h"
#include "support/TestPaths.h"

namespace {

using SessionTest::Labels;
using TestSupport::PacketBuilder;
using TestSupport::PacketHandlerKit;
using TestSupport::TestWorld;
using Strings = std::vector<std::string>;

// Tests create this serial as a mobile and Bag as an item; 0x777 is used below for an object that
// is never created.
constexpr std::uint32_t Other = 0x00000500;
constexpr std::uint32_t Bag = 0x40000010;

// Fixture for status, skill and combat packets. Effects are observed in four places: the fields of
// player and other entities, the calls made on the recording services, the lines caught by the
// message sink, and the packets kit reports as sent.
class StatusPackets : public ::testing::Test {
protected:
    void SetUp() override {
        ProfileManager::Current = std::make_shared<Profile>();
        kit.handlers.set_SessionServices(&session);
        kit.handlers.set_ProductServices(&product);
        // The pointer is valid for this entry into the world only. Tests that call EnterWorld
        // again must assign it again.
        player = &kit.world.EnterWorld();
        // Flattens a message to "text | hue type font" plus u for unicode or a for ASCII, so one
        // string comparison checks every property.
        GameActions::MessageSink = [this](World&, const GameActions::Message& message) {
            printed.push_back(Utf::ToUtf8(message.text) + " | " + std::to_string(message.hue) + " " +
                              std::to_string(message.type) + " " + std::to_string(message.font) +
                              (message.unicode ? " u" : " a"));
        };
    }
    void TearDown() override {
        // The sink is static and captures this fixture, so leaving it set would let a later test
        // call into a destroyed object.
        GameActions::MessageSink = nullptr;
        ProfileManager::Current.reset();
    }

    // A status of the kind with every block the kind carries; the values count up from `first`.
    static std::vector<std::uint8_t> Status(std::uint32_t serial, std::uint8_t kind, std::uint16_t strength,
                                            std::uint16_t first = 1) {
        // The short part that every kind has: name, hits 40, maximum 50, the renamable flag and
        // the kind itself.
        PacketBuilder packet = PacketBuilder::Variable(0x11);
        packet.U32(serial).Ascii("Nadia", 30).U16(40).U16(50).U8(1).U8(kind);
        if (kind == 0)
            return packet.Build();
        // The byte is the sex, then come strength, dexterity and intelligence as three consecutive
        // numbers: 100 gives 100, 101 and 102.
        packet.U8(1).U16(strength).U16(strength + 1).U16(strength + 2);
        std::uint16_t v = first;
        const auto u16 = [&](int count) {
            for (int i = 0; i < count; ++i)
                packet.U16(v++);
        };
        u16(4); // stamina, its maximum, mana, its maximum
        // Gold takes four bytes but only one step of the counter, so with first = 1 it is 5,
        // resistance is 6 and weight is 7.
        packet.U32(v++);
        u16(2); // physical resistance, weight
        // These two fields come before the kind 3 block although they belong to a later kind. They
        // push every following value up by one: the stats cap is 8 for kinds 3 and 4 but 9 from
        // kind 5 on.
        if (kind >= 5) {
            u16(1);       // maximum weight
            packet.U8(0); // race
        }
        // The stats cap, then 2 followers of at most 5.
        if (kind >= 3) {
            u16(1);
            packet.U8(2).U8(5);
        }
        // Luck is the fifth of these seven. For kind 4 they run from 9 to 15, so luck is 13 and
        // the four-byte tithing points are 16; for kind 5 both are one higher.
        if (kind >= 4) {
            u16(7);
            packet.U32(v++);
        }
        // For kind 6 these run from 18 to 32, and lower mana cost is the last of them, hence 32.
        if (kind >= 6)
            u16(15);
        return packet.Build();
    }

    // A null name leaves a null entry but still uses up an index, so each later skill's index
    // equals its position in the list. The increment belongs to the loop body through the comma
    // operator.
    void GiveSkills(std::initializer_list<const char16_t*> names) {
        std::int32_t index = 0;
        for (const char16_t* name : names)
            player->Skills.push_back(name ? std::make_unique<Skill>(name, index, true) : nullptr), ++index;
    }

    // Both recording services write into the one calls list, which keeps their calls in a common
    // order. That list is declared ahead of them because they take a reference to it.
    PacketHandlerKit kit;
    SessionTest::Calls calls;
    SessionTest::RecordingSession session{calls};
    SessionTest::RecordingProduct product{calls};
    PlayerMobile* player = nullptr;
    Strings printed;
};

// Fields a kind does not carry must stay at zero, except the maximum weight, which is then
// computed (390 at strength 100). The race byte is sent as 0 and is expected as 1 from kind 5 on.
TEST_F(StatusPackets, StatusKindsFillTheirBlocksWithTheShiftedLayoutBelowFive) {
    struct Case {
        std::uint8_t kind;
        std::uint16_t weightMax;
        std::uint8_t race;
        std::uint16_t statsCap;
        std::uint16_t luck;
        std::uint32_t tithing;
        std::uint16_t lowerManaCost;
    };
    // Values count from 1: stamina 1 .. weight 7, then the later blocks in order.
    const Case cases[] = {
        {1, 390, 0, 0, 0, 0, 0}, {3, 390, 0, 8, 0, 0, 0},  {4, 390, 0, 8, 13, 16, 0},
        {5, 8, 1, 9, 14, 17, 0}, {6, 8, 1, 9, 14, 17, 32},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(int(c.kind));
        // A new player for each case, so that values from a richer kind cannot hide a field the
        // next one failed to fill.
        player = &kit.world.EnterWorld();
        kit.Feed(Status(TestWorld::PlayerSerial, c.kind, 100));
        EXPECT_EQ(player->Name, u"Nadia");
        EXPECT_EQ(player->Hits, 40);
        EXPECT_EQ(player->HitsMax, 50);
        EXPECT_EQ(player->Strength, 100);
        EXPECT_EQ(player->Intelligence, 102);
        EXPECT_EQ(player->StaminaMax, 2);
        EXPECT_EQ(player->ManaMax, 4);
        EXPECT_EQ(player->Gold, 5u);
        EXPECT_EQ(player->Weight, 7);
        EXPECT_EQ(player->WeightMax, c.weightMax);
        EXPECT_EQ(player->Race, c.race);
        EXPECT_EQ(player->StatsCap, c.statsCap);
        // The follower limit shares its block with the stats cap, so a nonzero cap in the row
        // means the limit of 5 was sent too.
        EXPECT_EQ(player->FollowersMax, c.statsCap ? 5 : 0);
        EXPECT_EQ(player->Luck, c.luck);
        EXPECT_EQ(player->TithingPoints, c.tithing);
        EXPECT_EQ(player->LowerManaCost, c.lowerManaCost);
    }
}

// The boundary lies exactly at 0x05000061: one version lower already gives 425 instead of 390 for
// the same strength of 100.
TEST_F(StatusPackets, MaximumWeightIsComputedByClientVersionBelowKindFive) {
    for (const auto& [version, weight] :
         {std::pair{0x05000061u, 390}, {0x05000060u, 425}, {0x04000000u, 425}}) {
        kit.world.Services().version = version;
        // Kind 4 is the largest layout without a maximum-weight field, so the result must come
        // from the computation.
        kit.Feed(Status(TestWorld::PlayerSerial, 4, 100));
        EXPECT_EQ(player->WeightMax, weight) << std::hex << version;
    }
}

// The first status moves the stats from 0 to 100 and more, which would otherwise print three lines
// of no use to the player.
TEST_F(StatusPackets, StatChangesArePrintedAfterTheFirstStatusOnly) {
    kit.Feed(Status(TestWorld::PlayerSerial, 1, 100));
    EXPECT_TRUE(printed.empty());
    // The new name also sets the window title through the session.
    EXPECT_EQ(calls, Strings{"Title Nadia"});

    // Strength +5, dexterity unchanged, intelligence -3.
    kit.Feed(PacketBuilder::Variable(0x11)
                 .U32(TestWorld::PlayerSerial)
                 .Ascii("Nadia", 30)
                 .U16(40)
                 .U16(50)
                 .U8(1)
                 .U8(1)
                 .U8(1)
                 .U16(105)
                 .U16(101)
                 .U16(99)
                 .Zero(16)
                 .Build());
    // Strength goes from 100 to 105 and intelligence from 102 to 99. This needs a hand-built
    // packet, since Status ties all three stats together; its 16 zero bytes cover stamina, mana,
    // gold, resistance and weight.
    EXPECT_EQ(printed, (Strings{"Your strength has changed by 5.  It is now 105 | 368 1 3 a",
                                "Your intelligence has changed by -3.  It is now 99 | 368 1 3 a"}));

    printed.clear();
    ProfileManager::Current->ShowStatsChangedMessage = false;
    // Strength drops from 105 to 90, a change that would print if the profile option were on.
    kit.Feed(Status(TestWorld::PlayerSerial, 1, 90));
    EXPECT_TRUE(printed.empty());
}

// All three packets carry the full kind 6 layout, yet for anything but the player the stats behind
// the short part are ignored. The unknown serial 0x777 must have no effect at all.
TEST_F(StatusPackets, OtherObjectsKeepOnlyTheirShortStatus) {
    Mobile& other = kit.world->GetOrCreateMobile(Other);
    other.HitsRequest = 1;
    Item& bag = kit.world->GetOrCreateItem(Bag);
    kit.Feed(Status(Other, 6, 100));
    kit.Feed(Status(Bag, 6, 100));
    kit.Feed(Status(0x777, 6, 100));
    EXPECT_EQ(other.Name, u"Nadia");
    EXPECT_EQ(other.Hits, 40);
    EXPECT_EQ(other.HitsMax, 50);
    // The status answers an open request, which moves the state from 1 to 2.
    EXPECT_EQ(other.HitsRequest, 2);
    EXPECT_TRUE(other.IsRenamable);
    // The sex byte comes after the kind, so a mobile reads one field more than the short part.
    EXPECT_TRUE(other.IsFemale);
    EXPECT_EQ(other.Stamina, 0);
    EXPECT_EQ(bag.Name, u"Nadia");
    EXPECT_EQ(bag.HitsMax, 50);
    // Guards against the stats of another object being written to the player.
    EXPECT_EQ(player->Strength, 0);
    EXPECT_TRUE(calls.empty());
}

// Within each pair the maximum comes first and the current value second. All numbers differ, so a
// swapped pair or a mixed-up attribute fails the comparison.
TEST_F(StatusPackets, HitsManaAndStaminaArrive) {
    Mobile& other = kit.world->GetOrCreateMobile(Other);
    other.HitsRequest = 1;
    kit.Feed(PacketBuilder::Fixed(0x2D).U32(Other).U16(90).U16(80).U16(70).U16(60).U16(50).U16(40).Build());
    EXPECT_EQ(
        std::tuple(other.HitsMax, other.Hits, other.ManaMax, other.Mana, other.StaminaMax, other.Stamina),
        std::tuple(90, 80, 70, 60, 50, 40));
    EXPECT_EQ(other.HitsRequest, 2);
    // Three packets arrive in one feed, so each must consume exactly its own length for the next
    // to be read.
    kit.Feed(PacketBuilder::Stream({PacketBuilder::Fixed(0xA1).U32(Other).U16(9).U16(8).Build(),
                                    PacketBuilder::Fixed(0xA2).U32(Other).U16(7).U16(6).Build(),
                                    PacketBuilder::Fixed(0xA3).U32(Other).U16(5).U16(4).Build()}));
    EXPECT_EQ(
        std::tuple(other.HitsMax, other.Hits, other.ManaMax, other.Mana, other.StaminaMax, other.Stamina),
        std::tuple(9, 8, 7, 6, 5, 4));

    // An item has hits but no mana: 0xA1 applies to it, and the 0xA2 behind it must leave the 3
    // and 2 untouched.
    Item& bag = kit.world->GetOrCreateItem(Bag);
    kit.Feed(PacketBuilder::Stream({PacketBuilder::Fixed(0xA1).U32(Bag).U16(3).U16(2).Build(),
                                    PacketBuilder::Fixed(0xA2).U32(Bag).U16(7).U16(6).Build()}));
    EXPECT_EQ(bag.HitsMax, 3);
    EXPECT_EQ(bag.Hits, 2);
}

// The same poison kind 1 sets a separate flag from version 0x07000000 on and bit 0x04 of Flags
// below it. Kind 2 sets bit 0x08 and kind 3 changes nothing. Packet 0x16 has an effect only from
// 0x05000061 on.
TEST_F(StatusPackets, HealthBarFlagsByClientVersion) {
    struct Case {
        std::uint32_t version;
        std::uint8_t id;
        std::uint16_t kind;
        bool poisonedFlag;
        std::uint8_t flags;
    };
    const Case cases[] = {
        {0x07000000, 0x17, 1, true, 0x00},  {0x06FFFFFF, 0x17, 1, false, 0x04},
        {0x07000000, 0x17, 2, false, 0x08}, {0x07000000, 0x17, 3, false, 0x00},
        {0x05000061, 0x16, 1, false, 0x04}, {0x05000060, 0x16, 1, false, 0x00},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << std::hex << c.version << " " << int(c.id) << " " << c.kind);
        Mobile& other = kit.world->GetOrCreateMobile(Other);
        // The same mobile is returned in every case, so both flags are reset by hand.
        other.Flags = 0;
        other.PoisonedFlag = false;
        kit.world.Services().version = c.version;
        kit.Feed(PacketBuilder::Variable(c.id).U32(Other).U16(1).U16(c.kind).U8(1).Build());
        EXPECT_EQ(other.PoisonedFlag, c.poisonedFlag);
        EXPECT_EQ(other.Flags, c.flags);
        // Switching off is tried only where a bit in Flags was set. The row that sets PoisonedFlag
        // sends no second packet.
        if (c.flags)
            kit.Feed(PacketBuilder::Variable(c.id).U32(Other).U16(1).U16(c.kind).U8(0).Build());
        EXPECT_EQ(other.Flags, 0);
    }
}

TEST_F(StatusPackets, NameChangesTheTitleAndTheNamePlate) {
    // The test keeps its own shared pointer, so the counter can be read whatever the window list
    // does.
    auto plate = std::make_shared<PacketWindow>(WindowKind::NameOverhead, TestWorld::PlayerSerial);
    kit.windows.Add(plate);
    player->Name = u"Old";
    kit.Feed(PacketBuilder::Variable(0x98).U32(TestWorld::PlayerSerial).Ascii("New").Build());
    // Repeating the same name asks the name plate for another update but does not set the title
    // again, hence two updates and one title.
    kit.Feed(PacketBuilder::Variable(0x98).U32(TestWorld::PlayerSerial).Ascii("New").Build());
    EXPECT_EQ(player->Name, u"New");
    EXPECT_EQ(calls, Strings{"Title New"});
    EXPECT_EQ(plate->UpdateRequests, 2);
    // An empty name is stored on the player, but the title keeps the last real name.
    kit.Feed(PacketBuilder::Variable(0x98).U32(TestWorld::PlayerSerial).Ascii("").Build());
    EXPECT_EQ(player->Name, u"");
    EXPECT_EQ(calls, Strings{"Title New"});
}

// Kinds 0x00 and 0x02 number skills from one, so ids 1 and 3 reach entries 0 and 2, and id 0 ends
// the list. Kind 0x01 numbers from zero, where id 0 is a real skill. The ids 9 and 8 lie beyond
// the four entries.
TEST_F(StatusPackets, SkillListsByKind) {
    struct Case {
        std::uint8_t kind;
        std::vector<std::uint16_t> ids;
        std::uint16_t cap0;
    };
    // Skill 1 has no object; ids beyond the table are skipped.
    const Case cases[] = {{0x00, {1, 3, 0, 4}, 1000}, {0x02, {1, 3, 9}, 700}, {0x01, {0, 2, 8}, 700}};
    for (const Case& c : cases) {
        SCOPED_TRACE(int(c.kind));
        player = &kit.world.EnterWorld();
        GiveSkills({u"Alchemy", nullptr, u"Begging", u"Camping"});
        // Notes from the previous case would otherwise add to the comparison at the end.
        calls.clear();
        // Of the kinds in this table only 0x00 leaves out the cap; its skills are expected to have
        // 1000.
        const bool cap = c.kind != 0x00;
        PacketBuilder packet = PacketBuilder::Variable(0x3A);
        packet.U8(c.kind);
        for (const std::uint16_t id : c.ids) {
            packet.U16(id).U16(505).U16(500).U8(2);
            if (cap)
                packet.U16(700);
        }
        kit.Feed(packet.Build());
        EXPECT_EQ(player->Skills[0]->Value, 505);
        EXPECT_EQ(player->Skills[0]->Base, 500);
        EXPECT_EQ(player->Skills[0]->Lock, 2);
        EXPECT_EQ(player->Skills[0]->Cap, c.cap0);
        EXPECT_EQ(player->Skills[2]->Value, 505);
        EXPECT_EQ(player->Skills[3]->Value, 0) << "after the end mark";
        // Values are tenths of a point: 505 is noted as 50.5, and the index is the zero-based one
        // whatever numbering the packet used.
        EXPECT_EQ(calls, (Strings{"NoteSkillStart 0 50.500000", "NoteSkillStart 2 50.500000"}));
    }
}

// Here the end mark is a bare two-byte id with no value, base or lock behind it. Reading a whole
// record before testing the id would run into the next one.
TEST_F(StatusPackets, AnIdOfZeroEndsTheFullListsOfBothOneBasedKindsWithoutAWarning) {
    for (const std::uint8_t kind : {0x00, 0x02}) {
        SCOPED_TRACE(int(kind));
        player = &kit.world.EnterWorld();
        GiveSkills({u"Alchemy", u"Anatomy", u"Begging", u"Camping"});
        const bool cap = kind == 0x02;
        PacketBuilder packet = PacketBuilder::Variable(0x3A);
        packet.U8(kind);
        // Ids 1 and 3, the two-byte end mark, then a record that must not be read.
        for (const std::uint16_t id : {1, 3, 0, 4}) {
            // Id 4 would land in entry 3, which must stay at 0 because the mark precedes it.
            packet.U16(id);
            if (id == 0)
                continue;
            packet.U16(505).U16(500).U8(1);
            if (cap)
                packet.U16(700);
        }
        // The log keeps its earlier text, so only the part added by this packet is searched.
        const std::string before = kit.log.Text();
        kit.Feed(packet.Build());
        EXPECT_EQ(kit.log.Text().substr(before.size()).find("shorter than its fields"), std::string::npos);
        EXPECT_EQ(player->Skills[0]->Value, 505);
        EXPECT_EQ(player->Skills[2]->Value, 505);
        EXPECT_EQ(player->Skills[2]->Cap, cap ? 700 : 1000);
        EXPECT_EQ(player->Skills[1]->Value, 0);
        EXPECT_EQ(player->Skills[3]->Value, 0) << "after the end mark";
    }
}

TEST_F(StatusPackets, ShortLastSkillRecordEndsTheList) {
    GiveSkills({u"Alchemy", u"Begging"});
    // The record breaks off after one byte of the two-byte base. The value 300 was complete and is
    // still applied.
    kit.Feed(PacketBuilder::Variable(0x3A).U8(0xFF).U16(1).U16(300).U8(7).Build());
    EXPECT_EQ(player->Skills[1]->Value, 300);
    // The first record is whole, including its cap of 900; the second ends inside its value and
    // must not spoil the first.
    kit.Feed(
        PacketBuilder::Variable(0x3A).U8(0x01).U16(0).U16(200).U16(100).U8(0).U16(900).U16(1).U8(4).Build());
    EXPECT_EQ(player->Skills[0]->Cap, 900);
}

// Kinds 0x01 and 0x03 open the window unasked, 0x00 opens it only after a request, and the single
// change 0xDF does not open it even then.
TEST_F(StatusPackets, SkillsWindowOpensForTheRequestedFullLists) {
    struct Case {
        std::uint8_t kind;
        bool requested;
        bool opens;
    };
    const Case cases[] = {{0x01, false, true}, {0x03, false, true}, {0x00, false, false},
                          {0x00, true, true},  {0x02, true, true},  {0xDF, true, false}};
    for (const Case& c : cases) {
        SCOPED_TRACE(int(c.kind));
        // Each case has its own kit, because a window opened by one case would be found by the
        // next.
        PacketHandlerKit local;
        local.world.EnterWorld();
        local.world->SkillsRequested = c.requested;
        local.Feed(PacketBuilder::Variable(0x3A).U8(c.kind).Build());
        EXPECT_EQ(local.windows.Find(WindowKind::Skills, 0) != nullptr, c.opens);
        // The request is used up by the list that opens the window; 0xDF leaves it pending.
        EXPECT_EQ(local.world->SkillsRequested, c.requested && !c.opens);
    }

    auto open = std::make_shared<PacketWindow>(WindowKind::Skills, 0);
    kit.windows.Add(open);
    // With the window already open, both a full list and a single change only ask it to update,
    // even when they hold no records.
    kit.Feed(PacketBuilder::Variable(0x3A).U8(0x01).Build());
    kit.Feed(PacketBuilder::Variable(0x3A).U8(0xFF).Build());
    EXPECT_EQ(open->UpdateRequests, 2);
}

// A change prints once its size reaches the threshold: from 500 to 505 is 5, which is silent at 6
// and printed at 5. Losses count by size as well, so 480 prints a decrease of 2.0. With a
// threshold of 0, no change at all still prints nothing.
TEST_F(StatusPackets, SingleSkillChangePrintsAtTheProfilesThreshold) {
    struct Case {
        std::uint8_t kind;
        std::uint16_t value;
        std::int32_t delta;
        std::string printed;
    };
    const Case cases[] = {
        {0xDF, 505, 6, ""},
        {0xDF, 505, 5, "Your skill in Alchemy has increased by 0.5.  It is now 50.5. | 88 1 3 a"},
        {0xFF, 480, 5, "Your skill in Alchemy has decreased by 2.0.  It is now 48.0. | 88 1 3 a"},
        {0xFF, 500, 0, ""},
    };
    GiveSkills({u"Alchemy"});
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << int(c.kind) << " " << c.value << " " << c.delta);
        // Only the value is reset; the cap carries over between cases.
        player->Skills[0]->Value = 500;
        printed.clear();
        ProfileManager::Current->ShowSkillsChangedDeltaValue = c.delta;
        PacketBuilder packet = PacketBuilder::Variable(0x3A);
        packet.U8(c.kind).U16(0).U16(c.value).U16(450).U8(1);
        if (c.kind == 0xDF)
            packet.U16(800);
        // Were it read, it would replace the value of the same skill with 999.
        packet.U16(0).U16(999).U16(999).U8(0); // a second record is not read
        kit.Feed(packet.Build());
        EXPECT_EQ(printed, c.printed.empty() ? Strings{} : Strings{c.printed});
        EXPECT_EQ(player->Skills[0]->Value, c.value);
        EXPECT_EQ(player->Skills[0]->Base, 450);
        // The 0xDF rows leave 800 behind, so the 1000 expected for 0xFF shows that a form without
        // a cap writes the default instead of keeping the old one.
        EXPECT_EQ(player->Skills[0]->Cap, c.kind == 0xDF ? 800 : 1000);
    }
    EXPECT_TRUE(calls.empty()) << "single changes note no start values";
}

// Each definition is a clickable flag, a name length and that many characters without a
// terminator. The position in the packet becomes the index.
TEST_F(StatusPackets, SkillDefinitionsReplaceTheLoadersListsSortedInvariantly) {
    EOFileManager files(0x07003200, TestSupport::ScratchDir("skill-definitions"), EOFilesOverrideMap(""));
    SkillsLoader skills(files);
    session.skills = &skills;
    PacketBuilder packet = PacketBuilder::Variable(0x3A);
    packet.U8(0xFE).U16(4);
    for (const auto& [clickable, name] :
         {std::pair{1, std::string("beta")}, {0, "Alpha"}, {1, "alpha"}, {0, "Beta"}})
        packet.U8(static_cast<std::uint8_t>(clickable))
            .U8(static_cast<std::uint8_t>(name.size()))
            .Ascii(name, static_cast<int>(name.size()));
    kit.Feed(packet.Build());

    Strings loaded, sorted;
    // Each entry becomes its index, its name and a plus when it can be clicked, so "0beta+" checks
    // three fields at once.
    for (const auto& entry : skills.get_Skills())
        loaded.push_back(std::to_string(entry->Index) + Utf::ToUtf8(entry->Name) +
                         (entry->HasAction ? "+" : ""));
    for (const auto& entry : skills.get_SortedSkills())
        sorted.push_back(Utf::ToUtf8(entry->Name));
    EXPECT_EQ(loaded, (Strings{"0beta+", "1Alpha", "2alpha+", "3Beta"}));
    // The order ignores case first and then puts lower case ahead, where a comparison by character
    // code would place both capitalised names first.
    EXPECT_EQ(sorted, (Strings{"alpha", "Alpha", "beta", "Beta"}));
    EXPECT_EQ(kit.windows.Find(WindowKind::Skills, 0), nullptr);

    // A count beyond the records keeps the whole ones.
    kit.Feed(PacketBuilder::Variable(0x3A).U8(0xFE).U16(500).U8(1).U8(3).Ascii("Fox", 3).U8(1).U8(9).Build());
    ASSERT_EQ(skills.get_Skills().size(), 1u);
    EXPECT_EQ(skills.get_Skills()[0]->Name, u"Fox");
}

// Of the three packets only the last counts: the first has zero damage and the second names an
// unknown object.
TEST_F(StatusPackets, DamageIsShownForKnownObjectsAndNonZeroDamage) {
    kit.world->GetOrCreateMobile(Other);
    kit.Feed(PacketBuilder::Stream({PacketBuilder::Fixed(0x0B).U32(Other).U16(0).Build(),
                                    PacketBuilder::Fixed(0x0B).U32(0x777).U16(5).Build(),
                                    PacketBuilder::Fixed(0x0B).U32(Other).U16(12).Build()}));
    EXPECT_EQ(calls, (Strings{"NoteDamage"}));
    const auto& damages = kit.world->WorldTextManager->Damages();
    ASSERT_EQ(damages.size(), 1u);
    // Only the first two characters are compared, which is enough to identify the amount 12.
    EXPECT_EQ(damages.at(Other)->At(0).Text.substr(0, 2), u"12");
}

// Action 1 does nothing at all. With any other tested action, 0, the timer is set to 1500 after
// the current time: 1000 gives 2500.
TEST_F(StatusPackets, DeathScreenStartsUnlessItsActionIsOne) {
    kit.world.Services().now = 1000;
    kit.Feed(PacketBuilder::Fixed(0x2C).U8(1).Build());
    EXPECT_TRUE(calls.empty());
    EXPECT_TRUE(kit.Sent().empty());
    kit.Feed(PacketBuilder::Fixed(0x2C).U8(0).Build());
    EXPECT_EQ(calls, Strings{"PlayDeathMusic"});
    EXPECT_EQ(player->DeathScreenTimer, 2500u);
    const auto sent = kit.Sent();
    ASSERT_EQ(Labels(sent), Strings{"72"});
    // The byte after the id is the war mode flag, so dying asks the server for peace.
    EXPECT_EQ(sent[0][1], 0);
}

TEST_F(StatusPackets, WarModeAndAttackTarget) {
    // The flag is the only byte with meaning here; the padding fills the packet to its fixed
    // length of 5.
    kit.Feed(PacketBuilder::Fixed(0x72).U8(1).PadTo(5).Build());
    EXPECT_TRUE(player->IsWarMode);
    kit.Feed(PacketBuilder::Fixed(0x72).U8(0).PadTo(5).Build());
    EXPECT_FALSE(player->IsWarMode);

    // The old target already has an answered status request, and the new one, created next, has
    // none.
    kit.world->GetOrCreateMobile(Other).HitsRequest = 2;
    kit.world->GetOrCreateMobile(0x600);
    kit.world->TargetManager->LastAttack = Other;
    kit.Feed(PacketBuilder::Fixed(0xAA).U32(0x600).Build());
    EXPECT_EQ(kit.world->TargetManager->LastAttack, 0x600u);
    // The order matters: first the 0xBF subcommand 0x000C, which closes a status, then 0x34 of
    // kind 4, which requests one.
    EXPECT_EQ(Labels(kit.Sent()), (Strings{"BF.000C", "34.04"}));
}

} // namespace
