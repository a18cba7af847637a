// The product's nice button: its label hue and its list and framed looks.
#include <gtest/gtest.h>

#include "VesmarFixture.h"
#include "render/RenderedText.h"
#include "ui/controls/VesmarNiceButton.h"
#include "ui/controls/VesmarPalette.h"

using namespace Game::UI::Controls;
using ControlTest::Solid;

namespace {

// The tests put a 60 by 20 button into each combination of style, selection and hover, then check
// its label hue after Update and its frame after drawing. The two paths are separate: the hue is
// read from the label, the frame from the queued rectangles. Make sets ListStyle right after
// construction and records the button for disposal in TearDown.
class VesmarNiceButtonTest : public ControlTest::VesmarFixture {
protected:
    std::shared_ptr<VesmarNiceButton> Make(bool list) {
        auto button = std::make_shared<VesmarNiceButton>(0, 0, 60, 20, 1, u"AB", 0, TEXT_ALIGN_TYPE::Center,
                                                         std::uint16_t(0), true, std::uint8_t(1));
        button->ListStyle = list;
        buttons_.push_back(button);
        return button;
    }
    void TearDown() override {
        for (const auto& b : buttons_)
            b->Dispose();
        VesmarFixture::TearDown();
    }
    std::vector<std::shared_ptr<VesmarNiceButton>> buttons_;
};

TEST_F(VesmarNiceButtonTest, EachUpdateGivesTheLabelTheHueOfItsState) {
    struct Case {
        bool list, selectable, selected, hovered;
        std::uint16_t hue;
    };
    // In list style selection beats hover, so a selected row under the pointer keeps 51, and
    // resting rows use 2955. Framed buttons rest at 51 whether selected or not, and hovering gives
    // 1153 even when the button is not selectable.
    const std::vector<Case> cases = {
        {true, true, true, true, 51},    {true, true, false, true, 1153},   {true, true, false, false, 2955},
        {false, true, false, false, 51}, {false, false, false, true, 1153}, {false, true, true, false, 51},
    };
    for (const Case& c : cases) {
        const auto button = Make(c.list);
        button->set_IsSelected(c.selected);
        button->Selectable = c.selectable;
        Hover(c.hovered ? button : nullptr);
        // The hue is checked only after this call, because Update is what applies the state set
        // above.
        button->Update();
        EXPECT_EQ(button->Label->get_Hue(), c.hue) << c.list << c.selectable << c.selected << c.hovered;
    }
}

TEST_F(VesmarNiceButtonTest, TheListAndFramedLooksFollowSelectionAndHover) {
    struct Case {
        bool list, selected, hovered;
        std::vector<std::pair<std::uint32_t, float>> frame;
    };
    const float rest = 140 / 255.0f;
    const std::uint32_t gold = VesmarPalette::Gold, hover = VesmarPalette::Hover;
    // Each frame lists colour and alpha in drawing order. A resting list row has no frame, a
    // hovered one has a single translucent fill, and a selected one adds a gold bar. Framed
    // buttons have a fill and then four outline sides, whose alpha rises from 0.6 to 1 on hover.
    const std::vector<Case> cases = {
        {true, false, false, {}},
        {true, false, true, {{hover, 0.55f}}},
        {true, true, false, {{hover, 1}, {gold, 1}}},
        {false,
         false,
         false,
         {{VesmarPalette::Dark, rest}, {gold, 0.6f}, {gold, 0.6f}, {gold, 0.6f}, {gold, 0.6f}}},
        {false, false, true, {{hover, 1}, {gold, 1}, {gold, 1}, {gold, 1}, {gold, 1}}},
    };
    for (const Case& c : cases) {
        const auto button = Make(c.list);
        button->set_IsSelected(c.selected);
        Hover(c.hovered ? button : nullptr);
        const std::vector<Solid> drawn = Draw(*button, 0, 0);
        const std::string name = std::string(c.list ? "list" : "framed") + (c.selected ? " selected" : "") +
                                 (c.hovered ? " hovered" : "");
        // More solids than the frame are allowed, since the label is drawn after it.
        ASSERT_GE(drawn.size(), c.frame.size()) << name;
        for (std::size_t i = 0; i < c.frame.size(); ++i) {
            EXPECT_EQ(drawn[i].colour, c.frame[i].first) << name << " " << i;
            EXPECT_NEAR(drawn[i].alpha, c.frame[i].second, 1e-6) << name << " " << i;
        }
        if (c.list && c.selected) {
            EXPECT_EQ((std::array<int, 4>{drawn[1].x, drawn[1].y, drawn[1].w, drawn[1].h}),
                      (std::array<int, 4>{0, 0, 2, 20}))
                << "the bar down the left edge";
        }
        // The next solid must differ in colour from the last frame piece, which catches an extra
        // side or bar. The check for an empty frame comes first because back() needs an element.
        if (!c.frame.empty() && drawn.size() > c.frame.size()) {
            EXPECT_NE(drawn[c.frame.size()].colour, c.frame.back().first)
                << name << ": then the base's drawing";
        }
    }
}

} // namespace
