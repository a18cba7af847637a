// The server's menus: the item strip's range, drawing and hits, scrolling by slider and arrow areas,
// the item reply and the cancel; the text menu's layout steps and its two replies.
#include "gumps/MenuGump.h"

#include <gtest/gtest.h>

#include "gumps/GrayMenuGump.h"
#include "gumps/controls/ControlsFixture.h"
#include "ui/controls/Button.h"
#include "ui/controls/HSliderBar.h"
#include "ui/controls/RadioButton.h"

namespace {

using ControlsTest::Control;
using ControlsTest::ControlsFixture;
using Game::UI::Gumps::GrayMenuGump;
using Game::UI::Gumps::MenuGump;

// These values return byte by byte in the expected replies: the sender as 0x40, 0, 3, 0, the
// menu's id as 0, 9, and FirstGraphic + 2 as 0x0E, 0x72.
constexpr std::uint32_t Sender = 0x40000300;
constexpr std::uint16_t MenuId = 9;
constexpr std::uint16_t FirstGraphic = 0x0E70;

class MenuGumpTest : public ControlsFixture {
protected:
    void SetUp() override {
        ControlsFixture::SetUp();
        world.EnterWorld();
        // Discards whatever entering the world sent, so that a later Take holds the menu's replies
        // alone.
        world.Sent().Take();
    }
    // A menu of `count` pictures 44 wide, each at the sum of the widths before it.
    std::shared_ptr<MenuGump> Menu(int count, int height = 30) {
        auto menu = MenuGump::Create(world.Get(), Sender, MenuId, u"Pick one");
        for (int i = 0; i < count; ++i) {
            Static(std::uint16_t(FirstGraphic + i), 44, height);
            // The y centres a picture in a height of 47: 30 gives 17 / 2 = 8, and 20 gives 13. The
            // index starts at 1 because a reply with index 0 means cancel.
            menu->AddItem(std::uint16_t(FirstGraphic + i), std::uint16_t(0x21 + i), u"item", 44 * i,
                          (47 - height) / 2, i + 1);
        }
        ui->Add(menu);
        ui->Update();
        return menu;
    }
    // The pointers follow the order of the AddItem calls and are owned by the strip, so they must
    // not be used once the menu is gone.
    std::vector<Control*> Pictures(const MenuGump& menu) const {
        std::vector<Control*> views;
        for (const auto& child : menu.get_Strip()->get_Children())
            views.push_back(child.get());
        return views;
    }
};

TEST_F(MenuGumpTest, TheStripsRangeIsTheWidthBeyondItsOwnAndTheValueStaysInside) {
    struct Case {
        // The strip is 217 wide. Three pictures take 132 and fit, so the range is 0; five take
        // 220, which leaves 3; six take 264, which leaves 47.
        int count;
        int maximum;
    } cases[] = {{3, 0}, {5, 3}, {6, 47}};
    for (const Case& c : cases) {
        const auto menu = Menu(c.count);
        EXPECT_EQ(menu->get_Strip()->get_MaxValue(), c.maximum) << c.count;
        EXPECT_EQ(menu->get_Slider()->MaxValue, c.maximum) << c.count;
        // Values beyond either end are pulled back to the nearest limit instead of being refused.
        menu->get_Strip()->set_Value(1000);
        EXPECT_EQ(menu->get_Strip()->get_Value(), c.maximum);
        menu->get_Strip()->set_Value(-5);
        EXPECT_EQ(menu->get_Strip()->get_Value(), 0);
        menu->Dispose();
    }
}

TEST_F(MenuGumpTest, TheStripDrawsFromItsValueUpToThePictureCutByItsRightEdge) {
    auto menu = Menu(6, 20);
    auto& strip = *menu->get_Strip();
    // At 0 the fifth picture reaches past the edge and is drawn cut; the sixth is not drawn.
    auto drawn = strip.DrawnChildren();
    // The fifth picture spans 176 to 220 and crosses the edge at 217, so it is drawn cut. The
    // sixth would start at 220, beyond the edge.
    ASSERT_EQ(drawn.size(), 5u);
    EXPECT_EQ(drawn[4].second, 4 * 44);
    // A 20-pixel picture sits 13 pixels below the strip's top, and is hit there.
    EXPECT_EQ(drawn[0].first->Y, 13);

    // Moves the slider and not the strip, to show that the strip takes its value from it.
    menu->get_Slider()->set_Value(3);
    EXPECT_EQ(strip.get_Value(), 3) << "the slider moves the strip";
    drawn = strip.DrawnChildren();
    // With the value at 3 the sixth picture starts at 220 - 3 = 217, exactly at the edge, and is
    // still among the drawn ones.
    ASSERT_EQ(drawn.size(), 6u);
    EXPECT_EQ(drawn[0].second, -3) << "the first picture is cut by 3 at the left";
    // Scrolling changes the X of the picture itself, so the mouse finds it where it is drawn.
    EXPECT_EQ(Pictures(*menu)[1]->X, 44 - 3) << "hits follow the drawing";
}

TEST_F(MenuGumpTest, HoldingAnArrowAreaMovesTheStripAPixelAFrameWithinItsRange) {
    auto menu = Menu(5);
    // Presses two pixels inside the arrow area, lets the given number of frames pass and releases.
    // The points add the menu's position because the mouse calls take screen coordinates.
    const auto hold = [&](const std::shared_ptr<Control>& arrow, int frames) {
        arrow->InvokeMouseDown({menu->X + arrow->X + 2, menu->Y + arrow->Y + 2}, MouseButtonType::Left);
        for (int i = 0; i < frames; ++i)
            menu->Update();
        arrow->InvokeMouseUp({menu->X + arrow->X + 2, menu->Y + arrow->Y + 2}, MouseButtonType::Left);
    };
    // Five pictures give a range of 3. Two frames move the strip to 2, and ten more stop it at 3
    // instead of reaching 12.
    hold(menu->get_RightArrow(), 2);
    EXPECT_EQ(menu->get_Strip()->get_Value(), 2);
    hold(menu->get_RightArrow(), 10);
    EXPECT_EQ(menu->get_Strip()->get_Value(), 3);
    EXPECT_EQ(menu->get_Slider()->get_Value(), 3);
    // A further frame after the release shows that letting go of the button ends the movement.
    menu->Update();
    EXPECT_EQ(menu->get_Strip()->get_Value(), 3) << "released, it stays";
    hold(menu->get_LeftArrow(), 10);
    EXPECT_EQ(menu->get_Strip()->get_Value(), 0);
}

TEST_F(MenuGumpTest, ADoubleClickAnswersWithThePacketIndexGraphicAndHueAndARightClickCancels) {
    auto menu = MenuGump::Create(world.Get(), Sender, MenuId, u"Pick one");
    Static(FirstGraphic, 44, 30);
    Static(FirstGraphic + 2, 30, 30);
    // The second item of the packet had no art: the third keeps index 3.
    menu->AddItem(FirstGraphic, 0x21, u"first", 0, 8, 1);
    // The last argument is the index sent to the server. It comes from the packet and not from the
    // picture's place in the strip, so this second picture must answer 3.
    menu->AddItem(FirstGraphic + 2, 0x23, u"third", 44, 8, 3);
    ui->Add(menu);
    ui->Update();
    EXPECT_TRUE(Pictures(*menu)[1]->InvokeMouseDoubleClick({0, 0}, MouseButtonType::Left));
    EXPECT_TRUE(menu->get_IsDisposed());
    std::vector<TestSupport::SendCapture::Bytes> sent = world.Sent().Take();
    ASSERT_EQ(sent.size(), 1u);
    // The reply is 13 bytes with the high byte first: the id 0x7D, four of sender, two of menu id,
    // two of index, two of graphic and two of hue. Here they end in index 3, graphic 0x0E72 and
    // hue 0x23.
    EXPECT_EQ(sent[0],
              (TestSupport::SendCapture::Bytes{0x7D, 0x40, 0, 3, 0, 0, 9, 0, 3, 0x0E, 0x72, 0, 0x23}));

    auto other = Menu(2);
    // The right click lands on a picture, yet it closes the whole menu. Index, graphic and hue are
    // all zero in a cancel.
    Pictures(*other)[0]->CloseWithRightClick();
    EXPECT_TRUE(other->get_IsDisposed());
    sent = world.Sent().Take();
    ASSERT_EQ(sent.size(), 1u);
    EXPECT_EQ(sent[0], (TestSupport::SendCapture::Bytes{0x7D, 0x40, 0, 3, 0, 0, 9, 0, 0, 0, 0, 0, 0}));
}

// Takes over the entered world and the emptied send capture from the picture menu's fixture, so
// both kinds of menu are checked against the same sender and menu id.
class GrayMenuGumpTest : public MenuGumpTest {
protected:
    void SetUp() override {
        MenuGumpTest::SetUp();
        Gump(0x138A, 15, 15);
        Gump(0x138B, 15, 15);
        Gump(0x1450, 60, 20);
        Gump(0x13B2, 60, 20);
    }
    std::shared_ptr<GrayMenuGump> Open(const std::vector<std::u16string>& choices) {
        auto menu = GrayMenuGump::Open(world.Get(), Sender, MenuId, u"Which way?", choices);
        ui->Add(menu);
        ui->Update();
        return menu;
    }
};

TEST_F(GrayMenuGumpTest, ShortChoicesAdvanceTwentyPixelsAndTheButtonsAndFrameFollowThem) {
    const auto menu = Open({u"North", u"South", u"West"});
    const auto choices = menu->FindControls<Game::UI::Controls::RadioButton>();
    ASSERT_EQ(choices.size(), 3u);
    // The question's height is asked of the menu because it depends on the measured text; the rows
    // below are checked relative to it.
    const int first = menu->get_QuestionHeight() + 35;
    EXPECT_EQ(choices[0]->Y, first);
    EXPECT_EQ(choices[1]->Y, first + 20);
    EXPECT_EQ(choices[2]->Y, first + 40);
    const auto buttons = menu->FindControls<Game::UI::Controls::Button>();
    ASSERT_EQ(buttons.size(), 2u);
    // Three rows of 20 end at first + 60, and the buttons come 5 pixels below that.
    EXPECT_EQ(buttons[0]->Y, first + 60 + 5);
    // The Point only pairs the two buttons' X values for one comparison; it is not a position.
    EXPECT_EQ((Platform::Point{buttons[0]->X, buttons[1]->X}), (Platform::Point{70, 200}));
    // The frame grows by the height of each choice, which is not the same rule as the fixed step
    // of 20 between the rows.
    EXPECT_EQ(menu->Height, menu->get_QuestionHeight() + 105 + 3 * choices[0]->Height);
    EXPECT_EQ(menu->Width, 400);
}

TEST_F(GrayMenuGumpTest, ContinueSendsTheTickedChoiceNothingWhenNoneIsTickedAndCancelSendsZero) {
    auto menu = Open({u"North", u"South"});
    // With nothing ticked, Continue neither sends nor closes, so the server's question stays open.
    menu->OnButtonClick(GrayMenuGump::ContinueButton);
    EXPECT_FALSE(menu->get_IsDisposed());
    EXPECT_TRUE(world.Sent().Take().empty());
    menu->CloseWithRightClick();
    EXPECT_FALSE(menu->get_IsDisposed()) << "a text menu keeps its right click";

    // Ticks the second choice. Choices are numbered from 1, so the reply carries 2, and it leaves
    // graphic and hue at zero because a text choice has neither.
    menu->FindControls<Game::UI::Controls::RadioButton>()[1]->set_IsChecked(true);
    menu->OnButtonClick(GrayMenuGump::ContinueButton);
    EXPECT_TRUE(menu->get_IsDisposed());
    std::vector<TestSupport::SendCapture::Bytes> sent = world.Sent().Take();
    ASSERT_EQ(sent.size(), 1u);
    EXPECT_EQ(sent[0], (TestSupport::SendCapture::Bytes{0x7D, 0x40, 0, 3, 0, 0, 9, 0, 2, 0, 0, 0, 0}));

    menu = Open({u"North"});
    menu->OnButtonClick(GrayMenuGump::CancelButton);
    EXPECT_TRUE(menu->get_IsDisposed());
    sent = world.Sent().Take();
    ASSERT_EQ(sent.size(), 1u);
    // Byte 8 is the low byte of the index. The one choice, "North", would have sent 1, so 0 can
    // only be the cancel.
    EXPECT_EQ(sent[0][8], 0);
}

} // namespace
