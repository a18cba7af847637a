// Tests of what the text box and the hovered label draw: selection rectangles, caret and hover fill.
#include <gtest/gtest.h>

#include <memory>

#include "VesmarFixture.h"
#include "render/RenderedText.h"
#include "ui/controls/HoveredLabel.h"
#include "ui/controls/StbTextBox.h"

namespace {

using namespace Game::UI::Controls;
using ControlTest::Solid;

// Compared as a whole value to pick the selection's rectangles out of all that was drawn.
constexpr std::uint32_t SelectionColour = 0x80A06020u;

class TextDrawingTest : public ControlTest::VesmarFixture {
protected:
    // Makes a box that may wrap. With maxWidth 0 "abcd" stays in one row, while 14 breaks "ab cd
    // ef" into at least two. Multiple rows are switched on before the text is set.
    std::shared_ptr<StbTextBox> Box(const std::u16string& text, std::int32_t maxWidth) {
        auto box = std::make_shared<StbTextBox>(0, -1, maxWidth, false);
        box->set_IsSingleLine(false);
        box->SetText(text);
        box->Width = 60;
        box->Height = 40;
        return box;
    }
    // The steps inside the box's clipped region (whose end flushes the queue).
    std::vector<Solid> Selection(StbTextBox& box, int x, int y) {
        box.DrawSelection(*batcher_, x, y, 1);
        return OfColour(Read(), SelectionColour);
    }
    // Counts all that was drawn, whatever its colour, so 0 means that no caret was drawn.
    std::size_t Caret(StbTextBox& box) {
        box.DrawCaret(*batcher_, 0, 0, 1);
        return Read().size();
    }
    // Adds up the widths of single characters, the measure the expected rectangle edges are built
    // from.
    static std::int32_t Widths(const RenderedText& text, const std::u16string& of) {
        std::int32_t w = 0;
        for (char16_t c : of)
            w += text.GetCharWidth(c);
        return w;
    }
};

TEST_F(TextDrawingTest, ASelectionInOneRowIsOneHalfTransparentRectangleOverItsCharacters) {
    const auto box = Box(u"abcd", 0);
    // The end is exclusive: 1 to 3 covers "b" and "c". The rectangle therefore starts after "a",
    // one pixel below the given y, and is one pixel higher than the line.
    box->set_SelectionStart(1);
    box->set_SelectionEnd(3);
    const RenderedText& text = *box->get_RenderedText();
    const auto fills = Selection(*box, 2, 3);
    ASSERT_EQ(fills.size(), 1u);
    EXPECT_EQ(fills[0].x, 2 + Widths(text, u"a"));
    EXPECT_EQ(fills[0].y, 3 + 1);
    EXPECT_EQ(fills[0].w, Widths(text, u"bc"));
    EXPECT_EQ(fills[0].h, text.get_Lines()->LineHeight + 1);
    EXPECT_FLOAT_EQ(fills[0].alpha, 0.5f);

    // The selection itself is still set; the switch alone has to suppress its drawing.
    box->SelectionEnabled = false;
    EXPECT_TRUE(Selection(*box, 2, 3).empty());
}

TEST_F(TextDrawingTest, ASelectionOverTwoRowsFillsTheRestOfTheFirstAndTheStartOfTheNext) {
    const auto box = Box(u"ab cd ef", 14);
    const RenderedText& text = *box->get_RenderedText();
    ASSERT_GE(text.LinesCount, 2);
    const MultilinesFontInfo& first = *text.get_Lines();
    // The number of characters in the first row is also the index of the first character in the
    // second, so ending at second + 1 selects exactly one character there.
    const std::int32_t second = first.CharCount;
    box->set_SelectionStart(1);
    box->set_SelectionEnd(second + 1);
    const auto fills = Selection(*box, 0, 0);
    ASSERT_EQ(fills.size(), 2u);
    EXPECT_EQ(fills[0].x, Widths(text, u"a"));
    // The first rectangle stops at the end of the row's text, not at the edge of the box, which is
    // 60 wide.
    EXPECT_EQ(fills[0].w, first.Width - Widths(text, u"a"));
    EXPECT_EQ(fills[1].x, 0);
    EXPECT_EQ(fills[1].y, 1 + first.LineHeight);
    EXPECT_EQ(fills[1].w, text.GetCharWidthAtIndex(second));
}

TEST_F(TextDrawingTest, TheCaretIsDrawnOnlyInTheFocusedBox) {
    const auto box = Box(u"ab", 0);
    EXPECT_EQ(Caret(*box), 0u);
    // Giving the same box the focus is the one change between the two counts.
    manager_->focus = box;
    EXPECT_GT(Caret(*box), 0u);
}

TEST_F(TextDrawingTest, AHoveredLabelWithABackgroundFillsGreyUnderItsText) {
    // The fill is inset from the label: drawn at y 6 it starts at 8, and it is 4 smaller than the
    // label both ways, while x stays 5. Before the pointer is on the label nothing grey may
    // appear, even with HoverBackground set.
    const auto label = std::make_shared<HoveredLabel>(u"ab", false, 1, 2, 3, 0, 0);
    label->HoverBackground = true;
    EXPECT_TRUE(OfColour(Draw(*label, 5, 6), 0xFF808080u).empty());
    Hover(label);
    const auto fills = OfColour(Draw(*label, 5, 6), 0xFF808080u);
    ASSERT_EQ(fills.size(), 1u);
    EXPECT_EQ(fills[0].x, 5);
    EXPECT_EQ(fills[0].y, 8);
    EXPECT_EQ(fills[0].w, label->Width - 4);
    EXPECT_EQ(fills[0].h, label->Height - 4);
}

} // namespace
