// The world map's context menu: its structure, which toggles save, the facet choice in free view,
// the placeholders, the hidden lists that reach the profile, and the cache reset.
#include <gtest/gtest.h>

#include <fstream>

#include "base/maps/MapLoader.h"
#include "base/text/ResGumps.h"
#include "config/ProfileManager.h"
#include "game/Map.h"
#include "gumps/WorldMapGump.h"
#include "gumps/WorldMapGumpZoneSets.h"
#include "gumps/WorldMapImage.h"
#include "gumps/controls/ContextMenuControl.h"
#include "gumps/controls/ControlsFixture.h"
#include "support/TestPaths.h"

namespace {

using Game::UI::Controls::ContextMenuControl;
using Game::UI::Controls::ContextMenuItemEntry;

// The marker tables are shared by the windows a test opens one after the other, and their folder
// is where a test puts marker and zone files for the next window to read.
class WorldMapMenuTest : public ControlsTest::ControlsFixture {
protected:
    void SetUp() override {
        ControlsFixture::SetUp();
        world.EnterWorld(1500, 1200);
    }
    std::shared_ptr<WorldMapGump> Open() {
        auto window = WorldMapGump::Create(world.Get(), tables, nullptr, nullptr);
        ui->Add(window);
        return window;
    }
    // The cast to a reference throws if the window has another kind of menu, which fails the test.
    // Ask again after anything that may rebuild the menu, as the result refers to the object the
    // window holds at that moment.
    static ContextMenuControl& Menu(WorldMapGump& map) {
        return dynamic_cast<ContextMenuControl&>(*map.ContextMenu);
    }
    // Collects one level only; entries of submenus are not visited.
    static std::vector<std::u16string> Texts(const std::vector<std::shared_ptr<ContextMenuItemEntry>>& items) {
        std::vector<std::u16string> texts;
        for (const auto& item : items)
            texts.push_back(item->Text);
        return texts;
    }

