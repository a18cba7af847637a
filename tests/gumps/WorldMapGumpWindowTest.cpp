// The world map window: its settings in the profile, its view modes and its point conversions.
#include <gtest/gtest.h>

#include <cmath>

#include "base/text/Format.h"
#include "base/text/ResGumps.h"
#include "core/Utf.h"
#include "game/GameActions.h"
#include "game/Map.h"
#include "game/World.h"
#include "gumps/WorldMapGump.h"
#include "gumps/controls/BorderControl.h"
#include "gumps/controls/ControlsFixture.h"
#include "support/TestPaths.h"

namespace {

using Point = Platform::Point;

// The world is entered at (1500, 1200), and messages from GameActions collect in printed. The
// marker tables belong to the fixture, not to a window, so what one window leaves in them reaches
// the next.
class WorldMapWindowTest : public ControlsTest::ControlsFixture {
protected:
    void SetUp() override {
        ControlsFixture::SetUp();
        world.EnterWorld(1500, 1200);
        GameActions::MessageSink = [this](World&, const GameActions::Message& message) {
            printed.push_back(Utf::ToUtf8(message.text));
        };
    }
    void TearDown() override {
        // The sink holds this fixture's address and outlives it; left set, a later message would
        // write into a destroyed vector.
        GameActions::MessageSink = nullptr;
        ControlsFixture::TearDown();
    }
    std::shared_ptr<WorldMapGump> Open() {
        auto window = WorldMapGump::Create(world.Get(), tables, nullptr, nullptr);
        ui->Add(window);
        return window;
    }

