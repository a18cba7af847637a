// The product widgets: the meter and its text, the plate, the vitals' text helpers in both
// languages, the folded tab with its grip, the close button and the window kit's placing.
#include "ui/controls/VesmarVitals.h"

#include <gtest/gtest.h>

#include "base/text/Vesmar.h"
#include "features/widgets/VesmarClose.h"
#include "features/widgets/VesmarFoldedTab.h"
#include "features/widgets/VesmarKit.h"
#include "features/widgets/VesmarMeter.h"
#include "features/widgets/VesmarPlate.h"
#include "features/widgets/VesmarShopStyle.h"
#include "render/RenderedText.h"
#include "ui/controls/ControlArtFixture.h"
#include "ui/controls/Label.h"
#include "ui/controls/VesmarBarButton.h"
#include "ui/controls/VesmarFixture.h"
#include "ui/controls/VesmarPalette.h"
#include "ui/controls/VesmarPanel.h"

using ControlTest::Solid;
using Game::UI::Controls::VesmarPalette;

namespace {

using Box = std::array<int, 4>;
using ControlTest::Rect;

// Builds each widget, draws it through the fixture and reads back the solid rectangles in the
// order they were drawn, so an index such as drawn[1] fixes the layer as well as the shape and
// colour. The mouse tests set the hovered control with Hover and then call the handlers directly.
// The text helpers are called without a widget and compared with tables of cases. The interface
// culture is shared by the whole program, so it is put back after each test.
class WidgetsTest : public ControlTest::VesmarFixture {
protected:
    // The number test ends with pt-BR still set, so without this step later tests would format
    // their numbers in Portuguese.
    void TearDown() override {
        Vesmar::SetInterfaceCulture("");
        VesmarFixture::TearDown();
    }
};

TEST_F(WidgetsTest, AMeterFillsItsFractionAndRemakesItsTextOnlyWhenItChanges) {
    VesmarMeter meter(0, 0, 52, 10, true);
    // A maximum of zero must not be divided by: the bar stays empty and the text shows the value
    // alone, without a slash. In the next calls the fraction is held within 0 and 1, while the
    // text keeps the true numbers, as in 150/100.
    meter.Set(50, 0, VesmarPalette::Gold);
    EXPECT_FLOAT_EQ(meter.Fraction, 0);
    EXPECT_EQ(meter.get_Text(), u"50");
    meter.Set(150, 100, VesmarPalette::Gold);
    EXPECT_FLOAT_EQ(meter.Fraction, 1);
    EXPECT_EQ(meter.get_Text(), u"150/100");
    meter.Set(-5, 100, VesmarPalette::Gold);
    EXPECT_FLOAT_EQ(meter.Fraction, 0);
    // Comparing pointers shows that the object itself was kept. Comparing the text would also pass
    // after a needless remake.
    RenderedText* text = meter.get_RenderedText();
    meter.Set(-5, 100, VesmarPalette::Gold);
    EXPECT_EQ(meter.get_RenderedText(), text) << "the same text is kept";
    EXPECT_EQ(text->get_Hue(), VesmarMeter::TextHue);

    // 50 x 0.25 = 12.5 fills 12 (halves to even), in the colour or grey; dark face, dark gold frame.
    meter.Set(1, 4, VesmarPalette::Gold);
    std::vector<Solid> drawn = Draw(meter, 10, 20);
    // At least six solids: the face, the fill and the four edges of the frame. The fill lies one
    // pixel inside the frame, so a meter of 52 x 10 has 50 x 8 pixels to fill.
    ASSERT_GE(drawn.size(), 6u);
    EXPECT_EQ(drawn[0].colour, VesmarPalette::Dark);
    EXPECT_EQ(Rect(drawn[0]), (Box{10, 20, 52, 10}));
    EXPECT_EQ(Rect(drawn[1]), (Box{11, 21, 12, 8}));
    EXPECT_EQ(drawn[1].colour, VesmarPalette::Gold);
    EXPECT_EQ(drawn[2].colour, VesmarPalette::DimGold);
    EXPECT_NEAR(drawn[2].alpha, 191 / 255.0f, 1e-6);
    meter.Greyed = true;
    EXPECT_EQ(Draw(meter, 10, 20)[1].colour, VesmarMeter::Grey);
    // With no fill drawn the frame moves up from index 2 to index 1, which is why its dim gold is
    // expected there. The meter is still greyed, so a fill would have shown as grey.
    meter.Set(0, 4, VesmarPalette::Gold);
    EXPECT_EQ(Draw(meter, 10, 20)[1].colour, VesmarPalette::DimGold) << "an empty fill draws nothing";
    // Dispose must hand the meter's text back to the pool, which then holds one more than before.
    const std::size_t pool = RenderedText::get_PoolCount();
    meter.Dispose();
    EXPECT_EQ(RenderedText::get_PoolCount(), pool + 1);
}

TEST_F(WidgetsTest, APlateHasItsStripeAndItsAlertLook) {
    VesmarPlate plate(40, 12);
    EXPECT_FALSE(plate.AcceptsMouse);
    // The same plate is switched between the two looks, so the colours have to be chosen at
    // drawing time. An alert changes the face, the band and the outline, but the stripe follows
    // Colour in both.
    for (const bool alert : {false, true}) {
        plate.Alert = alert;
        plate.Colour = VesmarVitals::NotorietyColour(1);
        const std::vector<Solid> drawn = Draw(plate, 0, 0);
        // Seven solids in order: the face, the band along the top, four outline edges and the
        // stripe. The stripe is drawn last and stays inside the outline, so its height is 12 - 2 =
        // 10.
        ASSERT_EQ(drawn.size(), 7u);
        EXPECT_EQ(drawn[0].colour, alert ? VesmarPlate::AlertFill : VesmarPlate::Face);
        EXPECT_EQ(Rect(drawn[1]), (Box{0, 0, 40, 2}));
        EXPECT_EQ(drawn[1].colour, alert ? VesmarPlate::AlertBand : VesmarPalette::Hover);
        EXPECT_NEAR(drawn[1].alpha, 0.6f, 1e-6);
        EXPECT_EQ(drawn[2].colour, alert ? VesmarPalette::DangerOutline : VesmarPalette::Gold);
        EXPECT_EQ(Rect(drawn[6]), (Box{1, 1, 3, 10}));
        EXPECT_EQ(drawn[6].colour, VesmarPalette::FromRgb(0x3C78E6));
    }
}

TEST_F(WidgetsTest, ANameAndTitleSplitAtTheirComma) {
    struct Case {
        std::u16string text, name, title;
    };
    // The first comma splits and both parts are trimmed, so a later comma stays in the title:
    // "Lord , x". A text that starts with its comma has no name before it and is kept whole as the
    // name.
    for (const Case& c : {Case{u" Ardan, the Smith ", u"Ardan", u"the Smith"}, Case{u"Ardan,", u"Ardan", u""},
                          Case{u", the Smith", u", the Smith", u""}, Case{u"Ardan, ", u"Ardan", u""},
                          Case{u"Ardan ,  Lord , x", u"Ardan", u"Lord , x"}, Case{u"", u"", u""}}) {
        // The question marks show that both out values are written in each case, even when the
        // result is empty.
        std::u16string name = u"?", title = u"?";
        VesmarVitals::SplitTitle(c.text, name, title);
        EXPECT_EQ(name, c.name) << std::string(c.text.begin(), c.text.end());
        EXPECT_EQ(title, c.title) << std::string(c.text.begin(), c.text.end());
    }
}

TEST_F(WidgetsTest, WrapFillsLinesAndCutsAWordWiderThanTheWidth) {
    // One pixel a character.
    const VesmarVitals::Measure measure = [](std::u16string_view text) { return std::int32_t(text.size()); };
    struct Case {
        std::u16string text;
        int width;
        std::vector<std::u16string> lines;
    };
    // Words are joined while the line still fits, so "one two" just fills a width of 7, and a run
    // of spaces counts as one. At width 3 the long word is cut into abc, def and gh, and c starts
    // a new line because "gh c" would need 4. At width 0 a line still takes one character, or the
    // wrapping would never end.
    const std::vector<Case> cases = {
        {u"  ", 10, {}},
        {u"one two three", 7, {u"one two", u"three"}},
        {u"one  two", 20, {u"one two"}},
        {u"ab abcdefgh c", 3, {u"ab", u"abc", u"def", u"gh", u"c"}},
        {u"abc", 0, {u"a", u"b", u"c"}},
    };
    for (const Case& c : cases)
        EXPECT_EQ(VesmarVitals::Wrap(c.text, c.width, measure), c.lines)
            << std::string(c.text.begin(), c.text.end()) << " at " << c.width;
}

TEST_F(WidgetsTest, NumbersAndNotorietyColoursFollowTheirTables) {
    struct Case {
        std::int64_t n;
        std::u16string english, portuguese;
    };
    for (const Case& c : {Case{1234567, u"1,234,567", u"1.234.567"}, Case{999, u"999", u"999"},
                          Case{-12000, u"-12,000", u"-12.000"}, Case{0, u"0", u"0"}}) {
        // The culture is changed between two calls with the same number, so the separator must be
        // looked up on each call.
        Vesmar::SetInterfaceCulture("");
        EXPECT_EQ(VesmarVitals::Number(c.n), c.english);
        Vesmar::SetInterfaceCulture("pt-BR");
        EXPECT_EQ(VesmarVitals::Number(c.n), c.portuguese);
    }
    // The index is the notoriety value. 0, 3, 4 and 8 share one grey; the others have colours of
    // their own.
    const std::uint32_t colours[] = {0x9AA0A6, 0x3C78E6, 0x3FBF55, 0x9AA0A6, 0x9AA0A6,
                                     0xE08A2E, 0xD04538, 0xE0C040, 0x9AA0A6};
    for (std::uint8_t notoriety = 0; notoriety < 9; ++notoriety)
        EXPECT_EQ(VesmarVitals::NotorietyColour(notoriety), VesmarPalette::FromRgb(colours[notoriety]))
            << int(notoriety);
}

TEST_F(WidgetsTest, AFoldedTabIsSizedByItsCaptionWithItsButtonAndGrip) {
    const auto tab = VesmarFoldedTab::Create(7, u"AAaa", u"Open");
    const int caption = tab->Caption->Width;
    ASSERT_GT(caption, 0);
    // From the left: margin 8, button 17, gap 4, caption, gap 4, grip 8, margin 4, which is the
    // caption plus 45. The height is the 17 of the button with 8 above and below.
    EXPECT_EQ((std::array<int, 2>{tab->Width, tab->Height}), (std::array<int, 2>{caption + 45, 33}));
    EXPECT_EQ(tab->Caption->X, 29);
    EXPECT_EQ(tab->Caption->Y, 8 + (17 - tab->Caption->Height) / 2);
    EXPECT_EQ(tab->Caption->get_Hue(), 2307);
    EXPECT_EQ((Box{tab->Button->X, tab->Button->Y, tab->Button->Width, tab->Button->Height}),
              (Box{8, 8, 17, 17}));
    EXPECT_EQ(tab->Button->ButtonId, 7);
    EXPECT_EQ(std::get<std::u16string>(tab->Button->Tooltip), u"Open");
    EXPECT_EQ(tab->Button->TooltipMaxWidth, 200);
    EXPECT_EQ((Box{tab->Grip->X, tab->Grip->Y, tab->Grip->Width, tab->Grip->Height}),
              (Box{tab->Width - 12, 8, 8, 17}));
    EXPECT_FALSE(tab->AcceptsMouse);
    ASSERT_EQ(tab->get_Children().size(), 4u);
    EXPECT_TRUE(std::dynamic_pointer_cast<Game::UI::Controls::VesmarPanel>(tab->get_Children()[0]));
    // The tooltip is a variant, and get_if gives null when it does not hold a string. An empty
    // tooltip text must therefore not be stored as an empty string.
    EXPECT_EQ(std::get_if<std::u16string>(&VesmarFoldedTab::Create(1, u"A", u"")->Button->Tooltip), nullptr);

    // Height 17: four pairs of dots.
    const std::vector<Solid> dots = Draw(*tab->Grip, 100, 50);
    ASSERT_EQ(dots.size(), 8u);
    // Each pair is a left and a right dot in one row, with rows 4 pixels apart. The last row
    // starts at 52 + 12 = 64 and ends inside the grip, which reaches down to 67.
    for (int i = 0; i < 4; ++i) {
        EXPECT_EQ(Rect(dots[std::size_t(2 * i)]), (Box{101, 52 + 4 * i, 2, 2}));
        EXPECT_EQ(Rect(dots[std::size_t(2 * i + 1)]), (Box{105, 52 + 4 * i, 2, 2}));
        EXPECT_NEAR(dots[std::size_t(2 * i)].alpha, 0.7f, 1e-6);
    }
    tab->Dispose();
}

TEST_F(WidgetsTest, TheCloseButtonWinsTheClickReportsItsIdAndPassesARightClickOn) {
    struct Window : ControlTest::RecordingWindow {
        std::vector<std::array<int, 3>> releases;
        // Records what the button passes on to its parent, in the coordinates the parent receives.
        void OnMouseUp(std::int32_t x, std::int32_t y, MouseButtonType button) override {
            releases.push_back({x, y, int(button)});
        }
    };
    const auto window = std::make_shared<Window>();
    window->X = 100;
    window->Y = 40;
    const auto close = VesmarKit::Close(200, 6, 9);
    window->Add(close);
    // The button is 20 wide and keeps the margin of 6 from the right edge: 200 - 20 - 6 = 174.
    EXPECT_EQ((Box{close->X, close->Y, close->Width, close->Height}), (Box{174, 6, 20, 20}));
    EXPECT_EQ(close->get_Priority(), 0);
    EXPECT_FALSE(close->CanMove);

    close->OnMouseUp(3, 4, MouseButtonType::Left);
    EXPECT_TRUE(window->buttons.empty()) << "not under the mouse";
    Hover(close);
    // The middle release is neither reported as a click nor passed on, as the two exact lists
    // below show.
    close->OnMouseUp(3, 4, MouseButtonType::Middle);
    close->OnMouseUp(3, 4, MouseButtonType::Left);
    EXPECT_EQ(window->buttons, std::vector<int>{9});
    close->OnMouseUp(3, 4, MouseButtonType::Right);
    // The point is moved from the button's space to the window's: 174 + 3 = 177 and 6 + 4 = 10.
    // The window's own place at 100, 40 is not added.
    EXPECT_EQ(window->releases, (std::vector<std::array<int, 3>>{{177, 10, int(MouseButtonType::Right)}}))
        << "at the same point of the window";

    for (const bool hot : {false, true}) {
        Hover(hot ? close : nullptr);
        const std::vector<Solid> drawn = Draw(*close, 0, 0);
        // One face, four frame edges and an 18-pixel cross. The cross is drawn row by row, one
        // pixel of each diagonal at a time, so index 22 is the second pixel of the ninth row, at
        // 5, 13.
        ASSERT_EQ(drawn.size(), 1u + 4u + 18u);
        EXPECT_EQ(drawn[0].colour, hot ? VesmarPalette::Hover : VesmarPalette::Dark);
        EXPECT_NEAR(drawn[0].alpha, hot ? 1 : 0.7f, 1e-6);
        EXPECT_NEAR(drawn[1].alpha, hot ? 1 : 0.6f, 1e-6);
        EXPECT_EQ(Rect(drawn[5]), (Box{5, 5, 1, 1}));
        EXPECT_EQ(Rect(drawn[6]), (Box{13, 5, 1, 1}));
        EXPECT_EQ(Rect(drawn[22]), (Box{5, 13, 1, 1}));
        EXPECT_EQ(drawn[22].colour, hot ? VesmarPalette::LightGold : VesmarPalette::Gold);
    }
    Hover(nullptr);
    VesmarClose orphan(3);
    // The button lives on the stack, so the pointer gets a deleter that does nothing. Neither
    // release may rely on a parent, as there is none, and the hover is cleared before the button
    // goes out of scope.
    Hover(std::shared_ptr<Game::UI::Controls::Control>(&orphan, [](auto*) {}));
    orphan.OnMouseUp(1, 1, MouseButtonType::Left);
    orphan.OnMouseUp(1, 1, MouseButtonType::Right);
    Hover(nullptr);
    window->Dispose();
}

TEST_F(WidgetsTest, ATitleIsFittedAndCentredInTheBandBelowTheMargin) {
    const int glyph = VesmarShopStyle::Width(u"A");
    ASSERT_GT(glyph, 0);
    const auto title = VesmarKit::Title(u"AAAA", 200, 10, 0, 2307);
    EXPECT_EQ(title->get_Text(), u"AAAA");
    EXPECT_EQ(title->get_Hue(), 2307);
    EXPECT_EQ(title->X, (200 - title->Width) / 2);
    EXPECT_EQ(title->Y, 10 + (20 - title->Height) / 2);
    // The width by default: 80 - 2 x 10 - 56 leaves 4 pixels, too narrow for the text.
    EXPECT_EQ(VesmarKit::Title(u"AAAA", 80, 10, 0, 51)->get_Text(), u"");
    // The same window of 80 pixels now keeps the text, because a width other than 0 replaces the
    // computed one.
    EXPECT_EQ(VesmarKit::Title(u"AAAA", 80, 10, 4 * glyph, 51)->get_Text(), u"AAAA") << "a given width wins";

    auto label = std::make_shared<Game::UI::Controls::Label>(u"A", true, 51);
    // Sizes set by hand make the sums independent of the font and leave an odd remainder, so the
    // rounding shows.
    label->Width = 7;
    label->Height = 5;
    EXPECT_EQ(VesmarKit::Centre(label, 10, 20)->X, 16) << "(20 - 7) / 2 toward zero";
    // -2 - 5 = -7, and half of it toward zero is -3, so Y is 0. Rounding down would give -1.
    EXPECT_EQ(VesmarKit::Middle(label, 3, -2)->Y, 3 + (-7) / 2);
}

} // namespace
