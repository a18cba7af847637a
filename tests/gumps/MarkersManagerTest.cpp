// The world map's dialogs: the go-to-location dialog's two coordinate forms and hues, and the markers
// manager on a real userMarkers.usr: tabs, the case-insensitive search, rows by editability, removal
// by the full-list index, go-to, and the file rewritten whole (through a temporary file) only after
// a change.
#include <gtest/gtest.h>

#include <fstream>
#include <sstream>

#include "gumps/LocationGoGump.h"
#include "gumps/MarkersManagerGump.h"
#include "gumps/UserMarkersGump.h"
#include "gumps/WorldMapGump.h"
#include "gumps/controls/ControlsFixture.h"
#include "platform/Texture2D.h"
#include "support/TestPaths.h"
#include "ui/controls/Button.h"
#include "ui/controls/NiceButton.h"
#include "ui/controls/ScrollArea.h"
#include "ui/controls/StbTextBox.h"

namespace {

using Game::UI::Controls::Button;
using Game::UI::Controls::NiceButton;
using Game::UI::Controls::ScrollArea;
using Row = MarkersManagerGump::MakerManagerControl;

// Reads in binary so that line endings compare exactly as they are stored. A file that cannot be
// opened gives an empty string, which differs from every content the tests expect.
std::string FileText(const std::filesystem::path& path) {
    std::ifstream file(path, std::ios::binary);
    std::ostringstream bytes;
    bytes << file.rdbuf();
    return bytes.str();
}

// Files fills the tables, Manager opens a window on them, and Rows and Names read back what the
// window shows. The window edits the same marker lists that the tests hold, so a removal can be
// checked in the tables as well as in the rows.
class WorldMapDialogsTest : public ControlsTest::ControlsFixture {
protected:
    void SetUp() override {
        ControlsFixture::SetUp();
        for (const std::uint32_t art : {0x0481u, 0x0482u, 0x0483u, 4005u, 4007u, 4011u, 4012u, 4017u, 4018u, 4023u,
                                        4025u})
            Gump(art, 20, 20);
        // The player stands at (1500, 1200), far from the markers, whose y is 100, so a map
        // centred on a marker cannot be mistaken for one centred on the player.
        world.EnterWorld(1500, 1200);
    }

    // Y and the icon key are fixed, and IconTexture is left unset, which the edit test relies on
    // to see a row without an icon. A marker at x 10 is later written as
    // "10,100,0,...,exit,red,4"; the 0 and the 4 are not set here.
    WMapMarker Marker(std::u16string name, std::int32_t x, std::u16string colour = u"red") {
        WMapMarker marker;
        marker.Name = std::move(name);
        marker.X = x;
        marker.Y = 100;
        marker.ColorText = std::move(colour);
        marker.IconKey = u"exit";
        return marker;
    }
    // The user file first, then a read-only one.
    void Files(std::vector<WMapMarker> user, std::vector<WMapMarker> other = {}) {
        // The order matters: front() must be the user's file, and the tab with id 1 must be the
        // other one.
        WMapMarkerFile users;
        users.Name = u"userMarkers";
        users.Path = tables.UserMarkersFile;
        users.Editable = true;
        users.Markers = std::move(user);
        tables.MarkerFiles->push_back(std::move(users));
        // An empty list adds no second file, so the window then has the user's file alone.
        // Editable is left at its default here, and the tab test expects that to mean go-to only.
        if (!other.empty()) {
            WMapMarkerFile towns;
            towns.Name = u"towns";
            towns.Markers = std::move(other);
            tables.MarkerFiles->push_back(std::move(towns));
        }
        // The folder comes first because an ofstream does not create one. The text is not a marker
        // line, so any rewrite shows. The unnamed stream closes at the end of the statement, so
        // the content is on disk before a window opens.
        std::filesystem::create_directories(tables.UserMarkersFile.parent_path());
        std::ofstream(tables.UserMarkersFile, std::ios::binary) << "original\n";
    }
    std::shared_ptr<MarkersManagerGump> Manager() {
        auto window = MarkersManagerGump::Create(world.Get(), tables);
        ui->Add(window);
        return window;
    }
    // Looks the rows up afresh on each call. A search, a removal or a change of tab can replace
    // the rows, so the tests call this again after a click instead of keeping an earlier result.
    static std::vector<std::shared_ptr<Row>> Rows(const MarkersManagerGump& window) {
        return window.Area->FindControls<Row>();
    }
    static std::vector<std::u16string> Names(const MarkersManagerGump& window) {
        std::vector<std::u16string> names;
        for (const auto& row : Rows(window))
            names.push_back(row->Marker.Name);
        return names;
    }

