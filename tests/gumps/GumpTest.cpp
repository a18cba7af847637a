// The window base: kinds and their saved form, rebuilds on request, the reply of a server window,
// right-click close, the drag clamp and pulling a window back on screen.
#include <gtest/gtest.h>

#include <sstream>

#include "game/Item.h"
#include "game/ProfileListFile.h"
#include "gumps/GumpTestSupport.h"
#include "support/TestPaths.h"
#include "ui/GumpKinds.h"
#include "ui/GumpLayoutFile.h"

using namespace GumpFixtures;

namespace {

// A saved kind with one flag of its own; it notes what Restore saw.
class JournalLike : public Gump {
public:
    using Gump::Gump;
    bool minimized = false;
    // Counts the rebuilds, to show that one request leads to one rebuild.
    int contentsBuilt = 0;
    int pageChanges = 0;
    // The serial and position the window had when Restore ran, as text; it shows what the reader
    // sets before that call and what it sets after.
    std::string seenAtRestore;

    GumpType get_GumpType() const override { return GumpType::Journal; }
    // The base goes first so that the common attributes lead; the saved text is compared as a
    // whole, so the order matters.
    void Save(pugi::xml_node& element) const override {
        Gump::Save(element);
        WriteBool(element, "isminimized", minimized);
    }
    // Reads only the window's own flag. Position and serial are left to the reader, and are noted
    // here to catch the order in which it works.
    void Restore(const pugi::xml_node& element) override {
        minimized = ProfileListFile::ReadBool(element, "isminimized");
        seenAtRestore = std::to_string(LocalSerial) + " at " + std::to_string(X) + "," + std::to_string(Y);
    }
    void UpdateContents() override { ++contentsBuilt; }
    // Counts first and then lets the base do its part, so page changes behave as in a plain
    // window.
    void OnPageChanged() override {
        ++pageChanges;
        Gump::OnPageChanged();
    }
};

class GumpTest : public WindowsFixture {
protected:
    // A server window: serial 0x40000010, server id 0xABC, movable.
    std::shared_ptr<Gump> ServerWindow() {
        // The serial and the server id differ on purpose: a reply carries both, while the
        // remembered position is filed under the server id alone.
        auto window = std::make_shared<Gump>(world, 0x40000010, 0xABC);
        window->FromServerLayout = true;
        window->CanMove = true;
        // Keeps the size at the 100 x 100 set below; with no children to measure, the hit tests
        // and the drag clamp depend on it.
        window->WantsUpdateSize = false;
        window->X = 30;
        window->Y = 40;
        window->Width = 100;
        window->Height = 100;
        ui->Add(window);
        return window;
    }
};

} // namespace

TEST_F(GumpTest, KindNumbersAreTheFileContract) {
    // These numbers end up in the type attribute of saved windows, so changing one would make
    // existing files name another kind. The gaps at 13, 14 and 17 belong to the numbering and must
    // not be closed up.
    const std::pair<GumpType, int> kinds[] = {
        {GumpType::None, 0},
        {GumpType::Buff, 1},
        {GumpType::Container, 2},
        {GumpType::CounterBar, 3},
        {GumpType::HealthBar, 4},
        {GumpType::InfoBar, 5},
        {GumpType::Journal, 6},
        {GumpType::MacroButton, 7},
        {GumpType::MiniMap, 8},
        {GumpType::PaperDoll, 9},
        {GumpType::VesmarSkills, 10},
        {GumpType::Spellbook, 11},
        {GumpType::Status, 12},
        {GumpType::UseSpellButton, 15},
        {GumpType::SkillButton, 16},
        {GumpType::WorldMap, 18},
        {GumpType::Debug, 19},
        {GumpType::NetworkStats, 20},
        {GumpType::NameOverHeadHandler, 21},
    };
    for (const auto& [kind, number] : kinds)
        EXPECT_EQ(static_cast<int>(kind), number);
    EXPECT_EQ(Gump(world).get_GumpType(), GumpType::None);
}

