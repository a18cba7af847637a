// The product slider: pointer mapping, dragging, the value label and paired sliders.
#include <gtest/gtest.h>

#include "VesmarFixture.h"
#include "render/RenderedText.h"
#include "ui/Mouse.h"
#include "ui/controls/VesmarPalette.h"
#include "ui/controls/VesmarSlider.h"

using namespace Game::UI::Controls;

namespace {

// Drives the slider through presses, drags, the wheel and paired changes, then checks its value,
// label and drawn solids. Presses take coordinates local to the slider, while a drag reads the
// shared mouse state on each update and has to subtract the positions of the slider and its
// parent. The fixture keeps the sliders it makes so that teardown can dispose them, and it resets
// the shared mouse so that no held button reaches the next test.
class VesmarSliderTest : public ControlTest::VesmarFixture {
protected:
    std::shared_ptr<VesmarSlider> Make(int width, int min, int max, int value) {
        auto slider = std::make_shared<VesmarSlider>(width, min, max, value, 51);
        sliders_.push_back(slider);
        return slider;
    }
    void TearDown() override {
        // The sliders go before the base fixture's own teardown runs.
        for (const auto& s : sliders_)
            s->Dispose();
        Mouse::Current().Position = {};
        Mouse::Current().LButtonPressed = false;
        VesmarFixture::TearDown();
    }
    static std::vector<int> Values(const std::vector<std::shared_ptr<VesmarSlider>>& sliders) {
        std::vector<int> out;
        for (const auto& s : sliders)
            out.push_back(s->get_Value());
        return out;
    }
    std::vector<std::shared_ptr<VesmarSlider>> sliders_;
};

TEST_F(VesmarSliderTest, APressSetsTheValueFromThePointer) {
    const auto slider = Make(108, 0, 100, 30);
    EXPECT_EQ(slider->Width, 136);
    EXPECT_EQ(slider->Label->get_Text(), u"30");
    // The 8 wide thumb leaves a travel of 100 in a width of 108, and half the thumb comes off x: x
    // = 54 gives 50. Positions past either end are held to the range.
    const std::vector<std::pair<int, int>> cases = {{4, 0},   {104, 100}, {54, 50},
                                                    {-20, 0}, {300, 100}, {5, 1}};
    for (const auto& [x, value] : cases) {
        slider->OnMouseDown(x, 3, MouseButtonType::Left);
        EXPECT_EQ(slider->get_Value(), value) << "x = " << x;
    }
    EXPECT_EQ(slider->Label->get_Text(), u"1");
    EXPECT_TRUE(slider->Dragging);
    // Halfway over an odd range: the share 49.5 rounds to 50, whatever the minimum.
    const std::vector<std::pair<int, int>> shifted = {{1, 51}, {2, 52}};
    // ValueAt only computes, so the slider keeps its value. Minimum 1 is the telling case:
    // rounding 50.5 to even after adding the minimum would give 50, not 51.
    for (const auto& [min, value] : shifted)
        EXPECT_EQ(Make(108, min, min + 99, min)->ValueAt(54), value) << "minimum " << min;
    // A width of 8 is all thumb, so the travel is 0 and the mapping must not divide by it.
    const auto empty = Make(8, 5, 5, 5);
    EXPECT_EQ(empty->ValueAt(50), 5) << "no travel";
    // The constructor throws when the minimum is above the maximum, before Make stores anything,
    // so teardown has nothing extra to dispose.
    EXPECT_THROW(Make(50, 10, 0, 0), std::runtime_error);
}

TEST_F(VesmarSliderTest, DraggingFollowsThePointerWhileTheButtonIsHeld) {
    const auto window = std::make_shared<Control>();
    window->X = 100;
    const auto slider = Make(108, 0, 100, 0);
    slider->X = 10;
    window->Add(slider);
    int changes = 0;
    slider->add_ValueChanged([&](Control*, std::monostate&) { ++changes; });
    slider->OnMouseDown(4, 0, MouseButtonType::Left);
    Mouse::Current().LButtonPressed = true;
    // The mouse position is not local to the slider: 164 - 100 (window) - 10 (slider) = 54, which
    // maps to 50.
    Mouse::Current().Position = {164, 0};
    slider->Update();
    EXPECT_EQ(slider->get_Value(), 50);
    EXPECT_EQ(changes, 1) << "the press asked for the value it had";
    Mouse::Current().LButtonPressed = false;
    // This would map to 100. The value staying at 50 shows that an update with the button up ends
    // the drag without taking the position.
    Mouse::Current().Position = {214, 0};
    slider->Update();
    EXPECT_FALSE(slider->Dragging);
    EXPECT_EQ(slider->get_Value(), 50);
    slider->OnMouseWheel(MouseEventType::WheelScrollUp);
    EXPECT_EQ(slider->get_Value(), 51);
}

TEST_F(VesmarSliderTest, PartnersMoveAgainstAChangeRoundRobinSkippingThoseAtAnEnd) {
    struct Case {
        std::vector<int> start;
        int set;
        std::vector<int> expected;
    };
    // A rise of 2 takes one point from each partner, or both from the one that is not at 0. With
    // both at 0 the change stands and the total grows. A fall of 1 goes to the third slider, not
    // the second, so the round does not begin at the first partner.
    const std::vector<Case> cases = {
        {{10, 10, 10}, 12, {12, 9, 9}}, {{10, 0, 10}, 12, {12, 0, 8}},  {{10, 0, 0}, 12, {12, 0, 0}},
        {{10, 10, 10}, 9, {9, 10, 11}}, {{10, 30, 10}, 7, {7, 30, 13}},
    };
    for (const Case& c : cases) {
        std::vector<std::shared_ptr<VesmarSlider>> group;
        for (int v : c.start)
            group.push_back(Make(50, 0, 30, v));
        VesmarSlider::Pair(group);
        int partnerEvents = 0;
        group[1]->add_ValueChanged([&](Control*, std::monostate&) { ++partnerEvents; });
        group[0]->set_Value(c.set);
        EXPECT_EQ(Values(group), c.expected) << c.set;
        // Partners are moved without raising their own event, so a handler on one does not hear of
        // a change made to another.
        EXPECT_EQ(partnerEvents, 0);
        const std::string shown = std::to_string(c.expected[2]);
        EXPECT_EQ(group[2]->Label->get_Text(), std::u16string(shown.begin(), shown.end()))
            << "a moved partner shows its value";
    }
}

TEST_F(VesmarSliderTest, TheThumbSitsWhereTheValueLies) {
    const auto slider = Make(108, 0, 100, 50);
    const std::vector<ControlTest::Solid> drawn = Draw(*slider, 10, 20);
    ASSERT_GE(drawn.size(), 3u);
    EXPECT_EQ(drawn[0].colour, VesmarPalette::Dark);
    EXPECT_EQ((std::array<int, 4>{drawn[0].x, drawn[0].y, drawn[0].w, drawn[0].h}),
              (std::array<int, 4>{10, 24, 108, 6}));
    EXPECT_EQ(drawn[1].colour, VesmarPalette::Gold);
    EXPECT_EQ(drawn[1].w, 50) << "filled up to the thumb";
    EXPECT_FLOAT_EQ(drawn[1].alpha, 0.7f);
    // Only the thumb has this colour. It starts at 10 + 50 = 60, where the gold fill ends.
    const auto light = OfColour(drawn, VesmarPalette::LightGold);
    ASSERT_EQ(light.size(), 1u);
    EXPECT_EQ((std::array<int, 4>{light[0].x, light[0].y, light[0].w, light[0].h}),
              (std::array<int, 4>{60, 20, 8, 7}));
}

} // namespace
