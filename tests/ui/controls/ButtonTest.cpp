// Buttons, check boxes, radio buttons and the hue grid.
#include <gtest/gtest.h>

#include "ControlArtFixture.h"
#include "ui/controls/Button.h"
#include "ui/controls/ColorPickerBox.h"
#include "ui/controls/ControlHue.h"
#include "ui/controls/RadioButton.h"

using namespace Game::UI::Controls;

namespace {

// Tests the clickable controls against three fake pictures, each in its own column of one page, so
// comparing a sprite's column with ColumnOf tells which picture was drawn. The normal picture is
// 20 by 10 but opaque in its top left 5 by 5 alone, which separates a pixel hit from a hit on the
// rectangle. No real mouse is involved: the tests set IsHovered, IsClicked and the manager's
// mouseOver and gameScene by hand, then call the mouse handlers.
class ButtonTest : public ControlTest::ControlArtFixture {
protected:
    void SetUp() override {
        ControlArtFixture::SetUp();
        Gump(Normal, 20, 10, Platform::Rectangle{0, 0, 5, 5});
        Gump(Pressed, 20, 10);
        Gump(Over, 20, 10);
    }
    static constexpr std::uint16_t Normal = 100, Pressed = 101, Over = 102;
};

TEST_F(ButtonTest, TheCaptionNeedsANormalHueAndTheHoverCaptionAHoverHue) {
    // The normal hue 0xFFFF means no caption at all, even though a hover hue of 0x22 is given.
    const Button none(1, Normal, Pressed, 0, u"OK", 0, true, 0xFFFF, 0x22);
    EXPECT_TRUE(none.Text.empty());
    EXPECT_EQ(none.Captions[0], nullptr);
    EXPECT_EQ(none.FontHue, 0);
    const Button plain(1, Normal, Pressed, 0, u"OK", 0, true, 0x35);
    EXPECT_EQ(plain.Text, u"OK");
    EXPECT_NE(plain.Captions[0], nullptr);
    EXPECT_EQ(plain.Captions[1], nullptr);
    EXPECT_EQ(plain.HoverHue, 0x35) << "the normal hue stands in";
    // No picture 7 was registered, so the cache returns an empty sprite and the button is already
    // disposed once constructed.
    const Button missing(1, 7, Pressed);
    EXPECT_TRUE(missing.get_IsDisposed());
}

TEST_F(ButtonTest, TheArtFollowsHoverAndPressAndAButtonWithoutPressedArtShowsItsHoverArt) {
    const auto full = std::make_shared<Button>(1, Normal, Pressed, Over);
    const auto noPressed = std::make_shared<Button>(1, Normal, 0, Over);
    // Gives the column of the first sprite drawn, or -1 when the button draws nothing, which
    // matches no picture.
    const auto shown = [&](Button& b) {
        const std::vector<ControlTest::Drawn> drawn = DrawControl(b, 0, 0);
        return drawn.empty() ? -1 : drawn[0].column;
    };
    EXPECT_EQ(shown(*full), ColumnOf(Normal));
    full->IsHovered = true;
    EXPECT_EQ(shown(*full), ColumnOf(Over));
    // IsHovered is still set, so this also shows that the pressed art wins over the hover art.
    full->IsClicked = true;
    EXPECT_EQ(shown(*full), ColumnOf(Pressed));
    // This button is not hovered: its pressed graphic is 0, and the hover art takes that place.
    noPressed->IsClicked = true;
    EXPECT_EQ(shown(*noPressed), ColumnOf(Over));
}

TEST_F(ButtonTest, AReleaseCountsOnlyOnTheButtonAndOutsideTheGameSceneOnlyWhileHovered) {
    const auto window = std::make_shared<ControlTest::RecordingWindow>();
    const auto button = std::make_shared<Button>(9, Normal, Pressed);
    // With the Activate action a counted click climbs to the parent window, which records the
    // button's id, 9.
    button->ButtonAction = Button::Activate;
    window->Add(button);
    // A press marks the button and a release clears the mark, whether or not the click counts.
    const auto click = [&] {
        button->InvokeMouseDown({1, 1}, MouseButtonType::Left);
        EXPECT_TRUE(button->IsClicked);
        button->InvokeMouseUp({1, 1}, MouseButtonType::Left);
        EXPECT_FALSE(button->IsClicked);
    };
    click(); // released elsewhere
    manager_->mouseOver = button;
    click(); // on it, not hovered
    EXPECT_TRUE(window->buttons.empty());
    // The test never sets IsHovered, so in the game scene having the mouse over the button is
    // enough.
    manager_->gameScene = true;
    click();
    EXPECT_EQ(window->buttons, std::vector<int>{9});
}

TEST_F(ButtonTest, OnlyOpaquePixelsOfTheNormalArtHitUnlessTheWholeRectangleCounts) {
    Button button(1, Normal, Pressed);
    // Column 4 lies inside the 5 wide opaque part; column 6 lies outside it but within the 20 wide
    // picture.
    EXPECT_TRUE(button.Contains(4, 4));
    EXPECT_FALSE(button.Contains(6, 4));
    button.ContainsByBounds = true;
    EXPECT_TRUE(button.Contains(6, 4));
}

TEST(ControlHueTest, HueVectorsPerKindOfArt) {
    struct Case {
        std::uint16_t hue;
        bool partial;
        Platform::Vector3 plain, gump, item;
    };
    // Each vector holds index, mode and alpha. Hue 34 gives index 33, one less. 0x8021 loses its
    // top bit, leaving 0x21, so its index is 0x20 and it takes the partial mode 2 without the
    // flag. Gump art adds 20 to modes 1 and 2, giving 21 and 22. 0x4005 keeps its whole value as
    // index with mode 7 for every kind, and 0x8000 has nothing left below its top bit, so it
    // counts as no hue.
    const Case cases[] = {
        {0, false, {0, 0, 1}, {0, 0, 1}, {0, 0, 1}},
        {0x8000, false, {0, 0, 1}, {0, 0, 1}, {0, 0, 1}},
        {34, false, {33, 1, 1}, {33, 21, 1}, {33, 1, 1}},
        {34, true, {33, 1, 1}, {33, 22, 1}, {33, 2, 1}},
        {0x8021, false, {0x20, 2, 1}, {0x20, 22, 1}, {0x20, 2, 1}},
        {0x4005, false, {0x4005, 7, 1}, {0x4005, 7, 1}, {0x4005, 7, 1}},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(ControlHue::Plain(c.hue, 1), c.plain) << c.hue;
        EXPECT_EQ(ControlHue::Gump(c.hue, c.partial, 1), c.gump) << c.hue;
        EXPECT_EQ(ControlHue::Item(c.hue, c.partial, 1), c.item) << c.hue;
    }
}

TEST_F(ButtonTest, ACheckBoxTogglesOnlyOnAReleaseOverIt) {
    const auto box = std::make_shared<Checkbox>(Normal, Pressed);
    int changes = 0;
    box->add_ValueChanged([&](Control*, std::monostate&) { ++changes; });
    // The mouse is not over the box yet, so this release is ignored, as is the right button one
    // after it.
    box->InvokeMouseUp({1, 1}, MouseButtonType::Left);
    manager_->mouseOver = box;
    box->InvokeMouseUp({1, 1}, MouseButtonType::Right);
    EXPECT_FALSE(box->get_IsChecked());
    box->InvokeMouseUp({1, 1}, MouseButtonType::Left);
    EXPECT_TRUE(box->get_IsChecked());
    // Setting the value it already has raises no event, so the count stays at 1.
    box->set_IsChecked(true);
    EXPECT_EQ(changes, 1);
    EXPECT_EQ(DrawControl(*box, 0, 0).at(0).column, ColumnOf(Pressed));
    EXPECT_TRUE(Checkbox(Normal, 7).get_IsDisposed());
}

TEST_F(ButtonTest, CheckingARadioButtonUnchecksItsGroupWithoutTheirEvents) {
    const auto window = std::make_shared<Control>();
    std::vector<std::shared_ptr<RadioButton>> radios;
    std::vector<int> events(4);
    for (int i = 0; i < 4; ++i) {
        radios.push_back(std::make_shared<RadioButton>(Normal, Pressed));
        radios[i]->Group = i < 3 ? 1 : 2;
        radios[i]->add_ValueChanged([&events, i](Control*, std::monostate&) { ++events[i]; });
        window->Add(radios[i]);
    }
    radios[0]->set_IsChecked(true);
    radios[3]->set_IsChecked(true);
    radios[1]->set_IsChecked(true);
    EXPECT_FALSE(radios[0]->get_IsChecked());
    EXPECT_TRUE(radios[1]->get_IsChecked());
    EXPECT_TRUE(radios[3]->get_IsChecked()) << "another group";
    // Radio 0 has one event from its own check and gets none when radio 1 unchecks it. Radio 2
    // never changed, and radio 3 sits in group 2.
    EXPECT_EQ(events, (std::vector<int>{1, 1, 0, 1}));
    const auto alone = std::make_shared<RadioButton>(Normal, Pressed);
    int aloneEvents = 0;
    alone->add_ValueChanged([&](Control*, std::monostate&) { ++aloneEvents; });
    alone->set_IsChecked(true);
    EXPECT_EQ(aloneEvents, 0) << "no parent";
}

TEST_F(ButtonTest, TheHueGridShowsItsGraduationAndSelectsAHueInItsOwnGraduation) {
    ColorPickerBox grid(nullptr, 0, 0, 2, 5, 10, 10);
    int raised = 0;
    grid.add_ColorSelectedIndex([&](Control*, std::monostate&) { ++raised; });
    // Two rows of five cells, stepping by 5. Graduation g starts at g + 2, so graduation 1 starts
    // at 3 and graduation 2 runs 4, 9, 14, which is why hue 14 moves the grid there.
    EXPECT_EQ(grid.Hues, (std::vector<std::uint16_t>{3, 8, 13, 18, 23, 28, 33, 38, 43, 48}));
    grid.SelectHue(13);
    EXPECT_EQ(grid.get_Graduation(), 1);
    EXPECT_EQ(grid.get_SelectedIndex(), 2);
    grid.SelectHue(14);
    EXPECT_EQ(grid.get_Graduation(), 2);
    EXPECT_EQ(grid.get_SelectedHue(), 14);
    grid.SelectHue(1); // graduation 4 holds 6, 11, ...: back to 2
    EXPECT_EQ(grid.get_Graduation(), 2);
    // Three SelectHue calls raise four events, so one call can raise more than one.
    EXPECT_EQ(raised, 4);
    // With cells of 10 by 10, the point (35, 12) is column 3 of row 1: 1 * 5 + 3 = 8.
    grid.SetSelectedIndex(35, 12);
    EXPECT_EQ(grid.get_SelectedIndex(), 8);
    // The ten cells end at index 9, so 10 is ignored and the selection stays.
    grid.set_SelectedIndex(10);
    EXPECT_EQ(grid.get_SelectedIndex(), 8);
    EXPECT_EQ(ColorPickerBox(nullptr, 0, 0, 0, 0, 10, 10).get_SelectedHue(), 0);
}

TEST_F(ButtonTest, CustomHuesFewerThanTheCellsLeaveTheRestWithoutHue) {
    ColorPickerBox grid(nullptr, 0, 0, 1, 4, 10, 10, std::vector<std::uint16_t>{5, 9});
    // Custom hues are stored one higher, 5 as 6 and 9 as 10; the two cells left over hold 0.
    EXPECT_EQ(grid.Hues, (std::vector<std::uint16_t>{6, 10, 0, 0}));
    const std::vector<ControlTest::Drawn> drawn = DrawControl(grid, 100, 50);
    ASSERT_EQ(drawn.size(), 5u) << "four cells and the marker";
    EXPECT_EQ(drawn[1].x, 110);
    // The stored 10 is drawn with index 9, which is the custom hue as it was passed in.
    EXPECT_EQ(drawn[1].hue, (Platform::Vector3{9, 1, 1}));
    // The marker is 2 wide and centred in the first 10 wide cell: 100 + (10 - 2) / 2 = 104, and 50
    // + 4 = 54 downwards.
    EXPECT_EQ(drawn[4].x, 104);
    EXPECT_EQ(drawn[4].y, 54);
    EXPECT_EQ(drawn[4].w, 2);
}

} // namespace