TEST_F(GumpTest, SaveWritesTheCommonAttributesThenTheKindsOwn) {
    // A serial with its top bit set has to be written unsigned: 0xFFFFFFF0 is 4294967280, where a
    // signed number would give -16. The negative x below must keep its sign.
    JournalLike window(world, 0xFFFFFFF0);
    window.X = -5;
    window.Y = 7;
    window.minimized = true;
    pugi::xml_document document;
    pugi::xml_node element = document.append_child("gump");
    window.Save(element);
    std::ostringstream text;
    // Raw format leaves out line breaks and indentation, so the comparison covers attribute order
    // and the capitalised True as well.
    element.print(text, "", pugi::format_raw);
    EXPECT_EQ(text.str(), R"(<gump type="6" x="-5" y="7" serial="4294967280" isminimized="True"/>)");
}

TEST_F(GumpTest, GumpsXmlRoundTripRestoresBeforePlacingAndSkipsKindZero) {
    ProfileManager::CharacterFolder = TestSupport::ScratchDir("Gump-RoundTrip");
    auto journal = std::make_shared<JournalLike>(world, 0x1234);
    journal->X = 120;
    journal->Y = 80;
    ui->Add(journal);
    ui->Add(std::make_shared<Gump>(world, 0x99)); // a plain window is never written
    GumpLayoutFile::SaveGumps(*ui, world);

    GumpKinds kinds;
    // The factory makes the window without a serial, so the one seen later can only have come from
    // the file.
    kinds.Register(6, {[](World& w) { return std::make_shared<JournalLike>(w); }, false, {}});
    // A second manager, so neither the windows nor the positions can be left over from the one
    // that saved.
    UIManager fresh;
    const auto windows = GumpLayoutFile::ReadGumps(fresh, world, kinds);
    // Cleared before the first assertion, which could end the test early and leave the folder set
    // for the tests that follow.
    ProfileManager::CharacterFolder.clear();

    ASSERT_EQ(windows.size(), 1u);
    const auto restored = std::dynamic_pointer_cast<JournalLike>(windows[0]);
    ASSERT_NE(restored, nullptr);
    // 0x1234 is 4660: the serial is known when Restore runs, but the position is still 0,0 and
    // becomes 120,80 only afterwards.
    EXPECT_EQ(restored->seenAtRestore, "4660 at 0,0");
    EXPECT_FALSE(restored->minimized);
    EXPECT_EQ((Platform::Point{restored->X, restored->Y}), (Platform::Point{120, 80}));
    // Reading also files the position under the window's serial.
    EXPECT_EQ(fresh.SavedPositions.at(0x1234), (Platform::Point{120, 80}));
}

TEST_F(GumpTest, StaleContentsRebuildOnceAndTheFirstUpdateOpensPageOne) {
    auto window = std::make_shared<JournalLike>(world);
    window->ContentsStale = true;
    window->Update();
    // The second frame finds ContentsStale cleared and the page already open, so both counters
    // must stay at one.
    window->Update();
    EXPECT_EQ(window->contentsBuilt, 1);
    EXPECT_FALSE(window->ContentsStale);
    EXPECT_EQ(window->ActivePage, 1);
    EXPECT_EQ(window->pageChanges, 1);
    // An explicit change goes through the same OnPageChanged as the first frame's opening of page
    // one.
    window->ChangePage(3);
    EXPECT_EQ(window->ActivePage, 3);
    EXPECT_EQ(window->pageChanges, 2);
}

