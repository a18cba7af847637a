// The product drop-down: its caption, where its list opens and when it opens.
#include <gtest/gtest.h>

#include "VesmarFixture.h"
#include "render/RenderedText.h"
#include "ui/UIManager.h"
#include "ui/controls/VesmarCombobox.h"
#include "ui/controls/VesmarPalette.h"

using namespace Game::UI::Controls;

namespace {

// These tests cover the drop-down's caption, the placement of its list and the conditions for
// opening it. Placement is a static calculation and needs no control, while opening goes through a
// UIManager whose OpenList callback only counts calls. Make keeps the box in box_ for TearDown,
// which also copes with tests that never create one.
class VesmarComboboxTest : public ControlTest::VesmarFixture {
protected:
    std::shared_ptr<VesmarCombobox> Make(std::vector<std::u16string> items, int selected) {
        box_ = std::make_shared<VesmarCombobox>(120, std::move(items), selected, u"Pick", 200);
        return box_;
    }
    void TearDown() override {
        // The slot is cleared first because a test may have installed a manager whose callback
        // refers to counters local to that test, and those are gone by now.
        IUIManager::set_Current({});
        if (box_)
            box_->Dispose();
        VesmarFixture::TearDown();
    }
    std::shared_ptr<VesmarCombobox> box_;
};

TEST_F(VesmarComboboxTest, ShowPicksTheCaptionAndItsHue) {
    const auto box = Make({u"A", u"B", u"AB"}, 1);
    EXPECT_EQ(box->Width, 120);
    EXPECT_EQ(box->Height, 24);
    struct Case {
        int index;
        std::u16string caption;
        std::uint16_t hue;
    };
    // The placeholder appears for -1 and for an index past the end, but only -1 gives it hue 51.
    // SelectedIndex keeps 99 unclamped.
    const std::vector<Case> cases = {
        {1, u"B", 2955}, {-1, u"Pick", 51}, {99, u"Pick", 2955}, {2, u"AB", 2955}};
    for (const Case& c : cases) {
        box->Show(c.index);
        EXPECT_EQ(box->SelectedIndex, c.index);
        EXPECT_EQ(box->Caption->get_Text(), c.caption) << c.index;
        EXPECT_EQ(box->Caption->get_Hue(), c.hue) << c.index;
    }
}

TEST_F(VesmarComboboxTest, TheListOpensBelowUnlessTheClientEndsFirst) {
    struct Case {
        int y, listHeight, clientHeight, top;
    };
    // Below means y + 24 + 1: 483 gives 508, and 508 + 92 = 600 just fits. From 580 it would end
    // at 697, so it goes above at 580 - 1 - 92 = 487. The last case would land at -43 and is held
    // at 0.
    const std::vector<Case> cases = {
        {100, 92, 600, 125}, {483, 92, 600, 508}, {580, 92, 600, 487}, {50, 92, 100, 0}};
    for (const Case& c : cases)
        EXPECT_EQ(VesmarCombobox::ListPlace(30, c.y, 24, c.listHeight, c.clientHeight),
                  (Platform::Point{30, c.top}))
            << c.y;
}

TEST_F(VesmarComboboxTest, AReleaseOpensOnlyAnEnabledBoxWithItems) {
    int opened = 0, before = 0;
    UIManager::Host host;
    host.OpenList = [&](VesmarCombobox&) { ++opened; };
    const auto ui = std::make_shared<UIManager>(std::move(host));
    IUIManager::set_Current(ui);
    const auto empty = std::make_shared<VesmarCombobox>(80, std::vector<std::u16string>{}, -1, u"", 100);
    empty->add_BeforeOpen([&](Control*, std::monostate&) { ++before; });
    empty->OnMouseUp(1, 1, MouseButtonType::Left);
    // BeforeOpen is raised even with no items; the empty list only stops OpenList.
    EXPECT_EQ(before, 1);
    EXPECT_EQ(opened, 0);
    // This box did not come from Make, so TearDown does not know it.
    empty->Dispose();

    const auto box = Make({u"A"}, 0);
    box->add_BeforeOpen([&](Control*, std::monostate&) { ++before; });
    box->IsEnabled = false;
    box->OnMouseUp(1, 1, MouseButtonType::Left);
    box->IsEnabled = true;
    box->OnMouseUp(1, 1, MouseButtonType::Right);
    EXPECT_EQ(before, 1);
    box->OnMouseUp(1, 1, MouseButtonType::Left);
    EXPECT_EQ(before, 2);
    EXPECT_EQ(opened, 1);
}

TEST_F(VesmarComboboxTest, TheArrowSitsAtTheRightEdgeAtTheEnabledAlpha) {
    const auto box = Make({u"A"}, 0);
    box->IsEnabled = false;
    const auto drawn = Draw(*box, 10, 20);
    const auto arrow = OfColour(drawn, VesmarPalette::LightGold);
    ASSERT_EQ(arrow.size(), 5u);
    // The top row starts at 10 + 120 - 13 = 117 and is 9 wide, leaving 4 pixels to the right edge.
    EXPECT_EQ((std::array<int, 3>{arrow[0].x, arrow[0].y, arrow[0].w}), (std::array<int, 3>{117, 30, 9}));
    EXPECT_FLOAT_EQ(arrow[0].alpha, 0.4f);
}

} // namespace
