// The small dialogs: the context menu (empty menus, the arrow entry, release without hover, the
// replacement colour's widening), the profile (the single send of an edited body, folding), the
// quest arrow (its art, anchoring, clamping into the view, blinking, clicks) and the question
// (keys, first answer only, one line of text).
#include <gtest/gtest.h>

#include "base/clilocs/ClilocLoader.h"
#include "base/data/EOFileManager.h"
#include "base/files/EOFilesOverrideMap.h"
#include "gumps/PopupMenuGump.h"
#include "gumps/ProfileGump.h"
#include "gumps/QuestArrowGump.h"
#include "gumps/QuestionGump.h"
#include "gumps/controls/ControlsFixture.h"
#include "render/Camera.h"
#include "support/GameDataWriter.h"
#include "support/TestFonts.h"
#include "support/TestPaths.h"
#include "support/TextDataWriter.h"
#include "ui/controls/Button.h"
#include "ui/controls/GumpPic.h"
#include "ui/controls/HitBox.h"
#include "ui/controls/Label.h"
#include "ui/controls/StbTextBox.h"

namespace {

using namespace Game::UI::Controls;

// Gives the dialogs a player standing in a world, a small table of menu texts and a record of
// outgoing packets. A test acts on a dialog directly through its handlers, then reads what was
// sent.
class DialogWindowsTest : public ControlsTest::ControlsFixture {
protected:
    // The base fixture must be set up first, since it provides the world used here. The player's
    // place, 100, 100, matters to the quest arrow test, whose first target is that same tile.
    void SetUp() override {
        ControlsFixture::SetUp();
        world.EnterWorld(100, 100);
        const auto dir = TestSupport::ScratchDir("dialog-clilocs");
        // Three entries have words and the last is deliberately empty, which gives the menu tests
        // an entry with nothing to draw.
        TestSupport::GameDataWriter::WriteFile(
            dir / "Cliloc.enu", TestSupport::TextDataWriter::ClilocFile(
                                    {{3000001, "Open"}, {3000002, "Buy"}, {3000003, "Sell"}, {3000004, ""}}));
        files = std::make_unique<EOFileManager>(0x07003200, dir, EOFilesOverrideMap(""));
        files->get_Clilocs()->Load("ENU");
        // Drops whatever was recorded during setup, so that the tests' counts start from zero.
        world.Sent().Take();
    }
    // The items keep the order given here. Each one starts with its text number and the index that
    // is sent back when it is chosen; the two are independent of its position.
    PopupMenuData Menu(std::vector<PopupMenuItem> items) {
        PopupMenuData data;
        data.Serial = 0x1234;
        data.Items = std::move(items);
        return data;
    }
    // Hands over the recorded packets and empties the record, so a second call returns only newer
    // ones. Keep the result in a variable when it is checked more than once.
    std::vector<std::vector<std::uint8_t>> Sent() { return world.Sent().Take(); }