    WorldMapGump::MarkerTables tables{TestSupport::ScratchDir("worldmap-dialogs")};
};

TEST_F(WorldMapDialogsTest, TheGoToDialogReadsBothFormsAndHandsOverTheLastUnderstoodPosition) {
    struct Case {
        const char* text;
        bool understood;
    };
    // One comma, colon or space separates the numbers, and more spaces may follow it. A second
    // comma, a leading letter or a trailing space spoils the text. 99999999999 is refused because
    // it exceeds 2147483647, the largest signed 32-bit value.
    for (const Case c : {Case{"1639, 1532", true}, Case{"1639:1532", true}, Case{"1639 1532", true},
                         Case{"1639,   1532", true}, Case{"1639,,1532", false}, Case{"a1639,1532", false},
                         Case{"1639,1532 ", false}, Case{"99999999999,1", false}})
        EXPECT_EQ(LocationGoGump::ParsePoint(Utf::ToUtf16(c.text)).first, c.understood) << c.text;
    EXPECT_EQ(LocationGoGump::ParsePoint(u"1639, 1532").second, (Platform::Point{1639, 1532}));

    // Records each call of the dialog's callback, so an empty list proves that it was not called.
    std::vector<Platform::Point> went;
    auto dialog = LocationGoGump::Create(
        world.Get(), [&went](std::int32_t x, std::int32_t y) { went.push_back({x, y}); }, 800, 600);
    ui->Add(dialog);
    // The dialog is centred in the 800 by 600 passed to it: for a size of 250 by 150 that gives
    // (800 - 250) / 2 = 275 and (600 - 150) / 2 = 225.
    EXPECT_EQ((Platform::Point{dialog->X, dialog->Y}), (Platform::Point{275, 225}));
    dialog->TextBox->set_Text(u"1639, 1532");
    EXPECT_EQ(dialog->TextBox->get_Hue(), LocationGoGump::UnderstoodHue);
    dialog->TextBox->set_Text(u"  ");
    EXPECT_EQ(dialog->TextBox->get_Hue(), LocationGoGump::UnderstoodHue) << "a blank text changes nothing";
    dialog->TextBox->set_Text(u"x");
    EXPECT_EQ(dialog->TextBox->get_Hue(), LocationGoGump::NotUnderstoodHue);
    // "1639, 1532" was understood earlier, but the unreadable "x" dropped it. Enter therefore has
    // nothing to hand over, and the dialog stays open for another try.
    dialog->OnKeyboardReturn(0, u"");
    EXPECT_TRUE(went.empty()) << "the position was forgotten";
    EXPECT_FALSE(dialog->get_IsDisposed());
    // Here the text is understood and then emptied. OK uses the remembered position and not the
    // text in the box, so the callback still gets (1639, 1532), once.
    dialog->TextBox->set_Text(u"1639 1532");
    dialog->TextBox->set_Text(u"");
    dialog->OnButtonClick(LocationGoGump::OkButton);
    EXPECT_EQ(went, (std::vector<Platform::Point>{{1639, 1532}})) << "clearing kept the position";
    EXPECT_TRUE(dialog->get_IsDisposed());
}

TEST_F(WorldMapDialogsTest, TabsShareTheWidthAndReadOnlyRowsOnlyGoTo) {
    Files({Marker(u"Home", 1)}, {Marker(u"Keep", 2), Marker(u"Port", 3)});
    const auto window = Manager();
    const auto tabs = window->FindControls<NiceButton>();
    ASSERT_EQ(tabs.size(), 2u);
    // Two files give two tabs of 310, which share a width of 620.
    EXPECT_EQ(tabs[0]->Width, 310);
    EXPECT_TRUE(tabs[0]->get_IsSelected());
    ASSERT_EQ(Rows(*window).size(), 1u);
    EXPECT_EQ(Rows(*window)[0]->FindControls<Button>().size(), 3u) << "edit, remove and go-to in the user file";

    // A tab's button id is the index of its file in MarkerFiles, so 1 opens the second file.
    window->OnButtonClick(1);
    EXPECT_EQ(Names(*window), (std::vector<std::u16string>{u"Keep", u"Port"}));
    for (const auto& row : Rows(*window))
        EXPECT_EQ(row->FindControls<Button>().size(), 1u) << "only go-to";
    // The second row starts 25 pixels down the area.
    EXPECT_EQ(Rows(*window)[1]->RowY, 25);
}

TEST_F(WorldMapDialogsTest, SearchIgnoresLetterCaseAndRemovingAFilteredRowRemovesItsMarker) {
    // "Well" is placed between the matches on purpose: it makes a row's place in the filtered list
    // differ from its index in the file. The matches cover the end of a name, its beginning and
    // the whole of it.
    Files({Marker(u"North Gate", 1), Marker(u"Well", 2), Marker(u"GATEHOUSE", 3), Marker(u"gate", 4)});
    const auto window = Manager();
    window->Search->TextBox->set_Text(u"GaTe");
    window->OnButtonClick(MarkersManagerGump::SearchButton);
    EXPECT_EQ(Names(*window), (std::vector<std::u16string>{u"North Gate", u"GATEHOUSE", u"gate"}));
    const auto area = window->Area;
    // Enter runs the search as the button does. The text is still "GaTe", so the scroll area must
    // be the same object as before; a rebuild would have replaced it.
    window->OnKeyboardReturn(0, u"");
    EXPECT_EQ(window->Area, area) << "the same search does not rebuild";

    // Filtered row 1 is "GATEHOUSE", whose index in the file is 2. Removing by the filtered
    // position would take "Well" at index 1 instead, which the expected list below rules out.
    Rows(*window)[1]->OnButtonClick(Row::RemoveId);
    EXPECT_TRUE(window->Changed);
    std::vector<std::u16string> left;
    for (const WMapMarker& marker : tables.MarkerFiles->front().Markers)
        left.push_back(marker.Name);
    EXPECT_EQ(left, (std::vector<std::u16string>{u"North Gate", u"Well", u"gate"}));

    // Clearing drops the search text, so the rows are the three markers left, "Well" among them.
    window->OnButtonClick(MarkersManagerGump::ClearButton);
    EXPECT_EQ(Rows(*window).size(), 3u);
    // The search box holds at most 30 characters; the other ten are cut off.
    window->Search->TextBox->set_Text(std::u16string(40, u'a'));
    EXPECT_EQ(window->Search->TextBox->get_Text().size(), 30u);

    // The world map refills its file list in place (a reload): the open window finds no stale list.
    const auto row = Rows(*window)[0];
    // The row was taken before the list was emptied, so its index 0 now points into no file. Its
    // removal must do nothing, and the rebuild that follows must cope with having no files at all.
    tables.MarkerFiles->clear();
    row->OnButtonClick(Row::RemoveId);
    window->OnButtonClick(MarkersManagerGump::ClearButton);
    EXPECT_TRUE(Rows(*window).empty());
}

TEST_F(WorldMapDialogsTest, TheUserFileIsRewrittenOnlyAfterAChangeAndFromTheUserTab) {
    // The first name carries a comma and a line break, the two things that would split a field or
    // a line in the written file.
    Files({Marker(u"Home, sweet\r\nhome", 10), Marker(u"Mine", 20, u"blue")}, {Marker(u"Keep", 2)});
    Manager()->Dispose();
    EXPECT_EQ(FileText(tables.UserMarkersFile), "original\n") << "closing without edits writes nothing";

    const auto window = Manager();
    Rows(*window)[1]->OnButtonClick(Row::RemoveId);
    // The window is closed while the read-only file is showing. The write must still take the
    // user's markers and not those of the current tab, or "Keep" would end up in the user's file.
    window->OnButtonClick(1); // the other file's tab
    window->Dispose();
    // "Mine" is gone, and "Home, sweet\r\nhome" has lost its comma, carriage return and line feed,
    // which leaves "Home sweethome" as a single field.
    EXPECT_EQ(FileText(tables.UserMarkersFile), "10,100,0,Home sweethome,exit,red,4\n")
        << "the user file's markers, the name cleaned as the marker dialog cleans it";
    EXPECT_FALSE(std::filesystem::exists(tables.UserMarkersFile.string() + ".tmp"));
    // The cleaned name in memory shows that the list was read back from the file, since the marker
    // put there by the test still had its comma and line break.
    ASSERT_EQ(tables.MarkerFiles->front().Markers.size(), 1u) << "the world map read it again";
    EXPECT_EQ(tables.MarkerFiles->front().Markers[0].Name, u"Home sweethome");

    // A write that cannot happen leaves the old file whole.
    std::filesystem::create_directories(tables.UserMarkersFile.string() + ".tmp");
    // A directory now stands at the temporary file's path, so that file cannot be opened for
    // writing. The list passed is empty, so had the old file been touched first, its one line
    // would be lost.
    EXPECT_FALSE(MarkersManagerGump::WriteUserMarkers(tables.UserMarkersFile, {}));
    EXPECT_EQ(FileText(tables.UserMarkersFile), "10,100,0,Home sweethome,exit,red,4\n");
}

TEST_F(WorldMapDialogsTest, GoToMovesAnOpenMapAndEditingUpdatesTheRow) {
    Files({Marker(u"Home", 1510)});
    const auto window = Manager();
    Rows(*window)[0]->OnButtonClick(Row::GoToId); // no map: nothing
    auto map = WorldMapGump::Create(world.Get(), tables, nullptr, nullptr);
    ui->Add(map);
    Rows(*window)[0]->OnButtonClick(Row::GoToId);
    // The centre is the marker's own position, x 1510 and the helper's y of 100.
    EXPECT_EQ(map->Center, (Platform::Point{1510, 100}));
    EXPECT_TRUE(map->get_FreeView());

    Rows(*window)[0]->OnButtonClick(Row::EditId);
    const auto dialog = ui->GetGump<UserMarkersGump>();
    ASSERT_TRUE(dialog);
    WMapMarker edited = Marker(u"Cottage", 7, u"green");
    // The edit's result is handed straight to the row in place of the dialog's own OK, so the test
    // controls exactly which fields change.
    Rows(*window)[0]->OnEditEnd(edited);
    EXPECT_EQ(Rows(*window)[0]->NameLabel->get_Text(), u"Cottage");
    EXPECT_EQ(Rows(*window)[0]->XLabel->get_Text(), u"7");
    EXPECT_FALSE(Rows(*window)[0]->Icon) << "no icon before, none after an edit without one";
    EXPECT_TRUE(window->Changed);
    // The same edit again, now with a texture: the row has to create an icon where it had none.
    edited.IconTexture = std::make_shared<Platform::Texture2D>(Device(), 2, 2);
    Rows(*window)[0]->OnEditEnd(edited);
    const auto icon = Rows(*window)[0]->Icon;
    ASSERT_TRUE(icon);
    EXPECT_EQ(icon->Texture, edited.IconTexture) << "the new icon shows at once";
    // The icon sits 5 pixels above the top of its row.
    EXPECT_EQ(icon->Y, Rows(*window)[0]->RowY - 5);
    map->Dispose();
}

} // namespace