TEST_F(GumpTest, AServerReplyCarriesTheDirectChildrenOnly) {
    auto window = ServerWindow();
    window->Add(std::make_shared<CheckBox>(3, true));
    window->Add(std::make_shared<CheckBox>(4, false));
    // The serial is wider than the 16 bits a text entry's number has in the reply, so 0x12345 goes
    // out as 23 45.
    window->Add(std::make_shared<TextBox>(0x12345, u"Hi"));
    window->Add(std::make_shared<CheckBox>(9, true));
    // The box and the text inside this area must be missing from the reply, although one is
    // checked and the other filled.
    auto area = std::make_shared<Control>();
    area->Add(std::make_shared<TextBox>(7, u"inner"));
    area->Add(std::make_shared<CheckBox>(8, true));
    window->Add(area);

    window->OnButtonClick(5);
    // Read in order: id B1, length 0x27 (39 bytes), serial, server id, button 5, two switches (3
    // and 9), then one text: its number, a length of 2 characters, and "Hi" at two bytes each. The
    // unchecked box 4 is left out.
    EXPECT_EQ(Sent(), std::vector<std::string>{"B1 00 27 40 00 00 10 00 00 0A BC 00 00 00 05"
                                               " 00 00 00 02 00 00 00 03 00 00 00 09"
                                               " 00 00 00 01 23 45 00 02 00 48 00 69"});
    // Answering closes the window too, and since it is movable its position is kept for the next
    // one with the same server id.
    EXPECT_TRUE(window->get_IsDisposed());
    EXPECT_EQ(ui->SavedPositions.at(0xABC), (Platform::Point{30, 40}));
}

TEST_F(GumpTest, AFixedServerWindowForgetsItsPositionAndNoReplyGoesWithoutASerial) {
    auto fixed = ServerWindow();
    fixed->CanMove = false;
    // An older remembered position, which the reply of a window that cannot move has to erase.
    ui->SavedPositions[0xABC] = {1, 1};
    fixed->OnButtonClick(2);
    // Sent empties the capture, so the check further down covers only the two later clicks.
    EXPECT_EQ(Sent().size(), 1u);
    EXPECT_FALSE(ui->SavedPositions.contains(0xABC));

    // Disposed already, or no local serial: nothing is sent.
    fixed->OnButtonClick(2);
    auto client = std::make_shared<Gump>(world);
    client->OnButtonClick(2);
    EXPECT_TRUE(Sent().empty());
    // Without a serial there is no one to answer, and the click does not close the window either.
    EXPECT_FALSE(client->get_IsDisposed());
}

TEST_F(GumpTest, ARightClickAnswersButtonZeroOnlyWhenTheWindowAllowsIt) {
    for (const bool allowed : {true, false}) {
        auto window = ServerWindow();
        window->CanCloseWithRightClick = allowed;
        // The point lies inside the window, which covers 30 to 130 across and 40 to 140 down.
        Press(50, 50, MouseButtonType::Right);
        Release(MouseButtonType::Right);
        const std::vector<std::string> sent = Sent();
        if (allowed) {
            ASSERT_EQ(sent.size(), 1u);
            // Button 0 with no switches and no texts: 23 bytes, or 0x17, the shortest form of the
            // reply.
            EXPECT_EQ(sent[0], "B1 00 17 40 00 00 10 00 00 0A BC 00 00 00 00 00 00 00 00 00 00 00 00");
        } else {
            EXPECT_TRUE(sent.empty());
        }
        EXPECT_EQ(window->get_IsDisposed(), allowed);
        window->Dispose();
        ui->Update();
    }
}

TEST_F(GumpTest, ADragEndKeepsAQuarterOfTheWindowInTheClientArea) {
    struct Case {
        int x, y, w, h, wantX, wantY;
    };
    // In an area of 800 x 600, a width of 200 has to keep 50 in view, so x runs from -150 to 750.
    // A height of 101 keeps 101 / 4 = 25, so y runs from -76 to 575. A width of 7 keeps 1, hence
    // -6. Values already on a limit must not move.
    const Case cases[] = {
        {-1000, 10, 200, 100, -150, 10}, // three quarters may leave
        {-150, 10, 200, 100, -150, 10},  {-151, 10, 200, 100, -150, 10}, {790, 10, 200, 100, 750, 10},
        {750, 10, 200, 100, 750, 10},    {10, 2000, 200, 101, 10, 575},  {10, -500, 200, 101, 10, -76},
        {-10, 0, 7, 7, -6, 0}, // the quarter drops its remainder
    };
    for (const Case& c : cases) {
        Gump window(world);
        window.X = c.x;
        window.Y = c.y;
        window.Width = c.w;
        window.Height = c.h;
        // The window was never added to the manager; the clamp needs only its own numbers and the
        // current manager's client area.
        window.OnDragEnd(0, 0);
        EXPECT_EQ((Platform::Point{window.X, window.Y}), (Platform::Point{c.wantX, c.wantY}))
            << c.x << "," << c.y;
    }
}

