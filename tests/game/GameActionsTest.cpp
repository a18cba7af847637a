// The player's actions on a small world: their preconditions, the bytes they send and the windows
// they open or raise.
#include "game/GameActions.h"

#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "config/Profile.h"
#include "config/ProfileManager.h"
#include "base/maps/TileDataLoader.h"
#include "base/text/ResGeneral.h"
#include "game/Item.h"
#include "game/ItemHold.h"
#include "game/PlayerMobile.h"
#include "game/RecordingGameWindows.h"
#include "game/World.h"
#include "game/WorldFixture.h"
#include "game/managers/TargetManager.h"

namespace {

using WorldTest::Bytes;
using WorldTest::Ids;
using WorldTest::U16;
using WorldTest::U32;
using Kind = IGameWindows::Kind;

// Runs the player's actions against a world holding a human player at 100,100 with a backpack, and
// checks three outputs: the packets in sink, the calls recorded by windows and the messages
// gathered in printed. SetUp swaps in its own tile data, profile and message hook, which are
// global, and TearDown puts them back. Most actions take the world and a serial, so tests place
// the object first, act, then drain the sink. The held item in windows.hold carries state from a
// lift to a drop.
constexpr std::uint32_t Player = WorldTest::WorldHarness::PlayerSerial;
constexpr std::uint32_t Other = 0x20;
constexpr std::uint32_t Stack = 0x40000010;
constexpr std::uint32_t Backpack = 0x40000001;
constexpr std::uint16_t StackGraphic = 0x0EED;
constexpr std::uint16_t ShirtGraphic = 0x1517;
constexpr std::uint16_t HumanGraphic = 400;
// Under this body a war mode request is still sent, but no music plays.
constexpr std::uint16_t GhostGraphic = 402;

// Tile data and the current profile are shared by the whole program, so the fixture keeps the
// former values in savedTiles and savedProfile for as long as a test runs.
class GameActionsTest : public WorldTest::WorldFixture {
protected:
    void SetUp() override {
        WorldFixture::SetUp();
        // The copy has to be taken before the resize and the edits below, or TearDown would
        // restore the test's own entries.
        savedTiles = TileDataLoader::StaticData;
        // 0x4000 entries make both test graphics, 0x0EED and 0x1517, valid indexes.
        TileDataLoader::StaticData.resize(0x4000);
        TileDataLoader::StaticData[StackGraphic].Flags = TileFlag::Generic;
        TileDataLoader::StaticData[ShirtGraphic].Flags = TileFlag::Wearable;
        TileDataLoader::StaticData[ShirtGraphic].Layer = 5;
        savedProfile = ProfileManager::Current;
        ProfileManager::Current = std::make_shared<Profile>();
        // The hook captures this fixture, so TearDown must clear it before the fixture is gone.
        GameActions::MessageSink = [this](World&, const GameActions::Message& m) { printed.push_back(m); };
        GameActions::WarMusicDraw = nullptr;
        EnterWorld(100, 100).Graphic = HumanGraphic;
        // The layer is what marks this item as the player's backpack, the place GrabItem falls
        // back to.
        ItemIn(Backpack, *world->Player).Layer = PlayerMobile::BackpackLayer;
        // Drops whatever entering the world sent, so each test starts with an empty sink.
        sink.Take();
    }
    void TearDown() override {
        GameActions::MessageSink = nullptr;
        GameActions::WarMusicDraw = nullptr;
        ProfileManager::Current = savedProfile;
        TileDataLoader::StaticData = savedTiles;
        WorldFixture::TearDown();
    }

    // The stack lies in the player's row, y 100, so its distance is simply x - 100: x 103 is three
    // tiles away. The serial is fixed, so each call works on the same stack.
    Item& GroundStack(std::uint16_t x, std::uint16_t amount = 10) {
        Item& item = GroundItem(Stack, x, 100);
        item.Graphic = StackGraphic;
        item.Amount = amount;
        return item;
    }
    // Fills the hold directly, without PickUp, so no lift packet lands in the sink. Clear comes
    // first because an earlier case may have left an item held.
    void Hold(std::uint32_t serial, std::uint16_t graphic) {
        Item& item = world->GetOrCreateItem(serial);
        item.Graphic = graphic;
        item.Amount = 1;
        windows.hold.Clear();
        windows.hold.Set(item, 1);
    }

