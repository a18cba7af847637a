// The product scroll bar: thumb size, pointer mapping and drawing.
#include <gtest/gtest.h>

#include "VesmarFixture.h"
#include "ui/controls/VesmarPalette.h"
#include "ui/controls/VesmarScrollBar.h"

using namespace Game::UI::Controls;

namespace {

// Checks the scroll bar's arithmetic and its drawing on bars built without a window. Height and
// range give the thumb height, what is left of the height is the scrollable area, and a pointer
// position is mapped over that area to a value. The drawing test reads the same thumb size and
// place back from the recorded solids.
class VesmarScrollBarTest : public ControlTest::VesmarFixture {};

TEST_F(VesmarScrollBarTest, TheThumbFollowsTheShareTheBarShows) {
    struct Case {
        int height, range, thumb, area;
    };
    // The expected thumbs fit height squared over height plus range, raised to 20 but capped at
    // the bar's height: 10000 / 200 = 50, while 10000 / 1000 = 10 becomes 20.
    const std::vector<Case> cases = {
        {100, 900, 20, 80}, {100, 100, 50, 50}, {100, 0, 100, 0}, {10, 900, 10, 0}, {0, 50, 0, 0},
    };
    for (const Case& c : cases) {
        VesmarScrollBar bar(0, 0, c.height);
        bar.set_MaxValue(c.range);
        EXPECT_EQ(bar.get_ThumbHeight(), c.thumb) << c.height << " over " << c.range;
        EXPECT_EQ(bar.GetScrollableArea(), c.area) << c.height << " over " << c.range;
    }
}

TEST_F(VesmarScrollBarTest, APositionCentresTheThumbOnThePointer) {
    VesmarScrollBar bar(0, 0, 100);
    bar.set_MaxValue(900);
    EXPECT_EQ(bar.Width, 14);
    EXPECT_EQ(bar.ScrollStep, 50);
    // Half the thumb, 10, comes off y and the result is held to 0..80: y = 11 gives 1 x 900 / 80 =
    // 11.25, so 11.
    const std::vector<std::pair<int, int>> cases = {{10, 0},    {0, 0},    {90, 900},
                                                    {500, 900}, {50, 450}, {11, 11}};
    for (const auto& [y, value] : cases) {
        bar.CalculateByPosition(0, y);
        EXPECT_EQ(bar.get_Value(), value) << "y = " << y;
    }
    // Halfway over an odd range (thumb 20, area 80): the share 200.5 rounds to 200, whatever the
    // minimum.
    const std::vector<std::pair<int, int>> shifted = {{1, 201}, {2, 202}};
    // The share must be rounded before the minimum is added: rounding 201.5 to even would give 202
    // for minimum 1.
    for (const auto& [min, value] : shifted) {
        VesmarScrollBar from(0, 0, 100);
        from.set_MaxValue(min + 401);
        from.set_MinValue(min);
        from.CalculateByPosition(0, 50);
        EXPECT_EQ(from.get_Value(), value) << "minimum " << min;
    }
}

TEST_F(VesmarScrollBarTest, ATrackAndAThumbOnlyWithARange) {
    const auto bar = std::make_shared<VesmarScrollBar>(0, 0, 100);
    EXPECT_EQ(Draw(*bar, 10, 0).size(), 5u) << "the track and its outline";
    bar->set_MaxValue(100);
    bar->set_Value(100);
    const std::vector<ControlTest::Solid> drawn = Draw(*bar, 10, 0);
    ASSERT_EQ(drawn.size(), 6u);
    // The 4 wide track is centred in the 14 wide bar: 10 + (14 - 4) / 2 = 15.
    EXPECT_EQ((std::array<int, 4>{drawn[0].x, drawn[0].y, drawn[0].w, drawn[0].h}),
              (std::array<int, 4>{15, 0, 4, 100}));
    EXPECT_FLOAT_EQ(drawn[1].alpha, 96 / 255.0f);
    EXPECT_EQ(drawn[5].colour, VesmarPalette::Gold);
    // At the maximum the 50 high thumb has used up its area of 50, so it ends at the track's foot.
    EXPECT_EQ((std::array<int, 4>{drawn[5].x, drawn[5].y, drawn[5].w, drawn[5].h}),
              (std::array<int, 4>{15, 50, 4, 50}));
    bar->IsVisible = false;
    EXPECT_TRUE(Draw(*bar, 10, 0).empty());
}

} // namespace