TEST_F(GumpTest, ADraggedServerWindowRemembersWhereItWasLeft) {
    auto window = ServerWindow();
    // Moves by 1000 and 10: x would be 1030 but stops at 800 - 25 = 775, and y goes from 40 to 50.
    // The position remembered is the one after the clamp.
    Drag(50, 50, 1050, 60);
    EXPECT_EQ(window->X, 775);
    EXPECT_EQ(ui->SavedPositions.at(0xABC), (Platform::Point{775, 50}));

    // The same window, no longer from the server: it still drags, from 775 to 675, but nothing is
    // remembered.
    window->FromServerLayout = false;
    ui->SavedPositions.clear();
    Drag(800, 60, 700, 60);
    EXPECT_EQ(window->X, 675);
    EXPECT_TRUE(ui->SavedPositions.empty());
}

TEST_F(GumpTest, AWindowThatMayNotMoveButIsLargerThanTheAreaHasEveryControlInReach) {
    client = {0, 0, 640, 480};
    // A 700 x 300 server dialog at (0, 40) with its picture and a button in its last columns.
    auto window = std::make_shared<Gump>(world, 0x40000010, 0xABC);
    window->FromServerLayout = true;
    window->CanMove = false;
    window->WantsUpdateSize = false;
    window->set_OwnPlace({0, 40});
    window->Width = 700;
    window->Height = 300;
    auto picture = std::make_shared<Control>();
    picture->CanMove = true;
    picture->Width = 700;
    picture->Height = 300;
    window->Add(picture);
    auto button = std::make_shared<Control>();
    // On screen the button covers 650 to 689, wholly past the area's right edge at 640, so it
    // cannot be reached until the window shifts.
    button->set_OwnPlace({650, 10});
    button->Width = 40;
    button->Height = 20;
    window->Add(button);
    ui->Add(window);
    ui->Update();
    ASSERT_EQ((Platform::Point{window->X, window->Y}), (Platform::Point{0, 40}));
    EXPECT_NE(ui->GetMouseOverControl({639, 50}), button) << "the button starts past the right edge";

    // Too wide: it follows a drag, no further than its right edge reaches the area's.
    Press(300, 200);
    // A small step starts the drag before the long one. The pointer then travels 200 to the left,
    // but the window stops at 640 - 700 = -60.
    DragTo(301, 200);
    DragTo(100, 200);
    Release();
    ui->Update();
    EXPECT_EQ((Platform::Point{window->X, window->Y}), (Platform::Point{-60, 40}));
    // Shifted by 60, the button covers 590 to 629 across and 50 to 69 down; these are its
    // outermost pixels.
    const std::vector<Platform::Point> corners{{590, 50}, {629, 50}, {590, 69}, {629, 69}};
    for (const Platform::Point corner : corners)
        EXPECT_EQ(ui->GetMouseOverControl(corner), button) << corner.x << "," << corner.y;
    EXPECT_EQ(window->get_OwnPlace(), (Platform::Point{0, 40})) << "the drag did not choose its place";
    // This drag only brings hidden parts into view, so it is not remembered, unlike that of a
    // movable server window.
    EXPECT_EQ(ui->SavedPositions.count(0xABC), 0u);

    // Once the area lets it fit it goes back to its place and no longer moves.
    client = {0, 0, 800, 600};
    ui->Update();
    EXPECT_EQ((Platform::Point{window->X, window->Y}), (Platform::Point{0, 40}));
    EXPECT_EQ(ui->GetMouseOverControl({660, 60}), button);
    // The same drag as before, now without effect: the window fits again, and CanMove is false.
    Press(300, 200);
    DragTo(301, 200);
    DragTo(100, 200);
    Release();
    ui->Update();
    EXPECT_EQ((Platform::Point{window->X, window->Y}), (Platform::Point{0, 40}));
}