    TestSupport::TestFonts fonts{"dialog-windows"};
    std::unique_ptr<EOFileManager> files;
};

TEST_F(DialogWindowsTest, AContextMenuShowsItsEntriesUpToTheArrowAndSendsTheOneUnderTheMouse) {
    const ClilocLoader* clilocs = files->get_Clilocs();
    // With no visible text, `Create` still returns an object, but one already disposed. Callers
    // have to test for that rather than for null.
    EXPECT_TRUE(PopupMenuGump::Create(world.Get(), Menu({{3000004, 1}}), clilocs)->get_IsDisposed())
        << "nothing to show";

    Gump(5606, 16, 16);
    Gump(5602, 16, 16);
    // The last field of the second entry, 0x02, is what makes it the arrow's entry.
    auto menu = PopupMenuGump::Create(
        world.Get(), Menu({{3000001, 1}, {3000002, 2, 0xFFFF, 0, 0x02}, {3000003, 3}}), clilocs);
    ASSERT_FALSE(menu->get_IsDisposed());
    const auto labels = menu->FindControls<Label>();
    ASSERT_EQ(labels.size(), 3u);
    const std::int32_t row = labels[0]->Height;
    // The first 20 is the frame, 10 px above and 10 below; then comes the single row before the
    // arrow, and the arrow adds another 20. With rows of 18 px that makes 58. All three labels
    // exist nonetheless, the later ones without counting towards the height.
    EXPECT_EQ(menu->Height, 20 + row + 20) << "from the arrow's entry on, nothing enlarges it but the arrow";
    EXPECT_EQ(menu->FindControls<Button>().size(), 1u);
    EXPECT_GT(labels[2]->Y + labels[2]->Height, menu->Height) << "entries after the arrow lie outside";

    ui->Add(menu);
    // The frame runs 10 px beside the entries' boxes on either side.
    for (const std::int32_t x : {5, menu->Width - 5}) {
        menu->OnMouseUp(x, labels[0]->Y + row / 2, MouseButtonType::Left);
        EXPECT_TRUE(Sent().empty()) << "a release beside the entries at x " << x << " chooses nothing";
        EXPECT_FALSE(menu->get_IsDisposed()) << "and leaves the menu open";
    }
    menu->OnMouseUp(labels[0]->X + 1, labels[0]->Y + row / 2, MouseButtonType::Left);
    auto sent = Sent();
    ASSERT_EQ(sent.size(), 1u);
    // The packet ends with the chosen entry's index. Looking at one byte is enough because the
    // indexes in these tests stay below 256.
    EXPECT_EQ(sent[0][sent[0].size() - 1], 1) << "the entry under the release, hovered or not";
    EXPECT_TRUE(menu->get_IsDisposed());

    // Index 7 on the first entry shows that the selection holds the entry's own index and not its
    // position, which would be 0 or 1.
    auto second = PopupMenuGump::Create(world.Get(), Menu({{3000001, 7}}), clilocs);
    MouseEventArgs enter{1, 1, MouseButtonType::None};
    second->FindControls<HitBox>()[0]->MouseEnter.Raise(second->FindControls<HitBox>()[0].get(), enter);
    EXPECT_EQ(second->get_Selected(), 7);

    // The result keeps 0xFF in the lowest byte, then red, green and blue in rising bytes, while
    // the 16-bit input has red at bit 10 and blue at bit 0. So 5 in the lowest bits becomes 41 in
    // the top byte.
    EXPECT_EQ(PopupMenuGump::StartColour(0), 0x000000FFu);
    EXPECT_EQ(PopupMenuGump::StartColour(1 << 10), (8u << 8) | 0xFF);
    EXPECT_EQ(PopupMenuGump::StartColour(5), (41u << 24) | 0xFF);
    EXPECT_EQ(PopupMenuGump::StartColour(0x7FFF), 0xFFFFFFFFu);
}

TEST_F(DialogWindowsTest, AContextMenuTallerThanItsRoomShowsTheEntriesThatFitAndTheWheelScrollsThem) {
    std::vector<PopupMenuItem> items;
    // The three texts repeat, so the labels can't be told apart by wording. Each entry's index is
    // its position plus one, which lets the packet at the end show which row was hit.
    for (std::uint16_t i = 0; i < 30; ++i)
        items.push_back({std::int32_t(3000001 + i % 3), std::uint16_t(i + 1)});
    auto menu = PopupMenuGump::Create(world.Get(), Menu(items), files->get_Clilocs());
    const std::int32_t full = menu->Height;
    // There is more room than needed here, so nothing may be hidden or cut.
    menu->FitHeight(full + 10);
    EXPECT_EQ(menu->Height, full) << "a menu that fits is left whole";
    EXPECT_EQ(menu->FindControls<Label>()[29]->IsVisible, true);

    // Only whole rows are shown: the frame takes 20 px and the rest is divided by the row height,
    // rounding down. Rows of 25 px would give 180 / 25 = 7 entries and a height of 195, not 200.
    menu->FitHeight(200);
    ASSERT_LE(menu->Height, 200);
    const auto labels = menu->FindControls<Label>();
    // Returns the positions of the visible labels and checks on the way that each lies inside the
    // frame. The labels were fetched once and are read anew on each call, so this relies on
    // scrolling to move and hide the same controls, not to rebuild them.
    const auto shownAt = [&] {
        std::vector<std::int32_t> shown;
        for (std::size_t i = 0; i < labels.size(); ++i)
            if (labels[i]->IsVisible) {
                EXPECT_GE(labels[i]->Y, 10) << "entry " << i << " inside the frame";
                EXPECT_LE(labels[i]->Y + labels[i]->Height, menu->Height - 10) << "entry " << i;
                shown.push_back(std::int32_t(i));
            }
        return shown;
    };
    const std::vector<std::int32_t> first = shownAt();
    ASSERT_GT(first.size(), 1u);
    EXPECT_EQ(first.front(), 0);
    EXPECT_EQ(menu->Height, 20 + std::int32_t(first.size()) * labels[0]->Height) << "as many as fit";

    ui->Add(menu);
    // Forty notches are more than the thirty entries could need, so the surplus ones must have no
    // effect.
    for (int i = 0; i < 40; ++i)
        menu->InvokeMouseWheel(MouseEventType::WheelScrollDown);
    const std::vector<std::int32_t> last = shownAt();
    EXPECT_EQ(last.back(), 29) << "the wheel reaches the last entry and stops there";
    EXPECT_EQ(last.size(), first.size());
    // One notch moves the list by exactly one entry, so the last visible position goes from 29 to
    // 28.
    menu->InvokeMouseWheel(MouseEventType::WheelScrollUp);
    EXPECT_EQ(shownAt().back(), 28);

    // A release on the top row chooses the entry shown there, not the one scrolled away.
    const std::int32_t topEntry = shownAt().front();
    const Label& top = *labels[std::size_t(topEntry)];
    menu->OnMouseUp(top.X + 1, top.Y + top.Height / 2, MouseButtonType::Left);
    const auto sent = Sent();
    ASSERT_EQ(sent.size(), 1u);
    EXPECT_EQ(sent[0][sent[0].size() - 1], topEntry + 1);
}

TEST_F(DialogWindowsTest, TheMenusStartColourWidensEachChannelByTheRoundedDownTable) {
    // (5-bit value, 8-bit value): 3 and 30 are where rounding to nearest would give 25 and 247.
    const std::pair<std::uint32_t, std::uint32_t> table[] = {
        {0, 0}, {1, 8}, {2, 16}, {3, 24}, {4, 32}, {5, 41}, {16, 131}, {29, 238}, {30, 246}, {31, 255}};
    for (const auto& [five, eight] : table) {
        SCOPED_TRACE(five);
        // The other two channels stay zero in each check, so a channel landing in the wrong byte
        // is noticed. Shifts bind tighter than `|`, so 0xFF is added after the shift.
        EXPECT_EQ(PopupMenuGump::StartColour(std::uint16_t(five << 10)), eight << 8 | 0xFF) << "red";
        EXPECT_EQ(PopupMenuGump::StartColour(std::uint16_t(five << 5)), eight << 16 | 0xFF) << "green";
        EXPECT_EQ(PopupMenuGump::StartColour(std::uint16_t(five)), eight << 24 | 0xFF) << "blue";
    }
    // Here all channels are set at once to different values, red 3, green 30 and blue 1, to show
    // that they don't spill into each other.
    EXPECT_EQ(PopupMenuGump::StartColour(0x8000 | 3 << 10 | 30 << 5 | 1),
              24u << 8 | 246u << 16 | 8u << 24 | 0xFF)
        << "bit 15 is ignored";
}

TEST_F(DialogWindowsTest, AProfileSendsAnEditedBodyOnceOnCloseAndFoldsToItsPicture) {
    auto same = ProfileGump::Create(world.Get(), 0x100, u"Ardan", u"since today", u"I fish.", true);
    // Closing is what triggers the send, and only if the body differs from the text it was created
    // with.
    same->Dispose();
    EXPECT_TRUE(Sent().empty()) << "unchanged";

    auto edited = ProfileGump::Create(world.Get(), 0x100, u"Ardan", u"since today", u"I fish.", true);
    ui->Add(edited);
    edited->get_Body()->SetText(u"I fish and hunt.");
    // Folding swaps the picture, moves it to the left edge and hides the other children; the
    // edited text has to survive this for the later send.
    edited->set_IsMinimized(true);
    EXPECT_EQ(edited->get_Picture()->get_Graphic(), 2516);
    EXPECT_EQ(edited->get_Picture()->X, 0);
    for (const auto& child : edited->get_Children())
        EXPECT_EQ(child->IsVisible, child == edited->get_Picture()) << "only the picture shows";
    MouseDoubleClickEventArgs twice{1, 1, MouseButtonType::Left};
    // A double click on the picture is the way back from the folded state, so the event is raised
    // on the control itself.
    edited->get_Picture()->MouseDoubleClick.Raise(edited->get_Picture().get(), twice);
    EXPECT_FALSE(edited->get_IsMinimized());
    EXPECT_EQ(edited->get_Picture()->get_Graphic(), 2093);
    EXPECT_TRUE(Sent().empty()) << "nothing before the close";
    edited->Dispose();
    // The second call must not send again, which is why exactly one packet is expected.
    edited->Dispose();
    const auto sent = Sent();
    ASSERT_EQ(sent.size(), 1u);
    EXPECT_EQ(sent[0][0], 0xB8);
}

TEST_F(DialogWindowsTest, TheQuestArrowPointsFromTheViewsEdgeBlinksAndReportsClicks) {
    Camera camera{0.5f, 2.5f, 0.1f};
    camera.Bounds = {0, 0, 640, 480};
    ProfileManager::Current = std::make_shared<Profile>();
    auto arrow = std::make_shared<QuestArrowGump>(world.Get(), 0, 100, 100, [&camera] { return &camera; });
    ui->Add(arrow);
    // The clock is set by hand, so the blink can be tested without waiting.
    world.Services().now = 5000;
    arrow->Update();
    ASSERT_TRUE(arrow->get_Arrow());
    EXPECT_EQ(arrow->get_Arrow()->get_Graphic(), 4501) << "the target under the player: direction 0";
    EXPECT_EQ(arrow->get_Arrow()->Hue, 0);

    // A target 300 tiles away falls far outside the 640 by 480 view, so the arrow has to be pulled
    // back to its edge. Its size counts too: the right and bottom sides must fit, not just the
    // corner.
    arrow->TargetX = 400;
    arrow->TargetY = 100;
    arrow->Update();
    EXPECT_GE(arrow->X, 0);
    EXPECT_LE(arrow->X + arrow->Width, 640) << "kept inside the view";
    EXPECT_LE(arrow->Y + arrow->Height, 480);
    // This is 1001 ms after the first update, just past one second, and the hue changes from 0 to
    // the blinking one. The update in between, still at 5000, must not have changed it.
    world.Services().now = 6001;
    arrow->Update();
    EXPECT_EQ(arrow->get_Arrow()->Hue, QuestArrowGump::BlinkHue);

    // Both buttons send a packet, and its last byte tells them apart: 0 for left, 1 for right.
    arrow->OnMouseUp(1, 1, MouseButtonType::Left);
    arrow->OnMouseUp(1, 1, MouseButtonType::Right);
    const auto sent = Sent();
    ASSERT_EQ(sent.size(), 2u);
    EXPECT_EQ(sent[0].back(), 0);
    EXPECT_EQ(sent[1].back(), 1);

    // The expected corner for each direction, for a picture of 20 by 10 and a target at 0, 0, so
    // the results are plain offsets. They are built from whole and half sizes: direction 1 moves a
    // full width left and half a height up, giving -20, -5.
    const struct {
        std::int32_t d, x, y;
    } anchors[] = {{0, -20, 0}, {1, -20, -5}, {2, -20, -10}, {3, -10, -10},
                   {4, 0, -10}, {5, 10, -5},  {6, 0, 0},     {7, -10, 5}};
    for (const auto& a : anchors) {
        const Platform::Point at = QuestArrowGump::Anchor(a.d, 0, 0, 20, 10);
        EXPECT_EQ(at.x, a.x) << a.d;
        EXPECT_EQ(at.y, a.y) << a.d;
    }
}

TEST_F(DialogWindowsTest, AQuestionTakesOnlyItsFirstAnswerAndShowsOneLine) {
    std::vector<bool> answers;
    // The carriage return and line feed together become a single space, not two.
    auto question = QuestionGump::Create(
        world.Get(), u"Attack\r\nhim?", [&](bool yes) { answers.push_back(yes); }, 800, 600);
    EXPECT_EQ(question->get_Label()->get_Text(), u"Attack him?");
    // Centred in the given width: a dialog of 340 px would start at (800 - 340) / 2 = 230.
    EXPECT_EQ(question->X, (800 - question->Width) / 2);
    EXPECT_GE(question->Width, 340);
    ui->Add(question);
    // Enter answers yes and closes the window. The Cancel click that follows reaches a window
    // already answered, so it must not add a no.
    question->OnKeyDown(13, 0);
    question->OnButtonClick(QuestionGump::CancelButton);
    EXPECT_EQ(answers, (std::vector<bool>{true}));
    EXPECT_TRUE(question->get_IsDisposed());

    auto escape = QuestionGump::Create(
        world.Get(), u"Quit?", [&](bool yes) { answers.push_back(yes); }, 800, 600);
    // Escape answers no. Neither this window nor the next is added to the interface, so the key
    // handling can't depend on that.
    escape->OnKeyDown(27, 0);
    auto keypad = QuestionGump::Create(
        world.Get(), u"Quit?", [&](bool yes) { answers.push_back(yes); }, 800, 600);
    keypad->OnKeyDown(QuestionGump::KeypadEnter, 0);
    // The list still holds the first window's answer, so the three entries are Enter, Escape and
    // the keypad's Enter.
    EXPECT_EQ(answers, (std::vector<bool>{true, false, true}));
}

} // namespace
