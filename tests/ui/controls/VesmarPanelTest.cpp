// The product panel, its drawing functions and the diamond and arrow marks.
#include <gtest/gtest.h>

#include "VesmarFixture.h"
#include "ui/controls/VesmarChoices.h"
#include "ui/controls/VesmarPalette.h"
#include "ui/controls/VesmarPanel.h"

using namespace Game::UI::Controls;
using ControlTest::Solid;

namespace {

// The tests call the panel's static drawing functions and the choice marks directly on the
// fixture's batcher, then compare the queued rectangles by place, colour and alpha. Read flushes
// the queue, so each drawing starts from an empty one. The last test draws a whole panel in its
// three looks, changing flags on the same object.
class VesmarPanelTest : public ControlTest::VesmarFixture {};

std::vector<std::array<int, 4>> Rects(const std::vector<Solid>& drawn) {
    std::vector<std::array<int, 4>> out;
    for (const Solid& s : drawn)
        out.push_back({s.x, s.y, s.w, s.h});
    return out;
}

TEST_F(VesmarPanelTest, AnOutlineDrawsItsSideColumnsOnlyFromAHeightOfThree) {
    struct Case {
        int w, h;
        std::vector<std::array<int, 4>> rects;
    };
    // The order is top, bottom, left, right. The sides skip the corner rows, so height 4 leaves 2
    // rows and height 2 leaves none. With width 0 the horizontal lines vanish, and the right
    // column lands at 10 + 0 - 1 = 9, left of the left one.
    const std::vector<Case> cases = {
        {6, 2, {{10, 20, 6, 1}, {10, 21, 6, 1}}},
        {6, 4, {{10, 20, 6, 1}, {10, 23, 6, 1}, {10, 21, 1, 2}, {15, 21, 1, 2}}},
        {0, 4, {{10, 21, 1, 2}, {9, 21, 1, 2}}},
    };
    for (const Case& c : cases) {
        VesmarPanel::Outline(*batcher_, VesmarPalette::Gold, 10, 20, c.w, c.h, 1, 1);
        EXPECT_EQ(Rects(Read()), c.rects) << c.w << " x " << c.h;
    }
    VesmarPanel::Fill(*batcher_, VesmarPalette::Gold, 0, 0, 5, 0, 1, 1);
    EXPECT_TRUE(Read().empty());
}

TEST_F(VesmarPanelTest, MarksAreRowsOfLightGold) {
    VesmarChoices::Diamond(*batcher_, 10, 10, 2, 1, 0.5f);
    const std::vector<Solid> diamond = Read();
    // Radius 2 gives 5 rows, each 2 * (2 - distance from the centre row) + 1 wide: 1, 3, 5, 3, 1.
    EXPECT_EQ(Rects(diamond),
              (std::vector<std::array<int, 4>>{
                  {10, 8, 1, 1}, {9, 9, 3, 1}, {8, 10, 5, 1}, {9, 11, 3, 1}, {10, 12, 1, 1}}));
    for (const Solid& s : diamond) {
        EXPECT_EQ(s.colour, VesmarPalette::LightGold);
        EXPECT_FLOAT_EQ(s.alpha, 0.5f);
    }
    VesmarChoices::Arrow(*batcher_, 3, 4, 1, 1);
    EXPECT_EQ(Rects(Read()), (std::vector<std::array<int, 4>>{
                                 {3, 4, 9, 1}, {4, 5, 7, 1}, {5, 6, 5, 1}, {6, 7, 3, 1}, {7, 8, 1, 1}}));
}

TEST_F(VesmarPanelTest, CornerBracketsRunInwardsFromTheCornerPoint) {
    VesmarPanel::Corner(*batcher_, 40, 30, -1, -1, 10, 1);
    const std::vector<Solid> drawn = Read();
    const std::vector<Solid> gold = OfColour(drawn, VesmarPalette::Gold);
    // The corner point itself is covered: the horizontal arm spans x 31 to 40 and the vertical one
    // y 21 to 30, both two pixels thick and ending at (40, 30).
    EXPECT_EQ(Rects(gold), (std::vector<std::array<int, 4>>{{31, 29, 10, 2}, {39, 21, 2, 10}}));
    const std::vector<Solid> diamond = OfColour(drawn, VesmarPalette::LightGold);
    ASSERT_EQ(diamond.size(), 5u);
    EXPECT_EQ(Rects(diamond)[2], (std::array<int, 4>{33, 25, 5, 1})) << "centred at (35, 25)";
    // The short side of 30 brings the size down from 18 to 10.
    EXPECT_EQ(VesmarPanel::CornerSize(100, 30), 10);
    EXPECT_EQ(VesmarPanel::CornerSize(100, 100), 18);
}

TEST_F(VesmarPanelTest, EachStyleDrawsItsPalette) {
    const auto panel = std::make_shared<VesmarPanel>(0, 0, 40, 30);
    EXPECT_FALSE(panel->AcceptsMouse);
    std::vector<Solid> full = Draw(*panel, 5, 6);
    ASSERT_FALSE(full.empty());
    EXPECT_EQ(full[0].colour, VesmarPalette::Hover) << "the gradient starts at the hover fill";
    EXPECT_EQ((std::array<int, 4>{full[0].x, full[0].y, full[0].w, full[0].h}),
              (std::array<int, 4>{5, 6, 40, 2}));
    // Gradient rows are 2 pixels high, so index 14 is the last of 15 and starts 28 pixels down.
    EXPECT_EQ(full[14].colour, VesmarPalette::GradientEnd) << "rows beyond 18 of 30 are at the end colour";
    const std::vector<Solid> gold = OfColour(full, VesmarPalette::Gold);
    EXPECT_FLOAT_EQ(gold[0].alpha, 128 / 255.0f);
    // Gold solids 0 to 3 are the outer outline, so the inner one begins at 4, five pixels in from
    // the panel's left edge at 5.
    EXPECT_FLOAT_EQ(gold[4].alpha, 56 / 255.0f);
    EXPECT_EQ(gold[4].x, 10) << "the inner outline";

    panel->Inset = true;
    const std::vector<Solid> inset = Draw(*panel, 0, 0);
    ASSERT_EQ(inset.size(), 5u);
    EXPECT_EQ(inset[0].colour, VesmarPalette::Dark);
    EXPECT_EQ(inset[1].colour, VesmarPalette::DimGold);
    EXPECT_FLOAT_EQ(inset[1].alpha, 191 / 255.0f);

    // Inset is still set, so this also shows that Highlight takes precedence: one translucent gold
    // fill replaces the fill and outline.
    panel->Highlight = true;
    const std::vector<Solid> highlight = Draw(*panel, 0, 0);
    ASSERT_EQ(highlight.size(), 1u);
    EXPECT_EQ(highlight[0].colour, VesmarPalette::Gold);
    EXPECT_FLOAT_EQ(highlight[0].alpha, 56 / 255.0f);
}

} // namespace