TEST_F(GumpTest, KeepInViewKeepsTheAskedPartOfAWindowInTheArea) {
    struct Case {
        Platform::Rectangle place;
        Platform::Point keep, want;
    };
    // When the window fits, x may run from keep - width to area width - keep, and y likewise. With
    // keep {1, 1} and a width of 200 that is -199 to 799. When the kept part is larger than the
    // area the limits swap: 1000 in 800 leaves -200 to 0.
    const Case cases[] = {
        // The whole window, as at opening and at a resize.
        {{-50, 10, 200, 100}, {200, 100}, {0, 10}},
        {{700, 550, 200, 100}, {200, 100}, {600, 500}},
        {{10, -20, 200, 100}, {200, 100}, {10, 0}},
        {{300, 200, 200, 100}, {200, 100}, {300, 200}},
        // One pixel: only a window wholly outside comes back, to the edge.
        {{-200, 10, 200, 100}, {1, 1}, {-199, 10}},
        {{-199, 10, 200, 100}, {1, 1}, {-199, 10}},
        {{5000, -5000, 200, 100}, {1, 1}, {799, -99}},
        // A quarter, as at a drag's end.
        {{-190, 10, 200, 100}, {50, 25}, {-150, 10}},
        {{10, 590, 200, 100}, {50, 25}, {10, 575}},
        // Larger than the area: anywhere that still covers the whole area.
        {{100, 0, 1000, 100}, {1000, 100}, {0, 0}},
        {{-300, 0, 1000, 100}, {1000, 100}, {-200, 0}},
        {{-100, 0, 1000, 100}, {1000, 100}, {-100, 0}},
        {{0, 100, 200, 700}, {200, 700}, {0, 0}},
        {{0, -300, 200, 700}, {200, 700}, {0, -100}},
    };
    // The second area starts at {100, 50} yet the same results are expected, so places count from
    // the area's corner and not from the window's.
    for (const Platform::Rectangle area :
         {Platform::Rectangle{0, 0, 800, 600}, Platform::Rectangle{100, 50, 800, 600}}) {
        client = area;
        for (const Case& c : cases)
            EXPECT_EQ(ui->KeepInView(c.place, c.keep, true), c.want)
                << c.place.x << "," << c.place.y << " keep " << c.keep.x << " origin " << area.x;
    }
}

TEST_F(GumpTest, DisposeClearsTheOpenedFlagOfTheItemShown) {
    Item& bag = world.GetOrCreateItem(0x40000005);
    bag.Opened = true;
    auto window = std::make_shared<Gump>(world, 0x40000005);
    // The window is found by the bag's serial, the only link between the two.
    window->Dispose();
    EXPECT_FALSE(bag.Opened);
    // A window opened since for the item keeps its flag through a second disposal of the old one.
    bag.Opened = true;
    // Only the first disposal may touch the flag; otherwise closing an old window twice would mark
    // a newer one's item as closed.
    window->Dispose();
    EXPECT_TRUE(bag.Opened);
}

TEST_F(GumpTest, AHiddenWindowQueuesNothing) {
    CountingLists lists;
    Gump window(world);
    window.IsVisible = false;
    float depth = 0;
    EXPECT_FALSE(window.AddToRenderLists(lists, 0, 0, depth));
    window.IsVisible = true;
    // An empty visible window reports true, so the false above comes from IsVisible alone.
    EXPECT_TRUE(window.AddToRenderLists(lists, 0, 0, depth));
}
