// The product's button bars: the strip, its buttons (caption, icon, badge, danger) and the page arrow.
#include <gtest/gtest.h>

#include "ControlArtFixture.h"
#include "VesmarFixture.h"
#include "render/RenderedText.h"
#include "ui/controls/VesmarBar.h"
#include "ui/controls/VesmarBarButton.h"
#include "ui/controls/VesmarBarToggle.h"
#include "ui/controls/VesmarPalette.h"

using namespace Game::UI::Controls;
using ControlTest::Solid;

namespace {

// Records the releases handed to it, in its own coordinates.
class StripWindow : public ControlTest::RecordingWindow {
public:
    std::vector<std::array<int, 3>> releases;
    void OnMouseUp(std::int32_t x, std::int32_t y, MouseButtonType button) override {
        releases.push_back({x, y, int(button)});
    }
};

class VesmarBarTest : public ControlTest::VesmarFixture {
protected:
    // The base is set up first. The window lies away from the origin, so coordinates within the
    // strip cannot be mistaken for screen coordinates.
    void SetUp() override {
        VesmarFixture::SetUp();
        window_->X = 100;
        window_->Y = 50;
    }
    // Releases the window and the controls in it before the base takes its own parts down.
    void TearDown() override {
        window_->Dispose();
        VesmarFixture::TearDown();
    }
    // Places the control in the window and returns it with its own type, so that tests can go on
    // using its members.
    template <typename T>
    std::shared_ptr<T> InStrip(std::shared_ptr<T> control, int x = 30, int y = 4) {
        control->X = x;
        control->Y = y;
        window_->Add(control);
        return control;
    }
    std::shared_ptr<StripWindow> window_ = std::make_shared<StripWindow>();
};

TEST_F(VesmarBarTest, TheStripIsAMovableGradientWithoutInput) {
    VesmarBar bar(50, 10);
    EXPECT_TRUE(bar.CanMove);
    EXPECT_FALSE(bar.AcceptsMouse);
    const std::vector<Solid> drawn = Draw(bar, 0, 0);
    // Ten rows of gradient, one for each pixel of height, then the four edges of the outline.
    ASSERT_EQ(drawn.size(), 14u);
    EXPECT_EQ(drawn[0].colour, VesmarPalette::Hover);
    // Row 3 has the weight 3 / 6 = 0.5. Row 6 reaches 1, and row 9 would be 1.5 without the cap.
    EXPECT_EQ(drawn[3].colour, VesmarPalette::Gradient(3 / (10 * 0.6f)));
    EXPECT_EQ(drawn[6].colour, VesmarPalette::GradientEnd) << "weight i / (h x 0.6) is capped at 1";
    EXPECT_EQ(drawn[9].colour, VesmarPalette::GradientEnd);
    for (int i = 10; i < 14; ++i) {
        EXPECT_EQ(drawn[i].colour, VesmarPalette::Gold);
        EXPECT_NEAR(drawn[i].alpha, 128 / 255.0f, 1e-6);
    }
}

TEST_F(VesmarBarTest, AButtonsFillAndOutlineFollowDangerAndHover) {
    struct Case {
        bool danger, hovered;
        std::uint32_t fill;
        float fillAlpha;
        std::uint32_t outline;
        float outlineAlpha;
    };
    // Danger picks the pair of colours, and hovering makes the fill opaque. The outline changes
    // with hovering for a plain button alone, from 0.6 to 1.
    const std::vector<Case> cases = {
        {false, false, VesmarPalette::Dark, 140 / 255.0f, VesmarPalette::Gold, 0.6f},
        {false, true, VesmarPalette::Hover, 1, VesmarPalette::Gold, 1},
        {true, false, VesmarPalette::DangerFill, 217 / 255.0f, VesmarPalette::DangerOutline, 1},
        {true, true, VesmarPalette::DangerHover, 1, VesmarPalette::DangerOutline, 1},
    };
    for (const Case& c : cases) {
        const auto button = InStrip(std::make_shared<VesmarBarButton>(4, u"AB"));
        button->Danger = c.danger;
        // Disabled in all four cases, so the expected alphas also show that a disabled button is
        // not drawn fainter.
        button->IsEnabled = false;
        Hover(c.hovered ? button : nullptr);
        const std::vector<Solid> drawn = Draw(*button, 0, 0);
        const std::string name = std::string(c.danger ? "danger" : "plain") + (c.hovered ? " hovered" : "");
        // The fill, four outline edges and at least one piece of caption. The checks below rely on
        // this order: index 0 is the fill and index 1 the first edge.
        ASSERT_GE(drawn.size(), 6u) << name;
        EXPECT_EQ(drawn[0].colour, c.fill) << name;
        EXPECT_NEAR(drawn[0].alpha, c.fillAlpha, 1e-6) << name << ": always at full alpha";
        EXPECT_EQ(drawn[1].colour, c.outline) << name;
        EXPECT_NEAR(drawn[1].alpha, c.outlineAlpha, 1e-6) << name;
        // The caption's pieces are recorded with colour 0, which sets them apart from the fills.
        EXPECT_FALSE(OfColour(drawn, 0).empty()) << name << ": the caption";
        // Removes the button before the next case adds its own at the same place.
        button->Dispose();
    }
}

TEST_F(VesmarBarTest, AnIconReplacesTheCaptionAndTheBadgeSitsTopRight) {
    const auto button = InStrip(std::make_shared<VesmarBarButton>(4, u"AB"));
    const int w = button->Width;
    // The button is as wide as its caption plus 18, and this width stays when an icon replaces the
    // caption.
    EXPECT_EQ(w, button->Caption->Width + 18);
    EXPECT_EQ(button->Height, 21);
    // Each "#" is one pixel and each "." a gap, so this icon is 4 x 2 with four pixels set.
    button->Icon = {"#..#", ".##."};
    button->Badge = true;
    for (const bool hovered : {false, true}) {
        Hover(hovered ? button : nullptr);
        const std::vector<Solid> drawn = Draw(*button, 0, 0);
        EXPECT_TRUE(OfColour(drawn, 0).empty()) << "no caption";
        std::vector<Solid> pixels;
        // Of what is drawn here, the icon's pixels are the ones of size 1 x 1.
        for (const Solid& s : drawn)
            if (s.w == 1 && s.h == 1)
                pixels.push_back(s);
        ASSERT_EQ(pixels.size(), 4u);
        // Centred with whole numbers: (21 - 2) / 2 is 9. The pixels come row by row, so the last
        // is the third column of the second row, at left + 2 and y 10.
        const int left = (w - 4) / 2, top = (21 - 2) / 2;
        EXPECT_EQ((std::array<int, 2>{pixels[0].x, pixels[0].y}), (std::array<int, 2>{left, top}));
        EXPECT_EQ((std::array<int, 2>{pixels[3].x, pixels[3].y}), (std::array<int, 2>{left + 2, top + 1}));
        for (const Solid& p : pixels)
            EXPECT_EQ(p.colour, hovered ? VesmarPalette::LightGold : VesmarPalette::Gold);
        const std::vector<Solid> dot = OfColour(drawn, VesmarPalette::DangerOutline);
        ASSERT_EQ(dot.size(), 1u);
        // A dot 7 wide that starts at w - 9 ends 2 before the right edge, the same gap as at the
        // top.
        EXPECT_EQ((std::array<int, 4>{dot[0].x, dot[0].y, dot[0].w, dot[0].h}),
                  (std::array<int, 4>{w - 9, 2, 7, 7}));
        EXPECT_EQ(drawn.back().colour, VesmarPalette::LightGold) << "the dot's outline";
    }
    // A new text must measure the button again. The hue of the hover caption is read after this,
    // so it has to hold for the new text as well.
    button->set_Text(u"ABAB");
    EXPECT_EQ(button->Width, button->Caption->Width + 18);
    EXPECT_GT(button->Width, w);
    EXPECT_EQ(button->HoverCaption->get_Hue(), 1153);
}

TEST_F(VesmarBarTest, TheArrowPointsItsWayAndLightsUpWhenHovered) {
    for (const bool left : {true, false}) {
        const auto toggle = InStrip(std::make_shared<VesmarBarToggle>(left, 2));
        for (const bool hovered : {false, true}) {
            Hover(hovered ? toggle : nullptr);
            const std::vector<Solid> drawn = Draw(*toggle, 0, 0);
            // Five columns make the arrow. Hovering puts a fill and four outline edges before
            // them.
            ASSERT_EQ(drawn.size(), hovered ? 10u : 5u);
            if (hovered) {
                EXPECT_EQ((std::array<int, 3>{int(drawn[0].colour), drawn[0].w, drawn[0].h}),
                          (std::array<int, 3>{int(VesmarPalette::Hover), 21, 21}));
                EXPECT_EQ(drawn[1].colour, VesmarPalette::Gold);
            }
            for (int i = 0; i < 5; ++i) {
                // Counted from the end, since the arrow is drawn last in both states.
                const Solid& column = drawn[drawn.size() - 5 + i];
                // The reach is how far a column extends above and below y 10. Pointing left it
                // grows from 0 to 4: column 0 is one pixel at y 10, column 4 runs from y 6 to 14.
                // Pointing right it is mirrored.
                const int reach = left ? i : 4 - i;
                EXPECT_EQ((std::array<int, 4>{column.x, column.y, column.w, column.h}),
                          (std::array<int, 4>{8 + i, 10 - reach, 1, 2 * reach + 1}))
                    << left << " column " << i;
                EXPECT_EQ(column.colour, hovered ? VesmarPalette::LightGold : VesmarPalette::Gold);
            }
        }
        toggle->Dispose();
    }
}

TEST_F(VesmarBarTest, LeftReleasesUnderThePointerActAndRightReleasesGoToTheStrip) {
    const auto button = InStrip(std::make_shared<VesmarBarButton>(4, u"AB"), 30, 4);
    const auto toggle = InStrip(std::make_shared<VesmarBarToggle>(true, 2), 80, 4);
    EXPECT_EQ(button->get_Priority(), 0);
    EXPECT_EQ(toggle->get_Priority(), 0);
    // A left release acts only while its control is the hovered one, whatever point is passed in.
    button->OnMouseUp(3, 5, MouseButtonType::Left);
    toggle->OnMouseUp(3, 5, MouseButtonType::Left);
    EXPECT_TRUE(window_->buttons.empty() && window_->pages.empty()) << "not under the pointer";
    Hover(button);
    button->OnMouseUp(3, 5, MouseButtonType::Left);
    Hover(toggle);
    toggle->OnMouseUp(3, 5, MouseButtonType::Left);
    EXPECT_EQ(window_->buttons, std::vector<int>{4});
    EXPECT_EQ(window_->pages, std::vector<int>{2});
    // Right releases are passed on even when neither control is under the pointer.
    Hover(nullptr);
    button->OnMouseUp(3, 5, MouseButtonType::Right);
    toggle->OnMouseUp(3, 5, MouseButtonType::Right);
    const int right = int(MouseButtonType::Right);
    // The control's position is added to the point: 30 + 3 = 33 and 80 + 3 = 83, with 4 + 5 = 9
    // for both. The window's own 100, 50 is not added. Exactly two entries also means that no left
    // release was passed on.
    EXPECT_EQ(window_->releases, (std::vector<std::array<int, 3>>{{33, 9, right}, {83, 9, right}}))
        << "the same point, in the strip's coordinates";
}

} // namespace
