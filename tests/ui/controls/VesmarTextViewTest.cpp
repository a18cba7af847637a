// The product text view: its scroll range, the thin strip and the thumb drag.
#include <gtest/gtest.h>

#include "VesmarFixture.h"
#include "render/RenderedText.h"
#include "ui/Mouse.h"
#include "ui/controls/VesmarPalette.h"
#include "ui/controls/VesmarTextView.h"

using namespace Game::UI::Controls;

namespace {

// Checks how the text view turns its text's height into a scroll range, a thumb and a drawn strip,
// and how the wheel and a drag move the scroll offset. Make overwrites the text's height after
// construction, so the expected numbers depend on the given height and not on how the fonts lay
// the text out. Teardown disposes the view and resets the shared mouse state that the drag test
// changes.
class VesmarTextViewTest : public ControlTest::VesmarFixture {
protected:
    // A view 100 high over a text of the given height.
    std::shared_ptr<VesmarTextView> Make(int textHeight) {
        view_ = std::make_shared<VesmarTextView>(60, 100, u"AAA");
        view_->Text->Height = textHeight;
        return view_;
    }
    void TearDown() override {
        if (view_)
            view_->Dispose();
        Mouse::Current().Position = {};
        Mouse::Current().LButtonPressed = false;
        VesmarFixture::TearDown();
    }
    std::shared_ptr<VesmarTextView> view_;
};

TEST_F(VesmarTextViewTest, TheTextIsAWrappedLightHtmlText) {
    const auto view = Make(10);
    EXPECT_EQ(view->Text->get_Hue(), 2955);
    EXPECT_TRUE(view->Text->IsHtml);
    EXPECT_EQ(view->Text->MaxWidth, 51);
    EXPECT_EQ(view->Text->HtmlColor & 0xFF, 0xFFu);
    view->Scroll = 40;
    // A new text starts at its top, so an offset left from the longer text cannot point past its
    // end.
    view->set_Text(u"B");
    EXPECT_EQ(view->Scroll, 0);
    EXPECT_EQ(view->Text->get_Text(), u"B");
}

TEST_F(VesmarTextViewTest, TheThumbShowsTheShareAndThePlaceOfTheView) {
    struct Case {
        int textHeight, scroll, maxScroll, thumb, thumbY;
    };
    // The thumb is 100 x 100 / text height, but at least 16: 400 gives 25, and 2000 would give 5.
    // Its place is scroll x (100 - thumb) / range: 150 x 75 / 300 = 37.5, cut to 37. A text that
    // fits has no range and a full-height thumb.
    const std::vector<Case> cases = {
        {400, 150, 300, 25, 37},
        {400, 300, 300, 25, 75},
        {80, 0, 0, 100, 0},
        {2000, 0, 1900, 16, 0},
    };
    for (const Case& c : cases) {
        VesmarTextView view(60, 100, u"");
        view.Text->Height = c.textHeight;
        view.Scroll = c.scroll;
        EXPECT_EQ(view.get_MaxScroll(), c.maxScroll) << c.textHeight;
        EXPECT_EQ(view.get_ThumbHeight(), c.thumb) << c.textHeight;
        EXPECT_EQ(view.ThumbY(), c.thumbY) << c.textHeight;
        view.Dispose();
    }
}

TEST_F(VesmarTextViewTest, TheWheelScrollsBy18WithinTheRange) {
    // The range is 130 - 100 = 30, so the second step down stops at 30 instead of 36, and the
    // second step up stops at 0 instead of -6.
    const auto view = Make(130);
    view->OnMouseWheel(MouseEventType::WheelScrollDown);
    EXPECT_EQ(view->Scroll, 18);
    view->OnMouseWheel(MouseEventType::WheelScrollDown);
    EXPECT_EQ(view->Scroll, 30);
    view->OnMouseWheel(MouseEventType::WheelScrollUp);
    view->OnMouseWheel(MouseEventType::WheelScrollUp);
    EXPECT_EQ(view->Scroll, 0);
}

TEST_F(VesmarTextViewTest, APressOnTheStripJumpsAndDragsTheThumb) {
    const auto view = Make(400);
    view->OnMouseDown(20, 50, MouseButtonType::Left);
    EXPECT_FALSE(view->Dragging) << "left of the strip";
    // The position is set together with the press because the following updates read it from the
    // mouse. x = 55 counts as the strip although its drawn part begins at 57.
    Mouse::Current().Position = {55, 60};
    view->OnMouseDown(55, 60, MouseButtonType::Left);
    EXPECT_EQ(view->Scroll, 192) << "the thumb centred on the pointer: 48 x 300 / 75";
    EXPECT_TRUE(view->Dragging);
    Mouse::Current().LButtonPressed = true;
    Mouse::Current().Position = {55, 70};
    view->Update();
    // Ten pixels of pointer are 10 x 300 / 75 = 40 of scroll: 192 + 40.
    EXPECT_EQ(view->Scroll, 232);
    Mouse::Current().Position = {55, 500};
    view->Update();
    EXPECT_EQ(view->Scroll, 300);
    Mouse::Current().LButtonPressed = false;
    view->Update();
    EXPECT_FALSE(view->Dragging);
    view->Scroll = 150;
    // At scroll 150 the thumb covers 37 to 62, so y = 40 hits it and there is no jump.
    view->OnMouseDown(55, 40, MouseButtonType::Left);
    EXPECT_EQ(view->Scroll, 150) << "a press on the thumb keeps the place";
}

TEST_F(VesmarTextViewTest, TheStripIsDrawnOnlyWhenTheTextScrolls) {
    const auto view = Make(400);
    view->Scroll = 150;
    const auto drawn = Draw(*view, 0, 0);
    const auto dim = OfColour(drawn, VesmarPalette::DimGold);
    const auto gold = OfColour(drawn, VesmarPalette::Gold);
    ASSERT_EQ(dim.size(), 1u);
    ASSERT_EQ(gold.size(), 1u);
    EXPECT_EQ((std::array<int, 4>{dim[0].x, dim[0].y, dim[0].w, dim[0].h}),
              (std::array<int, 4>{57, 0, 3, 100}));
    EXPECT_FLOAT_EQ(dim[0].alpha, 96 / 255.0f);
    EXPECT_EQ((std::array<int, 4>{gold[0].x, gold[0].y, gold[0].w, gold[0].h}),
              (std::array<int, 4>{57, 37, 3, 25}));
    // A text of 50 fits the view of 100, so even the dim strip goes.
    view->Text->Height = 50;
    EXPECT_TRUE(OfColour(Draw(*view, 0, 0), VesmarPalette::DimGold).empty());
}

} // namespace
