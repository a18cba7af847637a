/*
 * Runs the world map gump against real files in a scratch folder and checks what it loads, prints,
 * logs and writes back. Tests put marker, icon or zone files on disk, call a load method, then
 * read the shared tables, the captured messages and the user marker file. The base fixture
 * supplies a player at 1500, 1200 and a message sink; the fixture for user markers also loads
 * once, because the dialog and the player command work on the user file's entry in the tables. A
 * load has to come before a lookup, since the lookups search what the last load left there.
 */
#include <gtest/gtest.h>

#include <fstream>
#include <iterator>

#include "base/text/Format.h"
#include "base/text/ResGumps.h"
#include "core/Utf.h"
#include "game/GameActions.h"
#include "gumps/EntryDialog.h"
#include "gumps/UserMarkersGump.h"
#include "gumps/WorldMapGump.h"
#include "gumps/WorldMapGumpZoneSets.h"
#include "gumps/controls/Combobox.h"
#include "platform/Game.h"
#include "platform/GraphicsDeviceManager.h"
#include "platform/PngCodec.h"
#include "platform/Texture2D.h"
#include "support/IconFileWriter.h"
#include "support/LogCapture.h"
#include "support/TestPaths.h"
#include "support/TestWorld.h"
#include "ui/UIManager.h"
#include "ui/controls/StbTextBox.h"

