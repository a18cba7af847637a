// The fake in-game world and its views over the sample game's maps: the order a view is applied in,
// the unchanged rule, the sample objects and the end of a run with a fake world.
#include <fstream>
#include <optional>

#include "game/House.h"
#include "game/Item.h"
#include "game/Map.h"
#include "game/Mobile.h"
#include "game/Multi.h"
#include "game/PlayerMobile.h"
#include "game/World.h"
#include "game/managers/HouseManager.h"
#include "render/VesmarLandFold.h"
#include "snapshot/SnapshotHarness.h"
#include "support/SampleGameFolder.h"
#include "support/ScopedVariable.h"
#include "support/TestWorld.h"

namespace {

using SnapshotTest::HarnessFixture;
using TestSupport::SampleGameFolder;
using TestSupport::ScopedVariable;
using View = VesmarSnapshotWorldView;

// Opens world views through the harness on a test world and checks what they leave behind: the
// player, sample mobiles and items, and the override values for water, trees, sky and ground. A
// test shapes a view from Shore or Town, sets any environment variable it needs, and then calls
// Open. The world and the override values last longer than one view, so many tests open a second
// view to see what is removed, kept or reset. The last two tests step through a run instead,
// because failed openings, waiting and film pictures belong to it.
class SnapshotWorldTest : public HarnessFixture {
protected:
    // Replaces the base SetUp, so it has to call that one itself. The call comes first, so that
    // nothing the base sets can overwrite the world and tiles given here.
    void SetUp() override {
        HarnessFixture::SetUp();
        Host().world = &maps.Get();
        settings.WorldTile = {SampleGameFolder::ShoreX, SampleGameFolder::ShoreY};
        settings.TownTile = {SampleGameFolder::TownX, SampleGameFolder::TownY};
    }
    World& Get() { return maps.Get(); }
    View Shore() const { return View::Plain(settings.WorldTile.first, settings.WorldTile.second); }
    // Fixes Light at 0 instead of leaving the plain value; the lamp, torch and quest mark tests
    // build on this view.
    View Town() const {
        View view = View::Plain(settings.TownTile.first, settings.TownTile.second);
        view.Light = 0;
        return view;
    }
    // Opens the views one after another, as the driver does.
    void Open(std::initializer_list<View> views) {
        // All views go through the same harness, so each one meets what the one before it left,
        // and the checks after Open see the state of the last.
        for (const View& view : views)
            Harness().OpenWorld(view);
    }

