// The translucent fill draws only itself: its children stay undrawn.
#include "ui/controls/AlphaBlendControl.h"

#include <gtest/gtest.h>

#include "ui/controls/ControlArtFixture.h"
#include "ui/controls/GumpPic.h"

namespace {

using Game::UI::Controls::AlphaBlendControl;

// Gives a fill a child with art of its own, draws it and expects the fill's rectangle alone.
class AlphaBlendControlTest : public ControlTest::ControlArtFixture {};

TEST_F(AlphaBlendControlTest, SkipsItsChildren) {
    auto fill = std::make_shared<AlphaBlendControl>(0.7f);
    fill->Width = 30;
    fill->Height = 12;
    // Art 5 must exist, or the child would have nothing to draw and a single sprite would prove
    // nothing.
    Gump(5, 4, 4);
    fill->Add(std::make_shared<Game::UI::Controls::GumpPic>(0, 0, 5, 0));
    const auto drawn = DrawControl(*fill, 3, 4);
    ASSERT_EQ(drawn.size(), 1u);
    EXPECT_FLOAT_EQ(drawn[0].w, 30);
    EXPECT_FLOAT_EQ(drawn[0].h, 12);
}

} // namespace
