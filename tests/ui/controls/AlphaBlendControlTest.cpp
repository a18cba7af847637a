// The translucent fill: one black rectangle under the plain hue rule at the control's alpha, no
// children, no mouse.
#include "ui/controls/AlphaBlendControl.h"

#include <gtest/gtest.h>

#include "ui/controls/ControlArtFixture.h"
#include "ui/controls/GumpPic.h"

namespace {

using Game::UI::Controls::AlphaBlendControl;

class AlphaBlendControlTest : public ControlTest::ControlArtFixture {};

TEST_F(AlphaBlendControlTest, FillsItsRectangleAtItsAlphaAndSkipsItsChildren) {
    struct Case {
        std::uint16_t hue;
        Platform::Vector3 vector;
    };
    for (const Case& c : {Case{0, {0, 0, 0.7f}}, Case{0x0021, {0x20, 1, 0.7f}}, Case{0x8021, {0x20, 2, 0.7f}},
                          Case{0x4021, {0x4021, 7, 0.7f}}}) {
        auto fill = std::make_shared<AlphaBlendControl>(0.7f);
        fill->Hue = c.hue;
        fill->Width = 30;
        fill->Height = 12;
        Gump(5, 4, 4);
        fill->Add(std::make_shared<Game::UI::Controls::GumpPic>(0, 0, 5, 0));
        EXPECT_FALSE(fill->AcceptsMouse);
        const auto drawn = DrawControl(*fill, 3, 4);
        ASSERT_EQ(drawn.size(), 1u) << c.hue;
        EXPECT_FLOAT_EQ(drawn[0].x, 3);
        EXPECT_FLOAT_EQ(drawn[0].w, 30);
        EXPECT_FLOAT_EQ(drawn[0].h, 12);
        EXPECT_FLOAT_EQ(drawn[0].hue.x, c.vector.x) << c.hue;
        EXPECT_FLOAT_EQ(drawn[0].hue.y, c.vector.y) << c.hue;
        EXPECT_FLOAT_EQ(drawn[0].hue.z, c.vector.z) << c.hue;
    }
}

} // namespace