    // gtest builds a new fixture object for each test, so the mobiles and items of one test do not
    // reach the next. The host holds only the address of this world.
    TestSupport::TestWorld maps{true};
};

// The scene count is read after two different views, so a count of 1 shows that the second did not
// start the scene again.
TEST_F(SnapshotWorldTest, TheFirstViewSetsUpTheWorldAndStartsTheGameSceneOnce) {
    View water = Shore();
    water.Water = 2, water.WaterMs = 7000, water.Light = 20, water.Sky = 2, water.Wind = 0.7f;
    water.Weather = 0, water.Strength = 45, water.StrikeX = 4, water.StrikeY = -2, water.Flash = -1,
    water.Wet = 0.5f;
    Open({water, Shore()});
    ASSERT_TRUE(Get().Player);
    EXPECT_EQ(Get().Player->Serial, VesmarSnapshot::PlayerSerial);
    ASSERT_TRUE(Get().Map);
    EXPECT_EQ(Host().gameScenes, 1);
    ASSERT_TRUE(ProfileManager::Current);
    EXPECT_TRUE(ProfileManager::Current->TopbarGumpIsDisabled);
    EXPECT_EQ(ProfileManager::Current->GameWindowSize, (Point2{32, 24}));
    // The plain view was opened last, so the water view is opened once more before its values are
    // read.
    Open({water});
    EXPECT_EQ(Get().Player->X, settings.WorldTile.first);
    EXPECT_EQ(Get().Player->Y, settings.WorldTile.second);
    EXPECT_EQ(Get().RangeCenter.X, settings.WorldTile.first);
    EXPECT_EQ(Get().IsometricLight.Overall, 20);
    // One WaterMs drives three clocks: water, trees and sky all stand at 7000.
    EXPECT_EQ(VesmarWater::Bench.timeOverride, 7000);
    EXPECT_EQ(VesmarWater::Bench.windOverride, 0.7f);
    EXPECT_FALSE(VesmarWater::Bench.noWater);
    EXPECT_EQ(VesmarTrees::ClockOverride, 7000);
    EXPECT_EQ(VesmarSky::Bench.ticksOverride, 7000);
    EXPECT_FALSE(VesmarSky::Bench.off);
    EXPECT_EQ(VesmarSky::Bench.flashOverride, 0) << "a negative flash is stored as 0";
    ASSERT_TRUE(VesmarSky::Bench.strikeOverride);
    // The view holds the strike as an offset from its own tile, while the override holds a map
    // tile: 4 is added to X, and -2 to Y on the next line.
    EXPECT_EQ(VesmarSky::Bench.strikeOverride->x, water.X + 4);
    EXPECT_EQ(VesmarSky::Bench.strikeOverride->y, water.Y - 2);
    EXPECT_EQ(VesmarSky::Bench.squallOverride, 0) << "a negative squall is 0";
    EXPECT_EQ(VesmarGround::WetOverride, 0.5f);
    // The override values are shared and not part of a view, so a plain view has to clear them, or
    // the strike and water of the view before would show in it.
    Open({Shore()});
    EXPECT_TRUE(VesmarWater::Bench.noWater);
    EXPECT_TRUE(VesmarSky::Bench.off);
    EXPECT_FALSE(VesmarSky::Bench.strikeOverride);
}

TEST_F(SnapshotWorldTest, TheOldFoldVariableAloneTurnsTheLandFoldOffForTheView) {
    // Right and left corners apart in height: the fold runs down this quad while folding is on.
    const struct {
        // Null stands for a variable that is not set. Only "1" turns folding off; "0" and "yes"
        // leave it on, so being set is not enough.
        const char* value;
        bool folds;
    } cases[] = {{nullptr, true}, {"1", false}, {"0", true}, {"yes", true}};
    for (const auto& c : cases) {
        // Lives for one pass of the loop, so each case has its own setting, in place before the
        // view opens.
        std::optional<ScopedVariable> variable;
        if (c.value)
            variable.emplace("VESMAR_SNAPSHOT_OLDFOLD", c.value);
        else
            variable.emplace("VESMAR_SNAPSHOT_OLDFOLD");
        Open({Shore()});
        EXPECT_EQ(VesmarLandFold::Down(0, 20, 0, 0), c.folds) << (c.value ? c.value : "unset");
    }
}

// Each view is compared with the one opened just before it. Different water, weather and sky still
// count as unchanged.
TEST_F(SnapshotWorldTest, AViewIsUnchangedWhenTileLightSwimmersAndSailStateMatch) {
    View first = Shore();
    View other = first;
    other.Water = 2, other.Weather = 1, other.Sky = 2;
    View sailing = first;
    // A Sail of 0 already means a boat, so going from the plain view to 0 is a change. Going from
    // 0 to 3 is not, as the boat is there in both.
    sailing.Sail = 0;
    Open({first});
    EXPECT_FALSE(Harness().get_ViewUnchanged()) << "the last view starts at -1,-1";
    Open({other});
    EXPECT_TRUE(Harness().get_ViewUnchanged());
    Open({sailing});
    EXPECT_FALSE(Harness().get_ViewUnchanged());
    sailing.Sail = 3;
    Open({sailing});
    EXPECT_TRUE(Harness().get_ViewUnchanged());
}

// The set height of 7 belongs to the tile in settings.WorldTile. Three tiles further along x the
// player stands at the map's own height.
TEST_F(SnapshotWorldTest, PlayerZHoldsOnlyOnTheWorldTile) {
    settings.PlayerZ = 7;
    View elsewhere = Shore();
    elsewhere.X += 3;
    Open({Shore()});
    EXPECT_EQ(Get().Player->Z, 7);
    Open({elsewhere});
    EXPECT_EQ(Get().Player->Z, Get().Map->GetTileZ(elsewhere.X, elsewhere.Y));
}

TEST_F(SnapshotWorldTest, SwimmersComeFromTheirListWithRidersAndTheNextViewRemovesThem) {
    // Entries are parted by ';' and take serials in order from FirstSwimmer. The first is body
    // 401, written in decimal, 5 tiles back in x. An entry with 'r' gives a rider of body 400, and
    // the "3EA" after it is the mount's graphic in hexadecimal.
    ScopedVariable list("VESMAR_SNAPSHOT_SWIMMERS", "401,-5,5,3,1;r3EA,-7,6,2,0");
    View swim = Shore();
    swim.Swimmers = true;
    Open({swim});
    const Mobile* first = Get().FindMobile(VesmarSnapshot::FirstSwimmer);
    const Mobile* rider = Get().FindMobile(VesmarSnapshot::FirstSwimmer + 1);
    ASSERT_TRUE(first && rider);
    EXPECT_EQ(first->Graphic, 401);
    EXPECT_EQ(first->X, swim.X - 5);
    EXPECT_EQ(first->Z, -5) << "deep water: the land height, but never below -5";
    EXPECT_EQ(rider->Graphic, 400);
    // The mount is an item worn by the rider, not a mobile of its own. It is numbered by the
    // rider's place in the list, so the second swimmer's mount is FirstMount + 1 although the
    // first swimmer has none.
    const Item* mount = Get().FindItem(VesmarSnapshot::FirstMount + 1);
    ASSERT_TRUE(mount);
    EXPECT_EQ(mount->Graphic, 0x3EA);
    EXPECT_EQ(mount->Layer, Item::MountLayer);
    EXPECT_EQ(mount->Container, rider->Serial);
    EXPECT_EQ(*VesmarWater::Bench.stillSwimmers, std::set<uint32_t>{VesmarSnapshot::FirstSwimmer});
    EXPECT_EQ(Host().bodyMasks, std::vector<uint32_t>{15});
    Open({Shore()});
    EXPECT_FALSE(Get().FindMobile(VesmarSnapshot::FirstSwimmer));
    // The set is emptied but stays in place, so it can still be read through the pointer.
    EXPECT_TRUE(VesmarWater::Bench.stillSwimmers->empty());
}

TEST_F(SnapshotWorldTest, AQuestMarksViewMarksTheFirstThreeSwimmersAndTheNextViewClearsThem) {
    View marked = Town();
    marked.Swimmers = true;
    // The marks are tied to swimmers' serials, which is why the view turns swimmers on too. The
    // whole list is compared, so a mark on a fourth swimmer would fail.
    marked.QuestMarks = true;
    Open({marked});
    using Marks = std::vector<std::pair<uint32_t, uint8_t>>;
    EXPECT_EQ(Host().questMarks, (Marks{{VesmarSnapshot::FirstSwimmer, 1},
                                        {VesmarSnapshot::FirstSwimmer + 1, 2},
                                        {VesmarSnapshot::FirstSwimmer + 2, 3}}));
    Open({Shore()});
    EXPECT_TRUE(Host().questMarks.empty());
}

TEST_F(SnapshotWorldTest, TheBoatStandsBetweenTilesAndGoesWithTheFirstViewWithoutSail) {
    // The second and third fields shift the boat from the view's tile, and the last two are its
    // direction. A Sail of 2.5 along (1, 0.5) moves it 2.5 in x and 1.25 in y.
    ScopedVariable boat("VESMAR_SNAPSHOT_BOAT", "1,-22,4,1,0.5");
    View sail = Shore();
    sail.Sail = 2.5f, sail.SailSpeed = 2;
    Open({sail});
    const Item* item = Get().FindItem(VesmarSnapshot::BoatSerial);
    ASSERT_TRUE(item);
    EXPECT_TRUE(item->IsMulti);
    // Only whole tiles go into the position, 2 here and 1 in y; the rest becomes the drawing
    // offset.
    EXPECT_EQ(item->X, sail.X - 22 + 2);
    EXPECT_EQ(item->Y, sail.Y + 4 + 1);
    EXPECT_EQ(item->Z, -5);
    // 2.5 along x and 1.25 along y: fractions 0.5 and 0.25.
    EXPECT_FLOAT_EQ(item->Offset.x, (0.5f - 0.25f) * 22);
    // With the fractions 0.5 and 0.25, the offset is 5.5 in x and 16.5 in y.
    EXPECT_FLOAT_EQ(item->Offset.y, (0.5f + 0.25f) * 22);
    const House* house = Get().HouseManager->TryGetHouse(VesmarSnapshot::BoatSerial);
    ASSERT_TRUE(house);
    // Every component carries the item's x offset, so the parts of the boat stay together between
    // tiles.
    for (const auto& component : house->Components)
        EXPECT_FLOAT_EQ(component->Offset.x, item->Offset.x);
    EXPECT_TRUE(VesmarWater::Bench.boatSpeedOverride);
    // The speed follows the same direction: 2 times 0.5 is 1 in y.
    EXPECT_FLOAT_EQ(VesmarWater::Bench.boatSpeedY, 1);
    Open({Shore()});
    EXPECT_FALSE(Get().FindItem(VesmarSnapshot::BoatSerial));
    EXPECT_FALSE(VesmarWater::Bench.boatSpeedOverride);
}

TEST_F(SnapshotWorldTest, LampsTheOtherCharacterAndTheTorchBelongToLightViews) {
    // Two lamp entries give the serials FirstLamp and FirstLamp + 1, so nothing may stand at + 2.
    // The last field of an entry becomes the lamp's LightID.
    ScopedVariable lamps("VESMAR_SNAPSHOT_LAMPS", "2848,-4,3,29;2850,5,-3,29"),
        torch("VESMAR_SNAPSHOT_TORCH", "1,2");
    View lit = Town();
    lit.Other = 26;
    View dark = Town();
    dark.Lamps = false;
    Open({lit});
    ASSERT_TRUE(Get().FindItem(VesmarSnapshot::FirstLamp + 1));
    EXPECT_FALSE(Get().FindItem(VesmarSnapshot::FirstLamp + 2));
    EXPECT_EQ(Get().FindItem(VesmarSnapshot::FirstLamp)->LightID, 29);
    const Mobile* other = Get().FindMobile(VesmarSnapshot::OtherSerial);
    ASSERT_TRUE(other);
    EXPECT_EQ(other->X, lit.X - 9);
    EXPECT_EQ(Host().sky.get_State().glows.count(VesmarSnapshot::OtherSerial), 1u);
    EXPECT_EQ(Get().Player->X, lit.X + 1) << "the torch moves the player";
    EXPECT_EQ(Get().Player->Direction, 4);
    const Item* held = Get().FindItem(VesmarSnapshot::TorchSerial);
    ASSERT_TRUE(held);
    EXPECT_EQ(held->Graphic, 0x0A12);
    EXPECT_EQ(held->Container, VesmarSnapshot::PlayerSerial);
    // Still a town view, but with Lamps off and without Other: lamps and the second character go,
    // while the torch does not depend on either.
    Open({dark});
    EXPECT_FALSE(Get().FindItem(VesmarSnapshot::FirstLamp));
    EXPECT_FALSE(Get().FindMobile(VesmarSnapshot::OtherSerial));
    EXPECT_TRUE(Get().FindItem(VesmarSnapshot::TorchSerial)) << "the torch stays";
    Open({Shore()});
    EXPECT_EQ(Get().Player->X, settings.WorldTile.first) << "no torch move away from the town";
}

TEST_F(SnapshotWorldTest, TheWorldItemsFileIsPlacedOnceAndAMissingFilePlacesNothing) {
    const std::filesystem::path items =
        std::filesystem::path(VESMAR_SOURCE_DIR) / "tests/snapshot/world-items.txt";
    {
        // Kept in its own scope so that this setting ends before the next one begins. The failed
        // attempt must not count as the single placing, as the same world gets its items right
        // after.
        ScopedVariable file("VESMAR_SNAPSHOT_ITEMS", (folder / "missing.txt").string());
        Open({Shore()});
        EXPECT_FALSE(Get().FindItem(VesmarSnapshot::FirstWorldItem));
    }
    ScopedVariable file("VESMAR_SNAPSHOT_ITEMS", items.string());
    Open({Shore()});
    const Item* candle = Get().FindItem(VesmarSnapshot::FirstWorldItem);
    ASSERT_TRUE(candle);
    EXPECT_EQ(candle->Graphic, SampleGameFolder::Candle);
    EXPECT_TRUE(Get().FindItem(VesmarSnapshot::FirstWorldItem + 2));
    EXPECT_TRUE(Get().FindItem(VesmarSnapshot::FirstWorldItem + 2)->IsMulti);
    EXPECT_TRUE(log.Contains("Snapshot: 3 world items from " + items.string()));
    // Changes a placed item by hand: if the next opening placed the file's items again, this hue
    // would be lost.
    Get().FindItem(VesmarSnapshot::FirstWorldItem + 1)->Hue = 5;
    Open({Shore()});
    EXPECT_EQ(Get().FindItem(VesmarSnapshot::FirstWorldItem + 1)->Hue, 5) << "placed once";
}

TEST_F(SnapshotWorldTest, ABadListEntryStopsTheViewAsAFailedOpeningAndTheRunGoesOn) {
    ScopedVariable names("VESMAR_SNAPSHOT_GUMPS", "luz-dia,mundo"),
        lamps("VESMAR_SNAPSHOT_LAMPS", "2848,1,2");
    // The bad lamp entry matters only to this view, which has lamps; "mundo" follows on the shore
    // and shows that the run goes on.
    settings.Views.Set("luz-dia", Town());
    settings.Views.Set("mundo", Shore());
    RunToEnd(2000);
    EXPECT_TRUE(
        log.Contains("Snapshot: luz-dia failed to open: lamp entry \"2848,1,2\" has 3 fields, 4 needed"));
    EXPECT_FALSE(Saved("luz-dia.png"));
    EXPECT_TRUE(Saved("mundo.png"));
    EXPECT_EQ(Host().exitCode, 0) << "a run with a fake world ends the process";
    EXPECT_EQ(Host().exits, 0);
}

TEST_F(SnapshotWorldTest, AWorldViewWaits240FramesOr2WhenUnchangedAndAFilmAdvancesTheClocks) {
    ScopedVariable names("VESMAR_SNAPSHOT_GUMPS", "w,v");
    View w = Shore();
    w.Water = 2, w.WaterMs = 7000;
    // Differs from w in Weather alone, which does not count as a change, so v waits 2 frames where
    // w waits 240.
    View v = w;
    v.Weather = 2;
    settings.Views.Set("w", w);
    settings.Views.Set("v", v);
    // Three pictures, 500 apart on the clocks: w-000 at 7000, w-001 at 7500 and w-002 at 8000.
    settings.Film = {3, 500};
    Frames(20);
    ASSERT_TRUE(Saved("login.png"));
    Frame();
    EXPECT_EQ(Harness().get_Current(), "w");
    EXPECT_EQ(Harness().get_FrameCount(), 0) << "the opening frame is not counted";
    // One frame short of the 240, so the next one has to write the first picture.
    Frames(239);
    EXPECT_FALSE(Saved("w-000.png"));
    Frame();
    EXPECT_TRUE(Saved("w-000.png"));
    // The clock moves on as soon as a picture is written, ready for the next.
    EXPECT_EQ(VesmarWater::Bench.timeOverride, 7500);
    Frames(2);
    EXPECT_TRUE(Saved("w-002.png"));
    // Still 8000 after the third picture: the clock does not move past the last one.
    EXPECT_EQ(VesmarTrees::ClockOverride, 8000);
    Frame();
    EXPECT_EQ(Harness().get_Current(), "v");
    Frames(2);
    EXPECT_TRUE(Saved("v-000.png"));
    EXPECT_FALSE(Saved("w.png"));
}

} // namespace