    WorldMapGump::MarkerTables tables{TestSupport::ScratchDir("worldmap-menu")};
};

TEST_F(WorldMapMenuTest, TheMenuHasItsSubmenusOptionsAndPlaceholdersInOrder) {
    const auto map = Open();
    const auto& items = Menu(*map).Items;
    // The entries between the groups have no text, so they show up here as empty strings.
    const std::u16string none;
    std::vector<std::u16string> expected{ResGumps::get_MapMarkerOptions(),
                                         u"Server markers",
                                         ResGumps::get_MapZoneOptions(),
                                         ResGumps::get_NamesHealthbars(),
                                         none,
                                         ResGumps::get_GotoLocation(),
                                         ResGumps::get_FlipMap(),
                                         ResGumps::get_TopMost(),
                                         ResGumps::get_FreeView(),
                                         none,
                                         ResGumps::get_ShowPartyMembers(),
                                         ResGumps::get_ShowMobiles(),
                                         ResGumps::get_ShowHousesBoats(),
                                         ResGumps::get_ShowYourCoordinates(),
                                         ResGumps::get_ShowSextantCoordinates(),
                                         ResGumps::get_ShowMouseCoordinates(),
                                         ResGumps::get_AllowPositionalTargeting(),
                                         none,
                                         ResGumps::get_MarkersManager(),
                                         ResGumps::get_AddMarkerOnPlayer(),
                                         none,
                                         ResGumps::get_ResetMapsCache(),
                                         ResGumps::get_SaveClose()};
    EXPECT_EQ(Texts(items), expected);
    EXPECT_EQ(items[0]->Items.back()->Text, u"Show/Hide 'userMarkers'") << "the user's file is always listed";
    EXPECT_EQ(items[0]->Items[1]->Items.size(), 6u) << "six font styles";
    EXPECT_EQ(items[1]->Items.size(), 4u) << "four server-marker layers";
    EXPECT_EQ(items[2]->Items.back()->Text, ResGumps::get_MapZoneNone()) << "no zone file";
    // One entry more than there are maps.
    EXPECT_EQ(items[8]->Items.size(), std::size_t(1 + MapLoader::MapsCount));
    EXPECT_TRUE(items[6]->CanBeSelected);
    EXPECT_EQ(items[6]->IsSelected, map->FlipMap);

    tables.MarkerFiles->clear();
    // The menu is built from the marker files as they are at that moment, so emptying the list
    // does not show until it is built again. The items taken earlier are not used after this.
    map->BuildContextMenu();
    EXPECT_EQ(Menu(*map).Items[0]->Items.back()->Text, ResGumps::get_NoMapFiles()) << "no marker file";
}

TEST_F(WorldMapMenuTest, SavingTogglesReachTheProfileAtOnceAndTheOthersWithTheClose) {
    const auto map = Open();
    Profile& profile = *ProfileManager::Current;
    // The value is noted before the action, because the action flips the window's own field and
    // the profile is compared with the old state.
    const bool mobiles = map->ShowMobiles;
    map->Options.at("show_mobiles")->Action();
    EXPECT_EQ(profile.WorldMapShowMobiles, !mobiles) << "saved at once";
    const bool sextant = map->ShowSextantCoordinates;
    map->Options.at("show_sextant_coordinates")->Action();
    // The window's field has changed, but the profile keeps the old value until something saves
    // the settings.
    EXPECT_EQ(profile.WorldMapShowSextantCoordinates, sextant) << "not saved by the toggle";
    map->Options.at("saveclose")->Action();
    EXPECT_TRUE(map->get_IsDisposed());
    EXPECT_EQ(profile.WorldMapShowSextantCoordinates, !sextant) << "the close saves";

    // The window is already disposed here, and building its menu once more must still work.
    map->BuildContextMenu();
    EXPECT_TRUE(Open()->ShowMarkerIcons) << "marker icons are on in every new window";
}

TEST_F(WorldMapMenuTest, AMapChosenInFreeViewStaysUntilFreeViewGoesOff) {
    const auto map = Open();
    const int own = world->Map->Index;
    // This picks a facet that differs from the player's: 2, unless the player is on 2, and then 1.
    const int other = own == 2 ? 1 : 2;
    map->Options.at("free_view_map_" + std::to_string(other))->Action();
    EXPECT_TRUE(map->get_FreeView());
    EXPECT_EQ(map->ShownFacet, other);
    // Outside free view this update would put the player's facet back, so it proves that choosing
    // a map also holds the view.
    map->Update();
    EXPECT_EQ(map->ShownFacet, other) << "kept while the player is elsewhere";
    // Choosing the map turned free view on, so this one toggle turns it off.
    map->Options.at("free_view")->Action();
    map->Update();
    EXPECT_EQ(map->ShownFacet, own);
}

TEST_F(WorldMapMenuTest, HiddenMarkerAndZoneFilesReachTheProfileWithTheNextSave) {
    // One marker file and one zone file in the markers folder.
    std::filesystem::create_directories(tables.MarkersFolder);
    // Both files must be in the folder before the window opens, since it is Open that fills the
    // lists checked below. The streams are temporaries and closed by the end of their statements.
    std::ofstream(tables.MarkersFolder / "towns.csv") << "1500,1200,0,Keep,,red,3\n";
    std::ofstream(tables.MarkersFolder / "roads.zones.json")
        << R"({"MapIndex":0,"Zones":[{"Label":"A","Color":"red","Polygon":[[0,0],[5,0],[5,5]]}]})";
    const auto map = Open();
    ASSERT_FALSE(tables.MarkerFiles->empty());
    ASSERT_FALSE(map->Zones->Sets.empty());
    const auto& markers = Menu(*map).Items[0]->Items;
    markers.back()->Action();
    EXPECT_TRUE(tables.MarkerFiles->back().Hidden);
    // The menu is fetched again rather than reached through markers, so the test holds even if the
    // first action built a new one. The last entry belongs to the last zone file.
    const auto& zones = Menu(*map).Items[2]->Items;
    zones.back()->Action();
    EXPECT_TRUE(map->Zones->Sets.back().second.Hidden);
    map->Dispose();
    Profile& profile = *ProfileManager::Current;
    // The window keeps marker names in UTF-16 and the profile stores UTF-8, hence the conversion.
    // A search is used because the names are joined into one text with commas.
    EXPECT_NE(profile.WorldMapHiddenMarkerFiles.find(Utf::ToUtf8(tables.MarkerFiles->back().Name)), std::string::npos);
    EXPECT_NE(profile.WorldMapHiddenZoneFiles.find("roads.zones.json"), std::string::npos);

    // The second window fills the shared list again and takes the hidden state from the profile
    // that the first one saved.
    const auto next = Open();
    EXPECT_TRUE(tables.MarkerFiles->back().Hidden) << "the next window starts with the file hidden";
}

TEST_F(WorldMapMenuTest, ResettingTheCacheDeletesOnlyItsPictures) {
    const std::filesystem::path program = TestSupport::ScratchDir("worldmap-menu-cache");
    WorldMapImageCache images(program, nullptr);
    std::filesystem::create_directories(images.MapsCacheFolder);
    // One letter is no picture, but it is enough: the reset removes the file without reading it as
    // one.
    std::ofstream(images.MapsCacheFolder / "map0.png") << "x";
    std::ofstream(images.MapsCacheFolder / "notes.txt") << "y";
    auto map = WorldMapGump::Create(world.Get(), tables, &images, nullptr);
    ui->Add(map);
    map->Options.at("reset_map_cache")->Action();
    EXPECT_FALSE(std::filesystem::exists(images.MapsCacheFolder / "map0.png"));
    EXPECT_TRUE(std::filesystem::exists(images.MapsCacheFolder / "notes.txt"));
    // The window was given the address of images, a local that ends with this test, while ui still
    // holds the window until the fixture is torn down. Disposing of it here ends its use of the
    // cache in time.
    map->Dispose();
}

} // namespace
