// The product push button: its styles, the disabled look and the click.
#include <gtest/gtest.h>

#include "ControlArtFixture.h"
#include "VesmarFixture.h"
#include "render/RenderedText.h"
#include "ui/controls/VesmarButton.h"
#include "ui/controls/VesmarPalette.h"

using namespace Game::UI::Controls;
using ControlTest::Solid;

namespace {

// These tests build push buttons, draw them through the fixture's batcher and compare the queued
// rectangles in order: fill or gradient first, then outline, then caption glyphs. Hover puts a
// control in the focus manager's mouse-over slot, and both drawing and mouse release depend on
// that slot, so a test sets it before either step. Buttons are created through Make, which
// remembers each one so that TearDown can dispose it while the batcher and manager are still set
// up.
class VesmarButtonTest : public ControlTest::VesmarFixture {
protected:
    std::shared_ptr<VesmarButton> Make(bool primary, bool danger) {
        auto button = std::make_shared<VesmarButton>(7, u"AA", primary, danger);
        buttons_.push_back(button);
        return button;
    }
    void TearDown() override {
        for (const auto& b : buttons_)
            b->Dispose();
        VesmarFixture::TearDown();
    }
    std::vector<std::shared_ptr<VesmarButton>> buttons_;
};

TEST_F(VesmarButtonTest, TheSizeFollowsTheCaption) {
    const auto button = Make(false, false);
    // The width is the caption's plus 24, so the expectation holds whatever the block font
    // measures.
    EXPECT_EQ(button->Width, button->Caption->Width + 24);
    EXPECT_EQ(button->Height, 24);
    EXPECT_EQ(button->get_Priority(), 0);
    EXPECT_EQ(button->Caption->get_Hue(), 51);
    EXPECT_EQ(button->HoverCaption->get_Hue(), 1153);
    const auto primary = Make(true, false);
    // A primary button uses one caption object for both states, so hovering cannot change its text
    // hue.
    EXPECT_EQ(primary->Caption, primary->HoverCaption);
    EXPECT_EQ(primary->Caption->get_Hue(), 1);
    EXPECT_EQ(primary->Caption->Style, FontStyle::None);
}

TEST_F(VesmarButtonTest, FillOutlineAndCaptionFollowStyleHoverAndTheEnabledFlag) {
    struct Case {
        bool primary, danger, hovered, enabled;
        std::uint32_t fill;
        float fillAlpha;
        std::uint32_t outline;
        float outlineAlpha;
    };
    // Disabling multiplies every alpha by 0.4 and suppresses the hover look. In the third row the
    // button is hovered but keeps ButtonFill, with its outline at 0.6 * 0.4 = 0.24.
    const std::vector<Case> cases = {
        {false, false, false, true, VesmarPalette::ButtonFill, 140 / 255.0f, VesmarPalette::Gold, 0.6f},
        {false, false, true, true, VesmarPalette::ButtonHover, 1, VesmarPalette::Gold, 1},
        {false, false, true, false, VesmarPalette::ButtonFill, 0.4f * 140 / 255.0f, VesmarPalette::Gold,
         0.24f},
        {false, true, false, true, VesmarPalette::DangerFill, 217 / 255.0f, VesmarPalette::DangerOutline, 1},
        {false, true, true, true, VesmarPalette::DangerHover, 1, VesmarPalette::DangerOutline, 1},
        {false, true, false, false, VesmarPalette::DangerFill, 0.4f * 217 / 255.0f,
         VesmarPalette::DangerOutline, 0.4f},
    };
    for (const Case& c : cases) {
        const auto button = Make(c.primary, c.danger);
        button->IsEnabled = c.enabled;
        Hover(c.hovered ? button : nullptr);
        const std::vector<Solid> drawn = Draw(*button, 0, 0);
        const std::string name = std::string(c.danger ? "danger" : "default") +
                                 (c.hovered ? " hovered" : "") + (c.enabled ? "" : " disabled");
        ASSERT_GE(drawn.size(), 6u) << name;
        EXPECT_EQ(drawn[0].colour, c.fill) << name;
        EXPECT_NEAR(drawn[0].alpha, c.fillAlpha, 1e-6) << name;
        EXPECT_EQ(drawn[1].colour, c.outline) << name;
        EXPECT_NEAR(drawn[1].alpha, c.outlineAlpha, 1e-6) << name;
        // Index 0 is the fill and 1 to 4 are the outline's sides, so glyphs start at 5. They read
        // as colour 0 because their texture is not a single texel.
        for (std::size_t i = 5; i < drawn.size(); ++i) {
            EXPECT_EQ(drawn[i].colour, 0u) << name << ": glyphs follow the frame";
            EXPECT_NEAR(drawn[i].alpha, c.enabled ? 1 : 0.4f, 1e-6) << name;
        }
    }
}

TEST_F(VesmarButtonTest, APrimaryButtonIsAGoldGradientWithAHighlightRow) {
    EXPECT_EQ(VesmarButton::PrimaryRow(0, 24, false), VesmarPalette::PrimaryTop);
    EXPECT_EQ(VesmarButton::PrimaryRow(23, 24, false), VesmarPalette::PrimaryBottom);
    EXPECT_EQ(VesmarButton::PrimaryRow(0, 24, true), VesmarPalette::PrimaryTop);
    // Hovering leaves the top row alone and moves the bottom row 35% of the way towards the top
    // colour, which flattens the gradient.
    EXPECT_EQ(VesmarButton::PrimaryRow(23, 24, true),
              VesmarPalette::Lerp(VesmarPalette::PrimaryBottom, VesmarPalette::PrimaryTop, 0.35f));
    const auto button = Make(true, false);
    const std::vector<Solid> drawn = Draw(*button, 0, 0);
    ASSERT_GE(drawn.size(), 25u);
    // The 24 one-pixel gradient rows fill indexes 0 to 23, so index 24 is the highlight, inset by
    // one pixel at the left, top and right.
    EXPECT_EQ(drawn[24].colour, VesmarPalette::White);
    EXPECT_EQ((std::array<int, 3>{drawn[24].x, drawn[24].y, drawn[24].w}),
              (std::array<int, 3>{1, 1, button->Width - 2}));
    EXPECT_FLOAT_EQ(drawn[24].alpha, 0.5f);
    EXPECT_EQ(drawn[25].colour, VesmarPalette::PrimaryOutline);
}

TEST_F(VesmarButtonTest, OnlyAnEnabledButtonUnderThePointerReportsItsId) {
    const auto window = std::make_shared<ControlTest::RecordingWindow>();
    const auto button = Make(false, false);
    window->Add(button);
    // Nothing is hovered yet, so this release must not report. The next two fail for one reason
    // each: the wrong mouse button, then the disabled flag.
    button->OnMouseUp(1, 1, MouseButtonType::Left);
    Hover(button);
    button->OnMouseUp(1, 1, MouseButtonType::Right);
    button->IsEnabled = false;
    button->OnMouseUp(1, 1, MouseButtonType::Left);
    EXPECT_TRUE(window->buttons.empty());
    // Only the flag changes here, which shows that the pointer and button conditions were already
    // met. The reported value is the id 7 given in Make.
    button->IsEnabled = true;
    button->OnMouseUp(1, 1, MouseButtonType::Left);
    EXPECT_EQ(window->buttons, std::vector<int>{7});
}

} // namespace
