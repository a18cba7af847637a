// gumps.xml: the open windows and their groups written and recreated, with the test window kinds,
// and a user-edited file whose bad parts are skipped.
#include <gtest/gtest.h>

#include <fstream>
#include <sstream>

#include "config/ProfileManager.h"
#include "game/Item.h"
#include "support/LogCapture.h"
#include "support/TestPaths.h"
#include "support/TestWorld.h"
#include "ui/GumpLayoutFile.h"
#include "ui/TestWindow.h"
#include "ui/UIManager.h"

using ControlTest::TestWindow;
using Control = Game::UI::Controls::Control;

namespace {

// Tests open windows in ui, save them, and read the file back into a second manager, so what is
// restored cannot be confused with what was open.
class GumpLayoutFileTest : public ::testing::Test {
protected:
    GumpLayoutFileTest() {
        const auto* info = ::testing::UnitTest::GetInstance()->current_test_info();
        // Each test gets a folder named after itself, so no test finds another's gumps.xml.
        // CharacterFolder is static, and the destructor clears it again.
        folder = TestSupport::ScratchDir(std::string("GumpLayoutFile-") + info->name());
        ProfileManager::CharacterFolder = folder;
        // 3: a lone window; 7 and 15: one-cell buttons; 16: a two-cell button; 21: a position only.
        for (const int kind : {3, 7, 15, 16}) {
            // A kind has a factory, a flag that lets it stand in a group, and a callback for a
            // bare position. The flag is false for kind 3, so it is dropped inside a group. Kind
            // 21 has no factory: its position goes to remembered and no window is made.
            kinds.Register(kind, {[kind](World&) {
                                      auto window = std::make_shared<TestWindow>();
                                      window->kind = kind;
                                      // One cell is 44 wide, so kind 16 fills two cells and
                                      // measures 88.
                                      window->across = kind == 16 ? 2 : 1;
                                      window->Width = 44 * window->across;
                                      return window;
                                  },
                                  kind != 3,
                                  {}});
        }
        kinds.Register(21, {{}, false, [this](Platform::Point p) { remembered = p; }});
    }
    ~GumpLayoutFileTest() override { ProfileManager::CharacterFolder.clear(); }

    // The note is derived from x, so "n300" identifies the window opened at 300 after it has been
    // written and read back.
    std::shared_ptr<TestWindow> Open(int kind, int x, int y, uint32_t serial = 0) {
        auto window = std::make_shared<TestWindow>(x, y);
        window->kind = kind;
        window->across = kind == 16 ? 2 : 1;
        window->Width = 44 * window->across;
        window->LocalSerial = serial;
        window->note = "n" + std::to_string(x);
        ui.Add(window, false);
        return window;
    }
    // Binary mode keeps the bytes as written, so the byte order mark and the line ends can be
    // compared exactly.
    std::string Text() const {
        std::ifstream in(folder / "gumps.xml", std::ios::binary);
        std::stringstream text;
        text << in.rdbuf();
        return text.str();
    }
    void WriteFile(const std::string& text) const {
        std::ofstream(folder / "gumps.xml", std::ios::binary) << text;
    }
    std::vector<std::shared_ptr<Control>> Read(UIManager& into) {
        return GumpLayoutFile::ReadGumps(into, world.Get(), kinds);
    }

    std::filesystem::path folder;
    TestSupport::TestWorld world;
    GumpKinds kinds;
    UIManager ui;
    // No test file uses (-1, -1) for the position-only kind, so this value shows that the callback
    // has not run.
    Platform::Point remembered{-1, -1};
};

} // namespace

