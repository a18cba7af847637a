// Scroll bars, scroll areas and the horizontal slider.
#include <gtest/gtest.h>

#include "ControlArtFixture.h"
#include "config/FrameClock.h"
#include "ui/controls/HSliderBar.h"
#include "ui/controls/NiceButton.h"
#include "ui/controls/ScrollArea.h"
#include "ui/controls/ScrollBar.h"

using namespace Game::UI::Controls;

namespace {

// Supplies the art that the bars are built from and puts the shared clock and repeat counters into
// a known state, so that no test depends on the one before it.
class ScrollTest : public ControlTest::ControlArtFixture {
protected:
    void SetUp() override {
        ControlArtFixture::SetUp();
        for (std::uint16_t art = 250; art <= 257; ++art)
            Gump(art, 14, 10);
        Gump(2088, 15, 20);
        Gump(2084, 15, 5);
        Gump(2085, 15, 5);
        FrameClock::Now = 1000;
        // Both counters are static and shared between bars; a hold that one test leaves unfinished
        // would change the speed in the next.
        ScrollBarBase::RepeatCount = ScrollBarBase::RepeatStep = 1;
    }
    void TearDown() override {
        FrameClock::Now = 0;
        ControlArtFixture::TearDown();
    }
    // A plain block of content 10 pixels wide, whose bottom edge, y plus height, sets the scroll
    // range.
    static std::shared_ptr<Control> Content(int y, int height) {
        const auto child = std::make_shared<Control>();
        child->Y = y;
        child->Width = 10;
        child->Height = height;
        // The size set above has to stay as given, since the tests compute their ranges from it.
        child->WantsUpdateSize = false;
        return child;
    }
};

TEST_F(ScrollTest, TheRangeFollowsTheContentAndABarAtItsEndStaysThere) {
    const auto area = ScrollArea::Create(0, 0, 100, 100, true);
    // 250 pixels of content in an area of 100 leave 150 to scroll.
    area->Add(Content(0, 250));
    area->Update();
    const std::shared_ptr<ScrollBarBase> bar = area->get_ScrollBar();
    EXPECT_EQ(bar->get_MaxValue(), 150);
    EXPECT_TRUE(bar->IsVisible);
    bar->set_Value(150);
    // The content now ends at 270, so the range becomes 170. A bar that stood at its old end moves
    // along to the new one and does not stay at 150.
    area->Add(Content(250, 20));
    area->Update();
    EXPECT_EQ(bar->get_MaxValue(), 170);
    EXPECT_EQ(bar->get_Value(), 170);
    // Child 0 is the bar, so the first block of content is child 1.
    EXPECT_EQ(area->get_Children()[1]->Offset.y, -170) << "content moves up by the value";
}

TEST_F(ScrollTest, ShortContentHidesTheBarAndTheWheelMovesFiftyANotchWithinTheRange) {
    const auto area = ScrollArea::Create(0, 0, 100, 100, true);
    // 60 pixels fit into 100, so there is nothing to scroll and the bar hides.
    area->Add(Content(0, 60));
    area->Update();
    EXPECT_FALSE(area->get_ScrollBar()->IsVisible);
    EXPECT_EQ(area->get_ScrollBar()->get_Value(), 0);
    // The content ends at 180 and the range is 80. The notches then go 0 + 50 = 50, 100 cut to 80,
    // 80 - 50 = 30, and -20 raised to 0.
    area->Add(Content(60, 120));
    area->Update();
    const std::shared_ptr<ScrollBarBase> bar = area->get_ScrollBar();
    for (const auto& [direction, value] :
         std::vector<std::pair<MouseEventType, int>>{{MouseEventType::WheelScrollDown, 50},
                                                     {MouseEventType::WheelScrollDown, 80},
                                                     {MouseEventType::WheelScrollUp, 30},
                                                     {MouseEventType::WheelScrollUp, 0}}) {
        area->InvokeMouseWheel(direction);
        EXPECT_EQ(bar->get_Value(), value);
    }
}

TEST_F(ScrollTest, ContentScrolledPastTheAreaIsNotHitThere) {
    const auto area = ScrollArea::Create(0, 0, 100, 100, true);
    const auto content = Content(0, 250);
    area->Add(content);
    area->Update();
    struct Case {
        int value, y;
        bool hit;
    };
    // Scrolled by 150, the content spans -150 to 100 in the area. It covers y -50 and is still not
    // hit there, since the point must lie in the area too. Unscrolled, y 150 is on the content but
    // below the area.
    const Case cases[] = {{0, 50, true}, {0, 150, false}, {150, 50, true}, {150, -50, false}};
    for (const Case& c : cases) {
        area->get_ScrollBar()->set_Value(c.value);
        // Setting the value alone is not enough: Update moves the content's offset before the hit
        // test.
        area->Update();
        std::shared_ptr<Control> hit;
        area->HitTest(5, c.y, hit);
        EXPECT_EQ(hit == content, c.hit) << "scrolled " << c.value << ", at y " << c.y;
    }
}

TEST_F(ScrollTest, ClearKeepsTheBarAndAFlagAreaIsFifteenPixelsWider) {
    const auto area = ScrollArea::Create(0, 0, 100, 100, true);
    area->Add(Content(0, 250));
    area->Add(Content(10, 250));
    area->Clear();
    area->Update();
    // Clear drops both blocks and leaves the bar, so the area can be filled again without making a
    // new one.
    ASSERT_EQ(area->get_Children().size(), 1u);
    EXPECT_EQ(area->get_ScrollBar()->get_MaxValue(), 0);
    // The last argument false asks for the flag bar instead of the normal one; the area then
    // reports 100 + 15 = 115 as its width.
    const auto flagged = ScrollArea::Create(0, 0, 100, 100, false);
    EXPECT_EQ(flagged->Width, 115);
    EXPECT_EQ(flagged->get_ScrollBar()->X, 81);
}

TEST_F(ScrollTest, AnAreaWhoseFirstChildIsNoBarNeitherScrollsNorDraws) {
    const auto area = ScrollArea::Create(0, 0, 100, 100, true);
    // The insert pushes the bar to index 1. An area accepts a bar only as its first child, so
    // get_ScrollBar gives null from here on, and Update, the wheel and drawing must cope with
    // that.
    area->Insert(0, Content(0, 400));
    area->Update();
    area->InvokeMouseWheel(MouseEventType::WheelScrollDown);
    UIRenderLists lists;
    float depth = 0;
    EXPECT_FALSE(area->AddToRenderLists(lists, 0, 0, depth));
    EXPECT_EQ(area->get_ScrollBar(), nullptr);
}

TEST_F(ScrollTest, HoldingAnArrowRepeatsEveryFrameAndSpeedsUpEveryEighthStep) {
    ScrollBar bar(0, 0, 100);
    bar.set_MaxValue(1000);
    // In a bar 100 tall, y 95 is on the bottom arrow.
    bar.InvokeMouseDown({0, 95}, MouseButtonType::Left);
    ASSERT_TRUE(bar.DownPressed);
    std::vector<int> steps;
    for (int frame = 0; frame < 9; ++frame) {
        const int before = bar.get_Value();
        // Time has to pass between updates, otherwise the arrow does not repeat.
        FrameClock::Now += 3;
        bar.Update();
        steps.push_back(bar.get_Value() - before);
    }
    // Seven frames move by 2 and the eighth is the first to move by 3.
    EXPECT_EQ(steps, (std::vector<int>{2, 2, 2, 2, 2, 2, 2, 3, 3}));
    const int held = bar.get_Value();
    // The clock has not moved since the last update, so no further step is made, however often
    // Update is called.
    bar.Update(); // the same millisecond
    EXPECT_EQ(bar.get_Value(), held);
    bar.InvokeMouseUp({0, 95}, MouseButtonType::Left);
    // Letting go resets the step, so the next hold starts slowly again.
    EXPECT_EQ(ScrollBarBase::RepeatStep, 1);
}

TEST_F(ScrollTest, DraggingTheThumbToEitherEndGivesExactlyTheEnds) {
    ScrollBar bar(0, 0, 100);
    bar.set_MinValue(5);
    bar.set_MaxValue(333);
    bar.InvokeMouseDown({7, 50}, MouseButtonType::Left);
    ASSERT_TRUE(bar.SliderDragging);
    // Far below the track the thumb stops at its last position, which must give exactly 333 with
    // no rounding loss.
    bar.CalculateByPosition(7, 500);
    EXPECT_EQ(bar.get_Value(), 333);
    EXPECT_EQ(bar.SliderPosition, bar.GetScrollableArea());
    bar.CalculateByPosition(7, -40);
    // The other end gives the minimum of 5 and not 0, so the offset of the range is included.
    EXPECT_EQ(bar.get_Value(), 5);
    ScrollBar tiny(0, 0, 20); // shorter than its arrows and thumb
    tiny.set_MaxValue(10);
    // The thumb has no room to travel, so there is no track length to divide by and the value
    // stays at 0.
    tiny.CalculateByPosition(0, 15);
    EXPECT_EQ(tiny.get_Value(), 0);
}

TEST_F(ScrollTest, TheSliderMapsAReleaseToItsRangeClampsAndStillRaises) {
    Gump(216, 10, 8);
    // The slider is 110 wide with a range of 0 to 10. The knob art is 10 wide, which leaves 100
    // pixels of travel.
    HSliderBar slider(0, 0, 110, 0, 10, 0, HSliderBar::HSliderBarStyle::MetalWidgetRecessedBar);
    int raised = 0;
    slider.add_ValueChanged([&](Control*, std::monostate&) { ++raised; });
    slider.InvokeMouseUp({50, 0}, MouseButtonType::Left);
    // 50 of 100 pixels is half the travel, so half the range.
    EXPECT_EQ(slider.get_Value(), 5);
    EXPECT_EQ(slider.KnobX, 50);
    slider.InvokeMouseWheel(MouseEventType::WheelScrollUp);
    EXPECT_EQ(slider.get_Value(), 6);
    slider.set_Value(15);
    EXPECT_EQ(slider.get_Value(), 10);
    // The value is already 10 and does not change, but the event is raised again. Together with
    // the release, the wheel and the first set that makes 4.
    slider.set_Value(15);
    EXPECT_EQ(raised, 4);
}

TEST_F(ScrollTest, PairedSlidersMoveAgainstTheChangeStartingAtTheValuesModulo) {
    const auto make = [](int min, int value) {
        return std::make_shared<HSliderBar>(0, 0, 100, min, 100, value,
                                            HSliderBar::HSliderBarStyle::BlueWidgetNoBar);
    };
    const auto a = make(0, 50), b = make(0, 50);
    a->Paired.push_back(b);
    b->Paired.push_back(a);
    // The partner gives up what this slider gains: 50 + 3 goes with 50 - 3. The two are paired
    // both ways, and the change must not bounce back and forth.
    a->set_Value(53);
    EXPECT_EQ(b->get_Value(), 47);
    const auto low = make(-10, -10), c = make(0, 50), d = make(0, 50);
    low->Paired = {c, d};
    // The seven steps are dealt out in turn, one point each, starting with d: d gets four and ends
    // at 46, c gets three and ends at 47.
    low->set_Value(-3); // seven steps from index 1 (-3 mod 2)
    EXPECT_EQ(c->get_Value(), 47);
    EXPECT_EQ(d->get_Value(), 46);
    const auto e = make(0, 1), f = make(0, 0);
    e->Paired.push_back(f);
    // A decrease works the other way: e loses one and f gains one.
    e->set_Value(0);
    EXPECT_EQ(f->get_Value(), 1);
    e->set_Value(5); // f reaches its minimum after one step; a pass without a move ends the loop
    EXPECT_EQ(f->get_Value(), 0);
}

TEST_F(ScrollTest, SelectingANiceButtonDeselectsItsGroupUnderTheSameParent) {
    const auto window = std::make_shared<ControlTest::RecordingWindow>();
    std::vector<std::shared_ptr<NiceButton>> buttons;
    for (int i = 0; i < 3; ++i) {
        // The last argument is the group: buttons 0 and 1 share group 1, button 2 is alone in
        // group 2.
        buttons.push_back(std::make_shared<NiceButton>(0, 0, 50, 20, 0, u"row", i < 2 ? 1 : 2));
        window->Add(buttons.back());
    }
    buttons[0]->set_IsSelected(true);
    buttons[2]->set_IsSelected(true);
    buttons[1]->Parameter = 4;
    // The release selects the button and also sends its Parameter, 4, to the window as a page.
    buttons[1]->InvokeMouseUp({1, 1}, MouseButtonType::Left);
    EXPECT_FALSE(buttons[0]->get_IsSelected());
    EXPECT_TRUE(buttons[1]->get_IsSelected());
    // Button 2 has the same parent but another group, so it stays selected.
    EXPECT_TRUE(buttons[2]->get_IsSelected());
    EXPECT_EQ(window->pages, std::vector<int>{4});
    EXPECT_EQ(buttons[0]->get_Priority(), 0);
}

} // namespace