namespace {

namespace fs = std::filesystem;

// Binary mode keeps CR, LF and byte order marks exactly as given, which the line splitting tests
// depend on. The stream is a temporary, so the file is flushed and closed before the function
// returns and the loader can read it at once.
void Write(const fs::path& path, std::string_view text) {
    fs::create_directories(path.parent_path());
    std::ofstream(path, std::ios::binary) << text;
}

// Builds the expected text from the same resource string the gump prints, so a change of wording
// does not break the tests.
std::string Loaded(std::int64_t count) {
    return Utf::ToUtf8(Format::Composite(ResGumps::get_WorldMapMarkersLoaded0(), count));
}

// Reads raw bytes, so the CR and LF endings can be told apart. A file that cannot be opened gives
// an empty string, the same as an empty file; use fs::exists where the difference matters.
std::string Read(const fs::path& path) {
    std::ifstream in(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

// Members are built in the order declared: folder must stay before tables, which takes it as its
// root.
class WorldMapGumpTest : public ::testing::Test {
protected:
    WorldMapGumpTest() {
        world.EnterWorld(1500, 1200);
        // The sink is shared by the whole program and captures this fixture, so it must not
        // outlive it. The destructor clears it; otherwise a message from a later test would append
        // to a destroyed vector.
        GameActions::MessageSink = [this](World&, const GameActions::Message& message) {
            printed.push_back(Utf::ToUtf8(message.text));
        };
    }
    ~WorldMapGumpTest() override { GameActions::MessageSink = nullptr; }

    // Returns a pointer into the loaded list, so fetch it again after another load. It is null
    // when no file has that name, and the tests dereference it directly, so a missing file shows
    // up as a crash and not as a failed check.
    const WMapMarkerFile* File(std::u16string_view name) const {
        for (const auto& file : *tables.MarkerFiles)
            if (file.Name == name)
                return &file;
        return nullptr;
    }

    fs::path folder = TestSupport::ScratchDir("worldmap");
    TestSupport::TestWorld world{true};
    WorldMapGump::MarkerTables tables{folder};
    std::vector<std::string> printed;
};

TEST_F(WorldMapGumpTest, EachMarkerFormatReadsItsLinesAndSkipsMalformedOnes) {
    TestSupport::LogCapture log;
    // Mixes LF, CR LF and a lone CR as line ends. Only the tower and camp lines give markers: the
    // leading 3 and the free text have no marker form, the bad line has x for a number, and the
    // short line has one coordinate.
    Write(tables.MarkersFolder / "a.map",
          "3\r\n-tower Blue: 1500 1200 0 Old Fort\r\n+camp: 10 20 1\rnot a marker\n+bad: x 1 0\n+short: 5\n");
    // The first three lines differ just in field count. Six fields take the default zoom index 3,
    // seven take the last field, 5, and eight fall back to 3 again. The byte order mark must not
    // spoil the first number, or the count of 4 would drop to 3.
    Write(tables.MarkersFolder / "b.csv",
          "\xEF\xBB\xBF"
          "10,20,1,Gate,,red\n10,20,1,Gate,,red,5\n10,20,1,Gate,,red,5,9\n12345,2,0,"
          "ABCDEFGHIJKLMNOPQRSTUVWXYZabcd,Tower,Red\n\n7\n1,2,3\nx,1,0,N,,red\n");
    // The first marker sits inside a group, so nested elements have to be found too. The second
    // has no name and is kept with an empty one; the third has no Y and is dropped, leaving two.
    Write(
        tables.MarkersFolder / "c.xml",
        "<Markers><Group><Marker X=\"5\" Y=\"6\" Facet=\"2\" Name=\"Well\" Icon=\"none\"/></Group>"
        "<Marker X=\"7\" Y=\"8\" Facet=\"0\" Icon=\"x\"/><Marker X=\"1\" Facet=\"0\" Icon=\"x\"/></Markers>");
    // The user file has length limits that .csv files lack. Coordinates are cut to 4 characters
    // (12345 becomes 1234), the name to 25 and the colour to 10, so the 18 letters of the colour
    // end as purplepurp.
    Write(tables.UserMarkersFile, "12345,67890,0,ABCDEFGHIJKLMNOPQRSTUVWXYZabcd,Tower,purplepurplepurple,6\r"
                                  "1,2,0,Red dot,,Red\n\n3\n1,2\n");
    // Unclosed XML: the file still gets its entry in the list, with no markers, and the files
    // after it still load.
    Write(tables.MarkersFolder / "broken.xml", "<Markers><Marker");

    WorldMapGump map(world.Get(), tables, nullptr);
    map.LoadMarkers();
    ASSERT_TRUE(map.MarkersLoaded);

    // The user file first, then .map, .csv and .xml files, each kind sorted by name.
    std::vector<std::u16string> names;
    for (const auto& file : *tables.MarkerFiles)
        names.push_back(file.Name);
    EXPECT_EQ(names, (std::vector<std::u16string>{u"userMarkers", u"a", u"b", u"broken", u"c"}));

    const auto& map0 = File(u"a")->Markers;
    ASSERT_EQ(map0.size(), 2u);
    EXPECT_EQ(map0[0].Name, u"Old Fort");
    // The key is the text before the space, so the word Blue is not part of it.
    EXPECT_EQ(map0[0].IconKey, u"tower");
    EXPECT_EQ(map0[0].X, 1500);
    EXPECT_EQ(map0[0].Y, 1200);
    EXPECT_EQ(map0[0].FacetIndex, 0);
    EXPECT_EQ(map0[0].Color, 0xFFFFFFFFu);
    EXPECT_EQ(map0[0].MinZoomIndex, 3);
    EXPECT_EQ(map0[1].Name, u"");
    EXPECT_EQ(map0[1].FacetIndex, 1);

    const auto& csv = File(u"b")->Markers;
    ASSERT_EQ(csv.size(), 4u);
    EXPECT_EQ(csv[0].Name, u"Gate");
    EXPECT_EQ(csv[0].Color, 0xFF0000FFu);
    EXPECT_EQ(csv[0].FacetIndex, 1);
    EXPECT_EQ(csv[0].MinZoomIndex, 3);
    EXPECT_EQ(csv[1].MinZoomIndex, 5);
    EXPECT_EQ(csv[2].MinZoomIndex, 3);
    // A .csv line keeps its whole x and name; a colour with a capital is white.
    EXPECT_EQ(csv[3].X, 12345);
    EXPECT_EQ(csv[3].Name.size(), 30u);
    EXPECT_EQ(csv[3].IconKey, u"tower");
    EXPECT_EQ(csv[3].Color, 0xFFFFFFFFu);

    const auto& xml = File(u"c")->Markers;
    ASSERT_EQ(xml.size(), 2u);
    EXPECT_EQ(xml[0].Name, u"Well");
    EXPECT_EQ(xml[0].FacetIndex, 2);
    EXPECT_EQ(xml[0].IconKey, u""); // no such icon
    EXPECT_EQ(xml[1].Name, u"");
    EXPECT_TRUE(File(u"broken")->Markers.empty());

    const WMapMarkerFile* user = File(u"userMarkers");
    EXPECT_TRUE(user->Editable);
    ASSERT_EQ(user->Markers.size(), 2u);
    EXPECT_EQ(user->Markers[0].X, 1234);
    EXPECT_EQ(user->Markers[0].Y, 6789);
    EXPECT_EQ(user->Markers[0].Name, u"ABCDEFGHIJKLMNOPQRSTUVWXY");
    EXPECT_EQ(user->Markers[0].ColorText, u"purplepurp");
    EXPECT_EQ(user->Markers[0].MinZoomIndex, 6);
    EXPECT_EQ(user->Markers[1].ColorText, u"Red");
    EXPECT_EQ(user->Markers[1].Color, 0xFFFFFFFFu);

    // Malformed lines were logged, never fatal.
    EXPECT_TRUE(log.Contains("marker line skipped"));
    EXPECT_TRUE(log.Contains("not XML"));
    EXPECT_EQ(printed.front(), Utf::ToUtf8(ResGumps::get_LoadingWorldMapMarkers()));
    // 2 from the user file, 2 from a, 4 from b, 0 from broken and 2 from c make 10.
    EXPECT_EQ(printed.back(), Loaded(10));
    EXPECT_NE(std::find(printed.begin(), printed.end(), "..b.csv (4)"), printed.end());
}

TEST_F(WorldMapGumpTest, HiddenFilesAreMatchedBySubstringAndStillCounted) {
    Write(tables.MarkersFolder / "forts.csv", "1,2,0,A,,red\n");
    Write(tables.MarkersFolder / "towns.csv", "1,2,0,A,,red\n");
    WorldMapGump map(world.Get(), tables, nullptr);
    // The file's name is looked for inside the hidden entry, not the other way round: forts is
    // found in myforts, while towns is in neither entry.
    map.HiddenMarkerFiles = {u"", u"myforts"};
    map.LoadMarkers();
    EXPECT_TRUE(File(u"forts")->Hidden);
    EXPECT_FALSE(File(u"towns")->Hidden);
    EXPECT_EQ(printed.back(), Loaded(2));
    // The user file and the icon folder are made when missing.
    EXPECT_TRUE(fs::exists(tables.UserMarkersFile));
    EXPECT_TRUE(fs::is_directory(tables.IconsFolder));
}

TEST_F(WorldMapGumpTest, NothingLoadsOutsideTheGame) {
    TestSupport::TestWorld outside;
    WorldMapGump map(outside.Get(), tables, nullptr);
    // This world was never entered, so the load stops before it creates the user file or sets
    // MarkersLoaded.
    map.LoadMarkers();
    EXPECT_FALSE(map.MarkersLoaded);
    EXPECT_FALSE(fs::exists(tables.UserMarkersFile));
}

TEST_F(WorldMapGumpTest, IconKeysFollowTheExtensionOrderAndADuplicateIsLogged) {
    // Supplies a real graphics device, which the gump needs here to turn the icon files into
    // textures; the other tests pass null.
    Platform::Game game;
    game.Graphics().preferredBackBufferWidth = 8;
    game.Graphics().preferredBackBufferHeight = 8;
    game.Graphics().ApplyChanges();

    TestSupport::IconImage image;
    image.pixels = {0xFF00FF00};
    const auto ico = TestSupport::IconFile({image});
    const auto write = [&](const char* name, std::span<const std::uint8_t> bytes) {
        // The length is passed along with the pointer because image bytes contain zeros, which
        // would end a plain C string early.
        Write(tables.IconsFolder / name,
              std::string_view(reinterpret_cast<const char*>(bytes.data()), bytes.size()));
    };
    // This file and Tower.png both reduce to the key tower. Their sizes differ, 1 pixel wide here
    // and 2 in the PNG, so the width checked below shows which one was kept.
    write("tower.ico", ico);
    const std::vector<std::uint32_t> pixels(4, 0xFF0000FF);
    write("Tower.png", Platform::PngCodec::Encode(2, 2, pixels));
    write("camp.png", Platform::PngCodec::Encode(2, 2, pixels));
    write("arrow.cur", TestSupport::IconFile({image}, 2));
    write("broken.ico", std::vector<std::uint8_t>{1, 2, 3});
    write("bad.jpg", std::vector<std::uint8_t>{0xFF, 0xD8, 0xFF});
    Write(tables.MarkersFolder / "a.csv", "1,2,0,A,Tower,red\n");

    TestSupport::LogCapture log;
    WorldMapGump map(world.Get(), tables, &game.Device());
    map.LoadMarkers();
    std::vector<std::u16string> keys;
    for (const auto& [key, texture] : tables.MarkerIcons)
        keys.push_back(key);
    // The .cur key comes first, then the .ico keys by name, then the .png. A broken .ico keeps its
    // key with no texture, whereas bad.jpg gets no key at all.
    EXPECT_EQ(keys, (std::vector<std::u16string>{u"arrow", u"broken", u"tower", u"camp"}));
    EXPECT_TRUE(log.Contains("An item with the same key has already been added. Key: tower"));
    ASSERT_TRUE(tables.FindIcon(u"tower"));
    EXPECT_EQ(tables.FindIcon(u"tower")->Width(), 1);
    EXPECT_FALSE(tables.FindIcon(u"broken"));
    EXPECT_EQ(tables.FindIcon(u"camp")->Width(), 2);
    EXPECT_EQ(File(u"a")->Markers[0].IconTexture, tables.FindIcon(u"tower"));

    // A reload releases the icons of the last load; markers that kept one see it released.
    const auto old = tables.FindIcon(u"camp");
    map.LoadMarkers();
    EXPECT_TRUE(old->IsDisposed());
    EXPECT_FALSE(tables.FindIcon(u"camp")->IsDisposed());
}

// ---- User markers ----

class UserMarkersTest : public WorldMapGumpTest {
protected:
    // Loading creates the user file and puts it first in the list, which UserFile relies on. The
    // messages of that load are dropped so that a test sees only its own.
    UserMarkersTest() {
        map.LoadMarkers();
        printed.clear();
    }
    // Opens the dialog for adding: false and -1 mean that no existing entry is edited. The exit
    // icon is a key that none of these tests loads.
    std::shared_ptr<UserMarkersGump> Dialog(std::int32_t x, std::int32_t y) {
        return UserMarkersGump::Create(world.Get(), tables, x, y, UserFile().Markers, u"none", u"exit", false,
                                       -1);
    }
    // Looks the entry up on each call, so it stays right after a reload has refilled the list.
    WMapMarkerFile& UserFile() { return (*tables.MarkerFiles)[0]; }

    WorldMapGump map{world.Get(), tables, nullptr};
};

TEST_F(UserMarkersTest, DialogAndPlayerCommandWriteLinesThatReadBack) {
    auto dialog = Dialog(100, 200);
    std::u16string name = u"North, gate\r\n";
    // The null character is appended on its own because a string literal converted to a string
    // would end at it.
    name += u'\0';
    name += u"Y";
    dialog->NameBox->set_Text(name);
    EXPECT_EQ(dialog->ColorList->get_SelectedIndex(), 1); // no icons: red
    EXPECT_FALSE(dialog->IconList);
    dialog->OnButtonClick(UserMarkersGump::CreateButton);
    EXPECT_TRUE(dialog->get_IsDisposed());
    // The comma, the line breaks and the null character are gone from the name; a comma or line
    // break left in would split the saved line when it is read back. The dialog ends its line with
    // CR and uses zoom index 4, while the player command below ends with LF and uses 3.
    EXPECT_EQ(Read(tables.UserMarkersFile), "100,200,0,North gateY,,red,4\r");
    ASSERT_EQ(UserFile().Markers.size(), 1u);
    EXPECT_EQ(UserFile().Markers[0].MinZoomIndex, 4);

    map.SaveMakerOnPlayer(u"Home, sweet\nhome");
    EXPECT_EQ(Read(tables.UserMarkersFile),
              "100,200,0,North gateY,,red,4\r1500,1200,0,Home sweethome,,blue,3\n");
    ASSERT_EQ(UserFile().Markers.size(), 2u);
    EXPECT_EQ(UserFile().Markers[1].Color, 0xFFFF0000u);

    // Read back: the CR line and the LF line are two markers, as they were in memory.
    WorldMapGump::ReloadUserMarkers(tables);
    ASSERT_EQ(UserFile().Markers.size(), 2u);
    EXPECT_EQ(UserFile().Markers[0].Name, u"North gateY");
    EXPECT_EQ(UserFile().Markers[0].Color, 0xFF0000FFu);
    EXPECT_EQ(UserFile().Markers[0].MinZoomIndex, 4);
    EXPECT_EQ(UserFile().Markers[1].Name, u"Home sweethome");
    EXPECT_EQ(UserFile().Markers[1].X, 1500);
}

TEST_F(UserMarkersTest, InvalidEntriesKeepTheDialogOpenAndWriteNothing) {
    struct Case {
        std::u16string x, y, name;
        bool valid;
    };
    // Facet 0 is 7168 x 4096: a value equal to the size passes.
    const Case cases[] = {
        {u"7168", u"4096", u"Edge", true}, {u"-1", u"5", u"A", false},  {u"7169", u"5", u"A", false},
        {u"5", u"4097", u"A", false},      {u"", u"5", u"A", false},    {u"5", u"y", u"A", false},
        {u"5", u"5", u"", false},          {u" 5 ", u"+5", u"A", true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(Utf::ToUtf8(c.x + u"|" + c.y + u"|" + c.name));
        auto dialog = Dialog(0, 0);
        dialog->XBox->set_Text(c.x);
        dialog->YBox->set_Text(c.y);
        dialog->NameBox->set_Text(c.name);
        EXPECT_EQ(dialog->PrepareMarker().has_value(), c.valid);
        // Taken anew in each round, because every valid case before it has already added a line to
        // the file.
        const std::string before = Read(tables.UserMarkersFile);
        dialog->OnButtonClick(UserMarkersGump::CreateButton);
        EXPECT_EQ(dialog->get_IsDisposed(), c.valid);
        EXPECT_EQ(Read(tables.UserMarkersFile) != before, c.valid);
    }
    // The dialog refuses silently, unlike the player command, which prints a message for a blank
    // name.
    EXPECT_TRUE(printed.empty());

    // Without the file, Create does nothing.
    fs::remove(tables.UserMarkersFile);
    auto dialog = Dialog(5, 5);
    dialog->OnButtonClick(UserMarkersGump::CreateButton);
    EXPECT_FALSE(dialog->get_IsDisposed());
    EXPECT_FALSE(fs::exists(tables.UserMarkersFile));
}

TEST_F(UserMarkersTest, EditingReplacesTheListEntryAndRaisesEditEnd) {
    // The keys alone fill the icon list, so null textures are enough here.
    tables.MarkerIcons = {{u"camp", nullptr}, {u"tower", nullptr}};
    std::vector<WMapMarker> list(2);
    list[1].Name = u"Old";
    // Edits entry 1 of the caller's own list. The colour and icon arguments choose the preselected
    // rows: purple is row 4 and tower, the second key, is row 1.
    auto dialog = UserMarkersGump::Create(world.Get(), tables, 3, 4, list, u"purple", u"tower", true, 1);
    EXPECT_EQ(dialog->NameBox->get_Text(), u"Old");
    EXPECT_EQ(dialog->ColorList->get_SelectedIndex(), 4);
    ASSERT_TRUE(dialog->IconList);
    EXPECT_EQ(dialog->IconList->get_SelectedIndex(), 1);
    std::vector<std::u16string> raised;
    // The handler receives the marker with its new values, so it must be raised after the edit has
    // been taken from the boxes.
    dialog->add_EditEnd(
        [&](Game::UI::Controls::Control*, WMapMarker& marker) { raised.push_back(marker.Name); });
    dialog->NameBox->set_Text(u"New");
    dialog->OnButtonClick(UserMarkersGump::EditButton);
    EXPECT_EQ(list[1].Name, u"New");
    EXPECT_EQ(list[1].ColorText, u"purple");
    EXPECT_EQ(list[1].IconKey, u"tower");
    EXPECT_EQ(raised, std::vector<std::u16string>{u"New"});
    EXPECT_TRUE(dialog->get_IsDisposed());

    // Adding with icons preselects "none"; an unknown icon key selects the first.
    auto adding = Dialog(1, 1);
    EXPECT_EQ(adding->ColorList->get_SelectedIndex(), 0);
    EXPECT_EQ(adding->IconList->get_SelectedIndex(), 0);
}

TEST_F(UserMarkersTest, AddMarkerOnPlayerAsksForTheNameInFront) {
    auto ui = std::make_shared<UIManager>();
    // The entry dialog is opened through the current UI manager, so one has to be in place before
    // the call.
    IUIManager::set_Current(ui);
    map.AddMarkerOnPlayer();
    const auto dialog = ui->GetGump<EntryDialog>();
    ASSERT_TRUE(dialog);
    EXPECT_TRUE(dialog->CanCloseWithRightClick);
    dialog->TextBox->set_Text(u"Mine");
    dialog->OnButtonClick(EntryDialog::OkButton);
    EXPECT_TRUE(dialog->get_IsDisposed());
    EXPECT_EQ(Read(tables.UserMarkersFile), "1500,1200,0,Mine,,blue,3\n");
    ASSERT_EQ(UserFile().Markers.size(), 1u);
    // The current manager outlives the test, so it is emptied and unset to keep this dialog out of
    // later tests.
    ui->Clear();
    IUIManager::set_Current({});
}

TEST_F(UserMarkersTest, ABlankPlayerMarkerNameIsRefused) {
    // A name of nothing but spaces and tabs counts as blank. Each refusal prints its message and
    // leaves the file and the list untouched.
    for (const std::u16string name : {u"", u"  \t"}) {
        map.SaveMakerOnPlayer(name);
        EXPECT_EQ(printed.back(), Utf::ToUtf8(ResGumps::get_InvalidMarkerName()));
    }
    EXPECT_EQ(Read(tables.UserMarkersFile), "");
    EXPECT_TRUE(UserFile().Markers.empty());
}

// ---- Zones ----

TEST_F(WorldMapGumpTest, ZoneFilesLoadStrictlyAndByFacetInListingOrder) {
    TestSupport::LogCapture log;
    const auto zone = [](const char* label, const char* colour, const char* polygon) {
        return std::string("{\"Label\":\"") + label + "\",\"Color\":\"" + colour +
               "\",\"Polygon\":" + polygon + "}";
    };
    // The third number of a point, 99 here, is ignored, and an empty polygon is allowed.
    Write(tables.MarkersFolder / "a.zones.json", "{\"MapIndex\":0,\"Zones\":[" +
                                                     zone("A1", "red", "[[0,0],[10,5,99],[4,-2]]") + "," +
                                                     zone("A2", "none", "[]") + "]}");
    // Has a byte order mark and no MapIndex, which puts its zone on facet 0.
    Write(tables.MarkersFolder / "b.zones.json",
          "\xEF\xBB\xBF{\"Zones\":[" + zone("B", "blue", "[[1,1]]") + "]}");
    Write(tables.MarkersFolder / "c.zones.json",
          "{\"MapIndex\":2,\"Zones\":[" + zone("C", "green", "[[1,1]]") + "]}");
    // Each entry breaks one file and must not stop the others. Besides missing or misspelt members
    // there are numbers outside 32 bits (4294967296, and 2147483648, one past the largest signed
    // value), a fraction, a trailing comma, a comment and an array at the root.
    const char* bad[] = {
        "{\"Zones\":[{\"Label\":\"x\",\"Color\":\"Red\",\"Polygon\":[]}]}",
        "{\"Zones\":[{\"Label\":\"x\",\"Polygon\":[]}]}",
        "{\"Zones\":[{\"Label\":\"x\",\"Color\":\"red\"}]}",
        "{\"MapIndex\":0}",
        "{\"Zones\":[{\"Color\":\"red\",\"Polygon\":[[1]]}]}",
        "{\"MapIndex\":4294967296,\"Zones\":[]}",
        "{\"MapIndex\":1.5,\"Zones\":[]}",
        "{\"Zones\":[{\"Color\":\"red\",\"Polygon\":[[1,2147483648]]}]}",
        "{\"Zones\":[],}",
        "// note\n{\"Zones\":[]}",
        "[]",
    };
    for (std::size_t i = 0; i < std::size(bad); ++i)
        Write(tables.MarkersFolder / ("bad" + std::to_string(i) + ".zones.json"), bad[i]);

    WorldMapGump map(world.Get(), tables, nullptr);
    map.LoadZones();
    ASSERT_EQ(map.Zones->Sets.size(), 3u);
    EXPECT_EQ(map.Zones->Sets[0].second.ShortName, u"a");
    std::size_t errors = 0;
    for (const auto& line : log.Lines())
        errors += line.level == "Error";
    // One error for each of the 11 bad files, so a file is given up at its first fault.
    EXPECT_EQ(errors, std::size(bad));
    const auto zones = [](std::u16string name) {
        return Utf::ToUtf8(Format::Composite(ResGumps::get_MapZoneFileLoaded(), name));
    };
    EXPECT_EQ(printed, (std::vector<std::string>{zones(u"a"), zones(u"b"), zones(u"c")}));

    std::vector<std::u16string> labels;
    for (const auto* z : map.Zones->GetZonesForMapIndex(0))
        labels.push_back(z->Label);
    EXPECT_EQ(labels, (std::vector<std::u16string>{u"A1", u"A2", u"B"}));
    // This reference and the zone pointers above reach into the loaded sets, so they are used
    // before the second LoadZones below.
    const auto& first = map.Zones->Sets[0].second.Zones;
    EXPECT_EQ(first[0].Color, 0xFF0000FFu);
    // The points are (0,0), (10,5) and (4,-2): x runs from 0 to 10 and y from -2 to 5, which gives
    // width 10 and height 7.
    EXPECT_EQ(first[0].Bounds, (Platform::Rectangle{0, -2, 10, 7}));
    EXPECT_EQ(first[1].Points.size(), 0u);
    EXPECT_EQ(first[1].Bounds, (Platform::Rectangle{}));
    EXPECT_EQ(map.Zones->GetZonesForMapIndex(2).size(), 1u);
    EXPECT_TRUE(map.Zones->GetZonesForMapIndex(1).empty());

    // Hidden by its full path: its zones are not drawn, its set stays loaded.
    map.HiddenZoneFiles = {(tables.MarkersFolder / "a.zones.json").string()};
    map.LoadZones();
    // Of A1, A2 and B only B is left, since the first two belong to the hidden file.
    EXPECT_EQ(map.Zones->GetZonesForMapIndex(0).size(), 1u);
    EXPECT_TRUE(map.Zones->Sets[0].second.Hidden);
}

TEST_F(WorldMapGumpTest, TheGridIsDrawnFromZoomFourWithTheOptionOn) {
    WorldMapGump map(world.Get(), tables, nullptr);
    for (std::int32_t index = 0; index < 10; ++index) {
        map.ZoomIndex = index;
        map.GridIfZoomed = true;
        // The grid starts at index 7 of the zoom list; with the option off no index draws it.
        EXPECT_EQ(map.ShouldDrawGrid(), index >= 7) << index;
        map.GridIfZoomed = false;
        EXPECT_FALSE(map.ShouldDrawGrid());
    }
}

} // namespace