TEST_F(GumpLayoutFileTest, GroupsAndWindowsRoundTripWithAWideButtonWrittenPerCell) {
    // The wide button covers 100 to 188, which is where the next button starts, so dropping one on
    // the other joins them into a single row of 2 + 1 = 3 cells.
    auto skill = Open(16, 100, 100);
    auto macro = Open(7, 188, 100);
    auto lone = Open(3, 300, 40, 77);
    Open(0, 1, 1);            // kind 0: never saved
    Open(3, 9, 9)->Dispose(); // disposed: never saved
    ui.get_AnchorManager().DropControl(macro, skill);
    ASSERT_NE(ui.get_AnchorManager().Get(macro.get()), nullptr);

    GumpLayoutFile::SaveGumps(ui, world.Get());
    const std::string text = Text();
    // Searching backwards from position 0 can match only at the very start, so this tests for a
    // prefix.
    EXPECT_EQ(
        text.rfind("\xEF\xBB\xBF<?xml version=\"1.0\" encoding=\"utf-8\" standalone=\"yes\"?>\n<gumps>\n", 0),
        0u)
        << text;
    EXPECT_NE(text.find("\t<anchored_group_gump matrix_w=\"3\" matrix_h=\"1\">\n"
                        "\t\t<gump type=\"16\" x=\"100\" y=\"100\" serial=\"0\" note=\"n100\" matrix_x=\"0\" "
                        "matrix_y=\"0\" />\n"
                        "\t\t<gump type=\"16\" x=\"100\" y=\"100\" serial=\"0\" note=\"n100\" matrix_x=\"1\" "
                        "matrix_y=\"0\" />\n"
                        "\t\t<gump type=\"7\" x=\"188\" y=\"100\" serial=\"0\" note=\"n188\" matrix_x=\"2\" "
                        "matrix_y=\"0\" />\n"
                        "\t</anchored_group_gump>\n"
                        "\t<gump type=\"3\" x=\"300\" y=\"40\" serial=\"77\" note=\"n300\" />\n</gumps>\n"),
              std::string::npos)
        << text;

    UIManager back;
    const auto windows = Read(back);
    // The file has four gump elements but gives three windows: the two cells of the wide button
    // come back as one window, found at both (0, 0) and (1, 0). The lone window is returned first,
    // although it was written after the group.
    ASSERT_EQ(windows.size(), 3u);
    auto first = std::dynamic_pointer_cast<TestWindow>(windows[0]);
    EXPECT_EQ(first->kind, 3);
    EXPECT_EQ(first->note, "n300");
    EXPECT_EQ((Platform::Point{first->X, first->Y}), (Platform::Point{300, 40}));
    // A restored window's place is also remembered under its serial.
    EXPECT_EQ(back.SavedPositions.at(77), (Platform::Point{300, 40}));
    const auto group = back.get_AnchorManager().Get(windows[1].get());
    ASSERT_NE(group, nullptr);
    EXPECT_EQ(back.get_AnchorManager().Get(windows[2].get()), group);
    EXPECT_EQ(group->At(0, 0), windows[1]);
    EXPECT_EQ(group->At(1, 0), windows[1]);
    EXPECT_EQ(group->At(2, 0), windows[2]);
}

TEST_F(GumpLayoutFileTest, OpenContainersAreWrittenParentsFirstAndOnlyUnderOpenParents) {
    Item& pack = world->GetOrCreateItem(0x40000001);
    Item& bag = world->GetOrCreateItem(0x40000002);
    Item& pouch = world->GetOrCreateItem(0x40000003);
    Item& closed = world->GetOrCreateItem(0x40000004);
    pack.Opened = bag.Opened = pouch.Opened = true;
    // Each link is made in both directions, through the child's Container and the parent's child
    // list.
    bag.Container = pack.Serial;
    closed.Container = pack.Serial;
    pouch.Container = closed.Serial;
    pack.PushToBack(&bag);
    pack.PushToBack(&closed);
    closed.PushToBack(&pouch);
    // The bag's window is opened before the one of the pack that holds it, so the order in the
    // file has to come from the containers and not from the order of opening.
    Open(2, 10, 10, bag.Serial);
    Open(2, 20, 20, pouch.Serial); // its parent's window is closed
    Open(2, 30, 30, pack.Serial);

    GumpLayoutFile::SaveGumps(ui, world.Get());
    const std::string text = Text();
    // Serials are written in decimal: 0x40000001 is 1073741825 for the pack, followed by
    // 1073741826 for the bag and 1073741827 for the pouch.
    const size_t packAt = text.find("serial=\"1073741825\"");
    const size_t bagAt = text.find("serial=\"1073741826\"");
    ASSERT_NE(packAt, std::string::npos) << text;
    ASSERT_NE(bagAt, std::string::npos) << text;
    EXPECT_LT(packAt, bagAt);
    EXPECT_EQ(text.find("serial=\"1073741827\""), std::string::npos) << text;
}