    GameTest::RecordingGameWindows windows;
    std::vector<GameActions::Message> printed;
    std::vector<StaticTiles> savedTiles;
    std::shared_ptr<Profile> savedProfile;
};

// War mode turns a double click on another mobile into a status request, 0x34, followed by an
// attack, 0x05; on the player it stays an ordinary 0x06. A serial with the top bit set is sent
// unchanged, but LastObject becomes 0.
TEST_F(GameActionsTest, DoubleClickSendsTheRequestOrAttacksInWarMode) {
    struct Case {
        const char* name;
        std::uint32_t serial;
        bool war;
        std::vector<std::uint8_t> ids;
        std::uint32_t lastObject;
    };
    const Case cases[] = {
        {"other mobile in war mode", Other, true, {0x34, 0x05}, Other},
        {"the player in war mode", Player, true, {0x06}, Player},
        {"an item", Backpack, false, {0x06}, Backpack},
        {"a paperdoll request", Other | 0x80000000, false, {0x06}, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        MobileAt(Other, 101, 100).Graphic = HumanGraphic;
        world->Player->IsWarMode = c.war;
        // A value no case expects, so an action that left LastObject alone would fail the check.
        world->LastObject = 0x1234;
        GameActions::DoubleClick(*world, c.serial);
        const std::vector<Bytes> sent = sink.Take();
        EXPECT_EQ(Ids(sent), c.ids);
        if (c.ids == std::vector<std::uint8_t>{0x06}) {
            EXPECT_EQ(U32(sent[0], 1), c.serial);
        }
        EXPECT_EQ(world->LastObject, c.lastObject);
    }
}

// With no window open the request is a serial with the top bit added. With one open nothing is
// sent: the window is unfolded, rebuilt, moved into view and raised, in that order. The recorder
// writes serials in decimal, so 0x20 shows as 32.
TEST_F(GameActionsTest, OpenPaperdollAsksTheServerOrRaisesTheOpenWindow) {
    GameActions::OpenPaperdoll(*world, Other);
    const std::vector<Bytes> sent = sink.Take();
    ASSERT_EQ(sent.size(), 1u);
    EXPECT_EQ(U32(sent[0], 1), Other | 0x80000000);
    EXPECT_EQ(world->LastObject, 0u);

    windows.Open(Kind::PaperDoll, Other, true);
    GameActions::OpenPaperdoll(*world, Other);
    EXPECT_TRUE(sink.Take().empty());
    EXPECT_EQ(windows.calls, (std::vector<std::string>{"Unfold 32", "RebuildPaperDoll 32", "SetInScreen 32",
                                                       "BringOnTop 32"}));
}

// The page can only be set once the window exists, so SetOptionsPage has to follow OpenOptions.
TEST_F(GameActionsTest, OpenSettingsCentresANewWindowOnItsPage) {
    GameActions::OpenSettings(*world, 4);
    EXPECT_EQ(windows.calls,
              (std::vector<std::string>{"OpenOptions 200,150", "SetOptionsPage 4", "SetInScreen"}));
}

// Leaving out the amount for a stack of 10 opens the split window, 80 left of and 40 above the
// mouse: 300,200 gives 220,160. While that window is open a second PickUp returns false.
TEST_F(GameActionsTest, AStackOpensTheSplitWindowOnceAndSendsNothing) {
    GroundStack(101);
    services.mouse = {300, 200};
    EXPECT_TRUE(GameActions::PickUp(*world, Stack, 5, 6));
    EXPECT_EQ(windows.calls, std::vector<std::string>{"OpenSplitMenu 220,160"});
    EXPECT_FALSE(GameActions::PickUp(*world, Stack, 5, 6));
    EXPECT_TRUE(sink.Take().empty());
    EXPECT_FALSE(windows.hold.IsHeld);
}

// An explicit 0 differs from a missing amount: it skips the split window and takes all 10. The
// lift packet has the serial at byte 1 and the amount at byte 5. The item leaves its tile at once,
// without waiting for an answer.
TEST_F(GameActionsTest, PickUpOfAmountZeroLiftsTheWholeStack) {
    Item& item = GroundStack(101);
    ASSERT_TRUE(GameActions::PickUp(*world, Stack, 0, 0, 0));
    const std::vector<Bytes> sent = sink.Take();
    ASSERT_EQ(Ids(sent), std::vector<std::uint8_t>{0x07});
    EXPECT_EQ(U32(sent[0], 1), Stack);
    EXPECT_EQ(U16(sent[0], 5), 10);
    EXPECT_TRUE(windows.hold.IsHeld);
    EXPECT_EQ(windows.hold.Amount, 10);
    EXPECT_FALSE(item.IsOnTile());
    EXPECT_EQ(world->LiftedItem, Stack);
    EXPECT_FALSE(GameActions::PickUp(*world, Backpack, 0, 0, 1)) << "one item at a time";
}

// With the player at x 100, three tiles is the last distance that still lifts. A weight of 255
// locks an item on the ground but not inside a container.
TEST_F(GameActionsTest, GroundItemsFarOrLockedStayButTheSameInAContainerLifts) {
    struct Case {
        const char* name;
        std::uint16_t x;
        bool locked;
        bool inContainer;
        bool lifted;
    };
    const Case cases[] = {
        {"three tiles", 103, false, false, true},
        {"four tiles", 104, false, false, false},
        {"locked", 101, true, false, false},
        {"locked in a container", 101, true, true, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Item& item = GroundStack(c.x, 1);
        TileDataLoader::StaticData[StackGraphic].Weight = c.locked ? 255 : 1;
        if (c.inContainer) {
            ASSERT_TRUE(world->PutIntoContainer(item, *world->Get(Backpack)));
        }
        EXPECT_EQ(GameActions::PickUp(*world, Stack, 0, 0, 1), c.lifted);
        // A held item makes the next PickUp return false, so the hold has to be emptied between
        // cases.
        windows.hold.Clear();
        sink.Take();
    }
}

// From 0x06000108 on a grid byte sits between z at byte 9 and the container, moving the container
// from byte 10 to byte 11. A drop ends IsHeld and sets DropSent.
TEST_F(GameActionsTest, TheDropFormFollowsTheClientVersion) {
    struct Case {
        std::uint32_t version;
        // The old form has no grid byte (the connection's length table pads it).
        std::size_t containerAt;
    };
    for (const Case c : {Case{0x06000108, 11}, Case{0x06000107, 10}}) {
        services.version = c.version;
        Hold(Stack, StackGraphic);
        GameActions::DropItem(*world, Stack, 10, 20, -3, Backpack);
        const std::vector<Bytes> sent = sink.Take();
        ASSERT_EQ(sent.size(), 1u);
        EXPECT_EQ(U32(sent[0], c.containerAt), Backpack);
        // z travels as a signed byte, so -3 is sent as 0xFD and must be cast back before
        // comparing.
        EXPECT_EQ(static_cast<std::int8_t>(sent[0][9]), -3);
        EXPECT_FALSE(windows.hold.IsHeld);
        EXPECT_TRUE(windows.hold.DropSent);
    }
}

// The shirt lacks the Generic flag, so dropping it on its own serial sends nothing and it stays
// held; the stack has the flag and its drop goes out.
TEST_F(GameActionsTest, DroppingOntoItselfNeedsAStackable) {
    Hold(0x40000020, ShirtGraphic);
    GameActions::DropItem(*world, 0x40000020, 0, 0, 0, 0x40000020);
    EXPECT_TRUE(sink.Take().empty());
    EXPECT_TRUE(windows.hold.IsHeld);
    Hold(Stack, StackGraphic);
    GameActions::DropItem(*world, Stack, 0, 0, 0, Stack);
    EXPECT_EQ(sink.Take().size(), 1u);
}

// Neither 0 nor 0x80000000 names a mobile, so both fall back to the player's serial.
TEST_F(GameActionsTest, EquipWithoutAValidMobileDressesThePlayer) {
    for (std::uint32_t target : {0u, 0x80000000u}) {
        Hold(0x40000020, ShirtGraphic);
        GameActions::Equip(*world, target);
        const std::vector<Bytes> sent = sink.Take();
        ASSERT_EQ(Ids(sent), std::vector<std::uint8_t>{0x13});
        EXPECT_EQ(sent[0][5], 5) << "the layer of the tile data";
        EXPECT_EQ(U32(sent[0], 6), Player);
    }
}

// A bag serial that finds no item is cleared to 0 after one system message, so later grabs don't
// repeat the notice. The grab itself goes on: a lift, then a drop into the backpack with x 0xFFFF.
TEST_F(GameActionsTest, GrabItemFallsBackToTheBackpackWhenTheBagIsGone) {
    ProfileManager::Current->GrabBagSerial = 0x40000999;
    GroundStack(101, 3);
    GameActions::GrabItem(*world, Stack, 0);
    ASSERT_EQ(printed.size(), 1u);
    EXPECT_EQ(printed[0].text, ResGeneral::get_GrabBagNotFound());
    EXPECT_EQ(printed[0].hue, 946);
    EXPECT_EQ(printed[0].textKind, 1);
    EXPECT_EQ(ProfileManager::Current->GrabBagSerial, 0u);
    const std::vector<Bytes> sent = sink.Take();
    ASSERT_EQ(Ids(sent), (std::vector<std::uint8_t>{0x07, 0x08}));
    EXPECT_EQ(U16(sent[1], 5), 0xFFFF);
    // The container is read from the end of the packet, which holds with or without the grid byte.
    EXPECT_EQ(U32(sent[1], sent[1].size() - 4), Backpack);
}

// The shirt already fills the hold, so the lift fails. If GrabItem went on regardless, it would
// drop the shirt instead of the stack.
TEST_F(GameActionsTest, GrabItemDropsNothingWhenTheLiftIsRefused) {
    Hold(0x40000020, ShirtGraphic);
    GroundStack(101, 3);
    GameActions::GrabItem(*world, Stack, 0);
    EXPECT_TRUE(sink.Take().empty());
    EXPECT_TRUE(windows.hold.IsHeld);
}

TEST_F(GameActionsTest, WarModePlaysAWarTrackUnlessDeadAndAlwaysSendsTheRequest) {
    std::int32_t draw = 0;
    // The draws are 0, 1, 2, 3, and the track is 38 plus the draw modulo 3, so the fourth request
    // returns to 38.
    GameActions::WarMusicDraw = [&draw] { return draw++; };
    for (int i = 0; i < 4; ++i)
        GameActions::RequestWarMode(*world, true);
    GameActions::RequestWarMode(*world, false);
    world->Player->Graphic = GhostGraphic;
    GameActions::RequestWarMode(*world, true);
    EXPECT_EQ(windows.calls,
              (std::vector<std::string>{"PlayMusic 38 war", "PlayMusic 39 war", "PlayMusic 40 war",
                                        "PlayMusic 38 war", "PlayMusic 7"}));
    const std::vector<Bytes> sent = sink.Take();
    // Four starts, one end and one start as a ghost make six packets but only five music calls.
    ASSERT_EQ(sent.size(), 6u);
    EXPECT_EQ(sent[5], (Bytes{0x72, 0x01, 0x32, 0x00, 0x00}));
}

// Notoriety 1 on both sides brings up the question, and windows.question(true) plays the yes. That
// path sends 0x05 without touching LastAttack, whereas an attack that needs no question records
// its target.
TEST_F(GameActionsTest, AttackingAnInnocentAsksFirstAndAYesSendsOnlyTheAttack) {
    world->Player->Notoriety = 1;
    Mobile& other = MobileAt(Other, 101, 100);
    other.Notoriety = 1;
    GameActions::Attack(*world, Other);
    EXPECT_EQ(windows.calls, std::vector<std::string>{"OpenQuestion"});
    EXPECT_TRUE(sink.Take().empty());
    windows.question(true);
    EXPECT_EQ(sink.Take(), (std::vector<Bytes>{{0x05, 0, 0, 0, 0x20}}));
    EXPECT_EQ(world->TargetManager->LastAttack, 0u);

    other.Notoriety = 0;
    GameActions::Attack(*world, Other);
    EXPECT_EQ(sink.Take().size(), 1u);
    EXPECT_EQ(world->TargetManager->LastAttack, Other);
}

// A HitsRequest of 2 suppresses a new request unless it is forced; a forced one first closes the
// old status with 0xBF and then sends 0x34. Below version 0x02000000 even a forced close sends
// nothing.
TEST_F(GameActionsTest, StatusRequestsAndTheirCloseFollowTheRequestState) {
    Mobile& other = MobileAt(Other, 101, 100);
    other.HitsRequest = 2;
    GameActions::RequestMobileStatus(*world, Other);
    EXPECT_TRUE(sink.Take().empty());
    GameActions::RequestMobileStatus(*world, Other, true);
    EXPECT_EQ(Ids(sink.Take()), (std::vector<std::uint8_t>{0xBF, 0x34}));

    services.version = 0x01FFFFFF;
    other.HitsRequest = 1;
    GameActions::SendCloseStatus(*world, Other, true);
    EXPECT_TRUE(sink.Take().empty());
}

// Version 0x01FFFFFF speaks with 0x03 and 0x02000000 with 0xAD; both carry the hue at byte 4. The
// profile's hue applies only when the call names none, so 0x0034 wins in the second.
TEST_F(GameActionsTest, SpeechTakesTheFormOfTheClientVersionAndTheProfileHue) {
    ProfileManager::Current->SpeechHue = 0x0123;
    services.version = 0x01FFFFFF;
    GameActions::Say(*world, u"hi");
    services.version = 0x02000000;
    GameActions::Say(*world, u"hi", 0x0034);
    const std::vector<Bytes> sent = sink.Take();
    ASSERT_EQ(Ids(sent), (std::vector<std::uint8_t>{0x03, 0xAD}));
    EXPECT_EQ(U16(sent[0], 4), 0x0123);
    EXPECT_EQ(U16(sent[1], 4), 0x0034);
}

TEST_F(GameActionsTest, NegativeSpellsAndSkillsChangeNothing) {
    // Valid calls come first so that the last indexes hold known values, which a negative index
    // must leave at 5 and 9.
    GameActions::CastSpell(*world, 5);
    GameActions::UseSkill(*world, 9);
    sink.Take();
    GameActions::CastSpell(*world, -1);
    GameActions::UseSkill(*world, -1);
    EXPECT_TRUE(sink.Take().empty());
    EXPECT_EQ(GameActions::LastSpellIndex, 5);
    EXPECT_EQ(GameActions::LastSkillIndex, 9);
}

// A message without an entity takes the system's name and text kind 1; one with an entity takes
// that entity's name and kind 2.
TEST_F(GameActionsTest, PrintNamesTheEntityOrTheSystem) {
    world->Player->Name = u"Ana";
    GameActions::Print(*world, u"a");
    GameActions::Print(*world, world->Player.get(), u"b");
    ASSERT_EQ(printed.size(), 2u);
    EXPECT_EQ(printed[0].name, ResGeneral::get_System());
    EXPECT_EQ(printed[0].textKind, 1);
    EXPECT_EQ(printed[1].name, u"Ana");
    EXPECT_EQ(printed[1].textKind, 2);
}

} // namespace