    WorldMapGump::MarkerTables tables{TestSupport::ScratchDir("worldmap-window")};
    std::vector<std::string> printed;
};

TEST_F(WorldMapWindowTest, ANewProfileOpensTheDefaultView) {
    const auto map = Open();
    EXPECT_EQ((Point{map->X, map->Y}), (Point{100, 100}));
    EXPECT_EQ((Point{map->Width, map->Height}), (Point{400, 400}));
    EXPECT_EQ(map->get_GumpType(), GumpType::WorldMap);
    EXPECT_EQ(WorldMapGump::Zooms[map->ZoomIndex], 1.0f);
    EXPECT_EQ(map->MarkerFont, 5) << "the profile's font 3 is style 3, sprite font 5";
    EXPECT_TRUE(map->FlipMap);
    EXPECT_FALSE(map->get_FreeView());
    EXPECT_FALSE(map->get_TopMost());
    EXPECT_EQ(map->Layer, 2);
    EXPECT_TRUE(map->get_Border()->IsVisible);
    for (const bool shown : {map->ShowParty, map->ShowMobiles, map->ShowPlayerName, map->ShowPlayerBar,
                             map->ShowGroupName, map->ShowGroupBar, map->ShowMarkers, map->ShowMarkerNames,
                             map->ShowMultis, map->GridIfZoomed, map->ShowMarkerIcons, map->ShowCoordinates,
                             map->ShowMouseCoordinates})
        EXPECT_TRUE(shown);
    EXPECT_FALSE(map->ShowSextantCoordinates);
    EXPECT_FALSE(map->AllowPositionalTarget);
    EXPECT_FALSE(map->CanCloseWithRightClick);
    EXPECT_EQ(map->ShownFacet, world.Get().Map->Index);
    ASSERT_FALSE(printed.empty());
    EXPECT_EQ(printed.front(), Utf::ToUtf8(ResGumps::get_WorldMapLoading()));
}

TEST_F(WorldMapWindowTest, SettingsGoToTheProfileAndBackWithTheHiddenListsEmptyPieces) {
    Profile& profile = *ProfileManager::Current;
    // Empty pieces count: the two commas in a row and the one at the end each give an empty
    // string, so this text splits into four entries.
    profile.WorldMapHiddenMarkerFiles = "a.map,,b.csv,";
    profile.WorldMapHiddenZoneFiles = ",x.zones.json";
    profile.WorldMapZoomIndex = 42;
    // Unlike the zoom index, a style out of range is not held at the nearest end: 9 falls back to
    // style 1, sprite font 3.
    profile.WorldMapFont = 9;
    profile.WorldMapWidth = 50;
    profile.WorldMapTopMost = true;
    profile.WorldMapShowMobiles = false;
    const auto map = Open();
    EXPECT_EQ(map->HiddenMarkerFiles, (std::vector<std::u16string>{u"a.map", u"", u"b.csv", u""}));
    EXPECT_EQ(map->HiddenZoneFiles, (std::vector<std::string>{"", "x.zones.json"}));
    EXPECT_EQ(map->ZoomIndex, 9) << "a stored index beyond the table is kept inside it";
    EXPECT_EQ(map->FontStyle, 1);
    EXPECT_EQ(map->MarkerFont, 3);
    EXPECT_TRUE(map->get_TopMost());
    EXPECT_EQ(map->Layer, 0);
    EXPECT_FALSE(map->get_Border()->IsVisible);
    EXPECT_FALSE(map->ShowMobiles);
    ui->Update();
    EXPECT_EQ(map->Width, 100) << "never below the minimum";

    // With the profile's lists emptied first, the checks after the save can pass only if
    // SaveSettings joined the window's own lists again, empty pieces included.
    profile.WorldMapHiddenMarkerFiles.clear();
    profile.WorldMapHiddenZoneFiles.clear();
    map->SaveSettings();
    EXPECT_EQ(profile.WorldMapHiddenMarkerFiles, "a.map,,b.csv,");
    EXPECT_EQ(profile.WorldMapHiddenZoneFiles, ",x.zones.json");
    EXPECT_EQ(profile.WorldMapZoomIndex, 9);
    EXPECT_EQ(profile.WorldMapFont, 1);
    EXPECT_EQ(profile.WorldMapWidth, 100);

    map->set_TopMost(false);
    EXPECT_FALSE(profile.WorldMapTopMost) << "a change saves at once";
    EXPECT_TRUE(map->get_Border()->IsVisible);
    // This lets go of the profile, so the reference above must not be used from here on.
    ProfileManager::Current.reset();
    map->set_FreeView(true);
    EXPECT_TRUE(map->get_FreeView()) << "without a profile the window keeps its value";
}

// A change of either flag saves at once. If restoring them did so while the window still had its
// default 400 x 400, the stored 600 x 500 would be lost, so the profile is checked before the
// first update.
TEST_F(WorldMapWindowTest, AStoredTopMostOrFreeViewKeepsTheStoredSize) {
    Profile& profile = *ProfileManager::Current;
    profile.WorldMapWidth = 600;
    profile.WorldMapHeight = 500;
    profile.WorldMapTopMost = true;
    profile.WorldMapFreeView = true;
    const auto map = Open();
    EXPECT_EQ(profile.WorldMapWidth, 600) << "reading the view saved the settings before the size was taken";
    EXPECT_EQ(profile.WorldMapHeight, 500);
    ui->Update();
    EXPECT_EQ((Point{map->Width, map->Height}), (Point{600, 500}));
}

TEST_F(WorldMapWindowTest, GoToMarkerFreesTheViewAndMarksThePoint) {
    const auto map = Open();
    map->GoToMarker(1234, 567, true);
    EXPECT_TRUE(map->get_FreeView());
    EXPECT_TRUE(ProfileManager::Current->WorldMapFreeView);
    EXPECT_EQ(map->Center, (Point{1234, 567}));
    ASSERT_TRUE(map->GotoMarker);
    EXPECT_EQ(map->GotoMarker->Name, Format::Composite(ResGumps::get_WorldMapGoTo01(), 1234, 567));
    EXPECT_EQ(map->GotoMarker->Color, 0xFFD4FF7Fu);
    EXPECT_EQ(map->GotoMarker->MinZoomIndex, 1);
    EXPECT_EQ(map->GotoMarker->FacetIndex, map->ShownFacet);
    map->GoToMarker(1, 2, false);
    EXPECT_TRUE(map->GotoMarker->Name.empty());
    // Free view: the shown facet no longer follows the world's.
    map->ShownFacet = 3;
    map->Update();
    EXPECT_EQ(map->ShownFacet, 3);
    // Leaving free view hands the facet back to the world: the next update replaces the 3 set
    // above.
    map->set_FreeView(false);
    map->Update();
    EXPECT_EQ(map->ShownFacet, world.Get().Map->Index);
}

TEST_F(WorldMapWindowTest, RotationRoundsToTheNearestAndSaturates) {
    // The arguments are x, y, direction, zoom and angle. Without an angle just the zoom acts: 3 *
    // 2 = 6 and -7 * 2 = -14.
    EXPECT_EQ(WorldMapGump::RotatePoint(3, -7, 1, 2.0f, 0.0f), (Point{6, -14}));
    // 45 degrees: (10 - 0) * cos, (10 + 0) * sin = 7.07 -> 7.
    EXPECT_EQ(WorldMapGump::RotatePoint(10, 0, 1, 1.0f, 45.0f), (Point{7, 7}));
    EXPECT_EQ(WorldMapGump::RotatePoint(0, 10, -1, 1.0f, 45.0f), (Point{7, 7}));
    // 2147483647 * 4 does not fit an int; the result stays at the largest value instead of
    // wrapping.
    EXPECT_EQ(WorldMapGump::RotatePoint(2147483647, 0, 0, 4.0f, 0.0f), (Point{2147483647, 0}));
    // Converting NaN to an integer is undefined in C++, so a zoom that is not a number has to be
    // caught and yields 0 on both axes.
    EXPECT_EQ(WorldMapGump::RotatePoint(5, 0, 0, NAN, 0.0f), (Point{0, 0}));
    // (10 - 3) and (10 + 3) times cos 45: 4.95 -> 5, 9.19 -> 9; the zoom truncates first.
    EXPECT_EQ(WorldMapGump::RotatePoint(10, 3, 1, 1.0f, 45.0f), (Point{5, 9}));
    // 5 * 0.5 = 2.5 is cut to 2 before the turn, so y is (2 + 2) * 0.707 = 2.83, rounded to 3; an
    // uncut 2.5 would give 3.54 and so 4.
    EXPECT_EQ(WorldMapGump::RotatePoint(5, 5, 1, 0.5f, 45.0f), (Point{0, 3}));
    // Direction -1 undoes direction 1 up to rounding.
    const Point there = WorldMapGump::RotatePoint(120, -45, 1, 1.0f, 45.0f);
    const Point back = WorldMapGump::RotatePoint(there.x, there.y, -1, 1.0f, 45.0f);
    EXPECT_LE(std::abs(back.x - 120), 1);
    EXPECT_LE(std::abs(back.y + 45), 1);
}

TEST_F(WorldMapWindowTest, ThePointsOfTheWindowAndOfTheWorldMeet) {
    const auto map = Open();
    map->Center = {1000, 800};
    const Point centre = map->CanvasToWorld(map->Width / 2, map->Height / 2);
    EXPECT_LE(std::abs(centre.x - 1000), 1);
    EXPECT_LE(std::abs(centre.y - 800), 1);
    map->FlipMap = false;
    map->ZoomIndex = 6; // 2 pixels per tile
    // The centre lies 200 pixels from the left and top edges, which is 100 tiles at this zoom, so
    // pixel (0, 0) is tile (1000 - 100, 800 - 100).
    EXPECT_EQ(map->CanvasToWorld(0, 0), (Point{900, 700}));
    EXPECT_EQ(map->CanvasToWorld(10, 20), (Point{905, 710}));
    // The tile's distance from the centre, (5, -10), is scaled to (10, -20); the place (50, 60)
    // and the 200 are then added.
    const auto [gx, gy] = map->WorldPointToGumpPoint(1005, 790, 50, 60, 200, 2.0f, 200);
    EXPECT_EQ(gx, 50 + 10 + 200);
    EXPECT_EQ(gy, 60 - 20 + 200);

    // A point beyond the limits is pulled toward the origin along its line, not cut on each axis:
    // x lands on 42, and y becomes 10 * 42 / 100 = 4.2, so 4.
    EXPECT_EQ(WorldMapGump::AdjustPosition(100, 10, 42, 42), (Point{42, 4}));
    EXPECT_EQ(WorldMapGump::AdjustPosition(-10, -100, 42, 42), (Point{-4, -42}));
    EXPECT_EQ(WorldMapGump::AdjustPosition(5, 5, 42, 42), (Point{5, 5}));
    // The result is made of bits, one for the side that is passed: 1 for y too large, 2 for y too
    // small, 4 for x too large, 8 for x too small.
    EXPECT_EQ(WorldMapGump::GetOffset(0, 50, 42, 42), 1);
    EXPECT_EQ(WorldMapGump::GetOffset(0, -50, 42, 42), 2);
    EXPECT_EQ(WorldMapGump::GetOffset(50, 0, 42, 42), 4);
    EXPECT_EQ(WorldMapGump::GetOffset(-50, 0, 42, 42), 8);
}

TEST_F(WorldMapWindowTest, ClosingSavesTheViewAndMovingRemembersThePlace) {
    const auto map = Open();
    map->ZoomIndex = 7;
    map->X = 321;
    map->Y = 123;
    // X and Y are written directly, so the test calls OnMove itself; the place goes to the tables,
    // where the next window finds it.
    map->OnMove(321, 123);
    map->Dispose();
    EXPECT_EQ(ProfileManager::Current->WorldMapZoomIndex, 7);
    EXPECT_EQ(tables.LastPosition, (Point{321, 123}));
    const auto next = Open();
    EXPECT_EQ((Point{next->X, next->Y}), (Point{321, 123}));
}

TEST_F(WorldMapWindowTest, AWorldWithoutMapShowsFacetMinusOne) {
    world.Get().Map.reset();
    const auto map = Open();
    EXPECT_EQ(map->ShownFacet, -1);
    // Outside free view an update takes the facet from the world's map, so it has to cope with
    // there being none.
    map->Update();
    EXPECT_EQ(map->ShownFacet, -1);
}

} // namespace