TEST_F(GumpLayoutFileTest, BadElementsOfAnEditedFileAreSkippedAndTheRestIsRestored) {
    // Numbers may carry spaces and a plus sign, so " +3 " is read as 3, and negative positions are
    // kept. A group needs a width, and both 0 and 65 are refused. In the group two cells wide,
    // column 2 and row -1 lie outside, and a wide button at column 1 would need column 2.
    WriteFile("<?xml version=\"1.0\"?><gumps>"
              "<gump type=\"13\" x=\"1\" y=\"1\" serial=\"0\"/>"
              "<gump type=\"abc\" x=\"1\" y=\"1\" serial=\"0\"/>"
              "<gump type=\"3\" x=\"1\"  serial=\"0\"/>"
              "<gump type=\"21\" x=\"300\" y=\"200\" serial=\"0\"/>"
              "<gump type=\" +3 \" x=\"-5\" y=\"6\" serial=\"0\" note=\"kept\"/>"
              "<gump type=\"3\" x=\"1\" y=\"1\" serial=\"0\" note=\"close\"/>"
              "<!-- a comment -->text"
              "<anchored_group_gump matrix_w=\"0\" matrix_h=\"1\"><gump type=\"7\" x=\"1\" y=\"1\" "
              "serial=\"0\" matrix_x=\"0\" matrix_y=\"0\"/></anchored_group_gump>"
              "<anchored_group_gump matrix_w=\"65\" matrix_h=\"1\"><gump type=\"7\" x=\"1\" y=\"1\" "
              "serial=\"0\" matrix_x=\"0\" matrix_y=\"0\"/></anchored_group_gump>"
              "<anchored_group_gump matrix_h=\"1\"><gump type=\"7\" x=\"1\" y=\"1\" serial=\"0\" "
              "matrix_x=\"0\" matrix_y=\"0\"/></anchored_group_gump>"
              "<anchored_group_gump matrix_w=\"2\" matrix_h=\"1\">"
              "<gump type=\"7\" x=\"1\" y=\"1\" serial=\"0\" matrix_x=\"2\" matrix_y=\"0\"/>"
              "<gump type=\"7\" x=\"1\" y=\"1\" serial=\"0\" matrix_x=\"0\" matrix_y=\"-1\"/>"
              "<gump type=\"16\" x=\"1\" y=\"1\" serial=\"0\" matrix_x=\"1\" matrix_y=\"0\"/>"
              "<gump type=\"3\" x=\"1\" y=\"1\" serial=\"0\" matrix_x=\"0\" matrix_y=\"0\"/>"
              "<gump type=\"15\" x=\"7\" y=\"8\" serial=\"0\" matrix_x=\"1\" matrix_y=\"0\"/>"
              "</anchored_group_gump></gumps>");
    TestSupport::LogCapture log;
    UIManager into;
    const auto windows = Read(into);
    // Only the window noted "kept" and the kind 15 button survive. A bad cell costs just that
    // cell, so the button is still placed at (1, 0) in its group.
    ASSERT_EQ(windows.size(), 2u);
    EXPECT_EQ(std::dynamic_pointer_cast<TestWindow>(windows[0])->note, "kept");
    EXPECT_EQ(windows[0]->X, -5);
    EXPECT_EQ(std::dynamic_pointer_cast<TestWindow>(windows[1])->kind, 15);
    EXPECT_EQ(into.get_AnchorManager().Get(windows[1].get())->At(1, 0), windows[1]);
    EXPECT_EQ(remembered, (Platform::Point{300, 200}));
    size_t errors = 0;
    // Only errors are counted. The unregistered type 13, the window noted "close" and the kind 3
    // window inside a group are also dropped, but without an error.
    for (const auto& line : log.Lines())
        errors += line.level == "Error";
    // "abc", the missing y, three bad groups, two cells outside the grid, the wide button past the edge.
    EXPECT_EQ(errors, 8u) << log.Text();
}

TEST_F(GumpLayoutFileTest, AFileThatDoesNotParseIsKeptAsideAndNothingIsRestored) {
    WriteFile("<gumps><gump type=\"3\"");
    TestSupport::LogCapture log;
    UIManager into;
    EXPECT_TRUE(Read(into).empty());
    // The broken file is renamed, not deleted, so a later save cannot overwrite what the user had
    // in it.
    EXPECT_FALSE(std::filesystem::exists(folder / "gumps.xml"));
    EXPECT_TRUE(std::filesystem::exists(folder / "gumps.xml.bad"));
    EXPECT_TRUE(log.Contains("gumps.xml"));

    // An empty root and, after the removal below, a missing file both restore nothing, just as the
    // broken one did.
    WriteFile("<?xml version=\"1.0\"?><gumps/>");
    EXPECT_TRUE(Read(into).empty());
    std::filesystem::remove(folder / "gumps.xml");
    EXPECT_TRUE(Read(into).empty());
}
