// The product text style (the language test, widths and the fit with dots) and the shop controls:
// the bar, the art box with its sizes and hue modes, the button kinds and the text field.
#include "features/widgets/VesmarShopStyle.h"

#include <gtest/gtest.h>

#include "base/text/Vesmar.h"
#include "features/widgets/VesmarShopArt.h"
#include "features/widgets/VesmarShopBar.h"
#include "features/widgets/VesmarShopButton.h"
#include "features/widgets/VesmarShopField.h"
#include "render/RenderedText.h"
#include "support/TestFonts.h"
#include "ui/controls/ControlArtFixture.h"
#include "ui/controls/Label.h"
#include "ui/controls/StbTextBox.h"
#include "ui/controls/VesmarFixture.h"
#include "ui/controls/VesmarPalette.h"

using ControlTest::Solid;
using Game::UI::Controls::VesmarPalette;

namespace {

using Box = std::array<int, 4>;
using ControlTest::Rect;

// The culture has to match pt-BR as a whole: neither the bare language nor another country's form
// is enough.
TEST(VesmarShopStyle, PortugueseIsExactlyTheBrazilianCulture) {
    for (const auto& [culture, portuguese] : std::vector<std::pair<std::string, bool>>{
             {"pt-BR", true}, {"pt-PT", false}, {"pt", false}, {"en-US", false}, {"", false}}) {
        Vesmar::SetInterfaceCulture(culture);
        EXPECT_EQ(VesmarShopStyle::get_Portuguese(), portuguese) << culture;
    }
    // The culture is set through a static call and would outlast this test.
    Vesmar::SetInterfaceCulture("");
}

TEST(VesmarShopStyle, FitKeepsWhatFitsAndCutsTheRestBeforeDots) {
    // Has to come before the fonts object, which serves the rest of the test.
    EXPECT_EQ(VesmarShopStyle::Width(u"AB"), 0) << "without fonts";
    TestSupport::TestFonts fonts("shop-style");
    // Widths are measured and not written as numbers, so the cases below hold for whatever size
    // the test font has, as long as its capitals are equally wide.
    const int glyph = VesmarShopStyle::Width(u"A");
    const int dots = VesmarShopStyle::Width(u"...");
    ASSERT_GT(glyph, 0);
    EXPECT_EQ(VesmarShopStyle::Width(u"ABCD"), 4 * glyph);
    EXPECT_EQ(VesmarShopStyle::Width(u""), 0);
    struct Case {
        std::u16string text;
        int maxWidth;
        std::u16string fitted;
    };
    // The width of a space is what is left of the whole after its four letters.
    const int space = VesmarShopStyle::Width(u"AB CD") - 4 * glyph;
    // The dots are as wide as three letters here, so ABCDE in four letters' width keeps A and the
    // dots. One pixel less still has room for the dots alone, yet the result is empty: dots never
    // stand without a letter. In AB CDEFG the space would fit too, but it is dropped before the
    // dots.
    const std::vector<Case> cases = {
        {u"ABCD", 4 * glyph, u"ABCD"},
        {u"ABCDE", 4 * glyph, u"A..."},
        {u"ABCDE", 4 * glyph - 1, u""},
        {u"ABCDEFGH", 3 * glyph + dots, u"ABC..."},
        {u"AB CDEFG", 2 * glyph + space + dots, u"AB..."},
        {u"ABCD", dots - 1, u""},
        {u"ABCD", 0, u""},
        {u"", 100, u""},
    };
    for (const Case& c : cases)
        EXPECT_EQ(VesmarShopStyle::Fit(c.text, c.maxWidth), c.fitted)
            << std::string(c.text.begin(), c.text.end()) << " in " << c.maxWidth;

    // The last argument chooses the cell, 30 for normal text and 20 for dimmed.
    const auto label = VesmarShopStyle::Text(u"AB", 2955, false);
    EXPECT_EQ(label->get_Hue(), 2955);
    EXPECT_EQ(label->get_Cell(), 30);
    EXPECT_EQ(label->get_RenderedText()->get_Font(), 1);
    EXPECT_TRUE(label->get_RenderedText()->IsUnicode);
    EXPECT_EQ(label->get_RenderedText()->Style, FontStyle::Outline);
    EXPECT_EQ(VesmarShopStyle::Text(u"AB", 2955, true)->get_Cell(), 20) << "dimmed";
}

class ShopControlsTest : public ControlTest::VesmarFixture {};

TEST_F(ShopControlsTest, ABarIsOneOpaqueRectangleWithoutInput) {
    VesmarShopBar bar(3, 4, 20, 5, VesmarPalette::Gold);
    EXPECT_FALSE(bar.AcceptsMouse);
    EXPECT_FALSE(bar.CanMove);
    // The bar is drawn at the position passed to Draw, 10, 11, and not at its own 3, 4; only its
    // size comes from the constructor.
    const std::vector<Solid> drawn = Draw(bar, 10, 11);
    ASSERT_EQ(drawn.size(), 1u);
    EXPECT_EQ(Rect(drawn[0]), (Box{10, 11, 20, 5}));
    EXPECT_EQ(drawn[0].colour, VesmarPalette::Gold);
    EXPECT_FLOAT_EQ(drawn[0].alpha, 1);
}

TEST_F(ShopControlsTest, ButtonKindsHaveTheirWidthsGlyphsAndDisabledLook) {
    const auto text = std::make_shared<VesmarShopButton>(VesmarShopButton::Text, u"AB");
    const auto sort = std::make_shared<VesmarShopButton>(VesmarShopButton::SortHeader, u"AB");
    const auto plus = std::make_shared<VesmarShopButton>(VesmarShopButton::Plus);
    const auto minus = std::make_shared<VesmarShopButton>(VesmarShopButton::Minus);
    const int caption = text->NormalText->Width;
    ASSERT_GT(caption, 0);
    EXPECT_EQ(text->Width, caption + 16);
    // Eleven wider than the text button with the same caption. That leaves room for the triangle,
    // whose widest row runs from w - 13 to w - 8.
    EXPECT_EQ(sort->Width, caption + 27);
    EXPECT_EQ(plus->Width, 22);
    EXPECT_EQ(minus->Width, 22);
    EXPECT_EQ(plus->Height, 22);
    EXPECT_EQ(plus->get_Priority(), 0) << "ahead of the row under it";

    // The plus: two bars centred; the minus: the flat one only.
    Hover(nullptr);
    std::vector<Solid> drawn = Draw(*plus, 0, 0);
    // The order is fixed and the indices below rely on it: the fill at 0, the four edges at 1 to
    // 4, then the glyph's bars.
    ASSERT_EQ(drawn.size(), 1u + 4u + 2u);
    EXPECT_EQ(drawn[0].colour, VesmarPalette::Dark);
    EXPECT_NEAR(drawn[0].alpha, 0.549f, 1e-3);
    EXPECT_NEAR(drawn[1].alpha, 0.6f, 1e-6);
    // Centred in 22 x 22: (22 - 8) / 2 is 7 and (22 - 2) / 2 is 10. The upright bar has the two
    // swapped.
    EXPECT_EQ(Rect(drawn[5]), (Box{7, 10, 8, 2}));
    EXPECT_EQ(Rect(drawn[6]), (Box{10, 7, 2, 8}));
    EXPECT_EQ(drawn[6].colour, VesmarPalette::Gold);
    EXPECT_EQ(Draw(*minus, 0, 0).size(), 6u);

    // Hovered: lit fill, light gold glyph; disabled and hovered: no hover look, faded by 0.4.
    Hover(plus);
    drawn = Draw(*plus, 0, 0);
    EXPECT_EQ(drawn[0].colour, VesmarPalette::Hover);
    EXPECT_FLOAT_EQ(drawn[0].alpha, 1);
    EXPECT_EQ(drawn[6].colour, VesmarPalette::LightGold);
    // The pointer is still on the button, so the dark fill shows that disabled is tested ahead of
    // hovered. The fade multiplies each part's own alpha: the fill goes from 0.549 to about 0.22
    // and the glyph from 1 to 0.4.
    plus->IsEnabled = false;
    drawn = Draw(*plus, 0, 0);
    EXPECT_EQ(drawn[0].colour, VesmarPalette::Dark);
    EXPECT_NEAR(drawn[0].alpha, 0.549f * 0.4f, 1e-3);
    EXPECT_NEAR(drawn[1].alpha, 0.6f * 0.4f, 1e-6);
    EXPECT_EQ(drawn[6].colour, VesmarPalette::Gold);
    EXPECT_NEAR(drawn[6].alpha, 0.4f, 1e-6);

    // An active sort header: lit, with a three-row triangle by its direction.
    Hover(nullptr);
    sort->Active = true;
    for (const int direction : {1, -1}) {
        sort->Direction = direction;
        const std::vector<Solid> rows = OfColour(Draw(*sort, 0, 0), VesmarPalette::LightGold);
        ASSERT_EQ(rows.size(), 3u);
        const int w = sort->Width;
        for (int i = 0; i < 3; ++i) {
            // The rows are centred on x = w - 11 and are 2u + 1 wide. Direction 1 gives widths 1,
            // 3, 5 from the top, a triangle pointing up; direction -1 gives 5, 3, 1.
            const int u = direction > 0 ? i : 2 - i;
            EXPECT_EQ(Rect(rows[std::size_t(i)]), (Box{w - u - 11, 10 + i, 2 * u + 1, 1}))
                << direction << " row " << i;
        }
    }
    EXPECT_EQ(Draw(*sort, 0, 0)[0].colour, VesmarPalette::Hover) << "an active header is lit";

    // These buttons have no window to dispose them, so it is done by hand.
    for (const auto& button : {text, sort, plus, minus})
        button->Dispose();
}

// No press is sent in this test: a click depends on the release, the left button, the hover and
// the enabled state.
TEST_F(ShopControlsTest, AClickRunsOnlyOnAnEnabledHoveredButtonAndADoubleClickIsTaken) {
    const auto button = std::make_shared<VesmarShopButton>(VesmarShopButton::Text, u"AB");
    int clicks = 0;
    button->Click = [&] { ++clicks; };
    button->OnMouseUp(1, 1, MouseButtonType::Left);
    EXPECT_EQ(clicks, 0) << "not under the mouse";
    Hover(button);
    // Two releases follow but the count goes up by one, as the right button is ignored.
    button->OnMouseUp(1, 1, MouseButtonType::Right);
    button->OnMouseUp(1, 1, MouseButtonType::Left);
    EXPECT_EQ(clicks, 1);
    button->IsEnabled = false;
    button->OnMouseUp(1, 1, MouseButtonType::Left);
    EXPECT_EQ(clicks, 1) << "disabled";
    // Returning true takes the double click even while the button is disabled, and it adds no
    // click of its own.
    EXPECT_TRUE(button->OnMouseDoubleClick(1, 1, MouseButtonType::Left));
    EXPECT_EQ(clicks, 1);
    // Read right before Dispose, so that the difference of two comes from this button alone.
    const std::size_t pool = RenderedText::get_PoolCount();
    button->Dispose();
    EXPECT_EQ(RenderedText::get_PoolCount(), pool + 2) << "both captions go back";
}

TEST_F(ShopControlsTest, AFieldsHintShowsWhileEmptyAndUnfocusedAndANumbersOnlyFieldRefusesLetters) {
    const auto window = std::make_shared<ControlTest::RecordingWindow>();
    const auto field = VesmarShopField::Create(120, 24, u"Aa", 5, true);
    window->Add(field);
    int changes = 0, blurs = 0;
    // The event's sender is the field, although the typing goes to the box inside it.
    field->add_TextChanged([&](Game::UI::Controls::Control* sender, std::monostate&) {
        EXPECT_EQ(sender, field.get());
        ++changes;
    });
    field->add_Blurred([&](Game::UI::Controls::Control*, std::monostate&) { ++blurs; });
    ASSERT_NE(field->Hint(), nullptr);
    EXPECT_TRUE(field->Hint()->IsVisible);
    EXPECT_EQ(field->Hint()->get_Cell(), 20) << "dimmed";
    EXPECT_EQ(field->Hint()->X, 6);
    EXPECT_EQ(field->Box().X, 6);
    // The box is inset by 6 on both sides: 120 - 2 * 6 is 108.
    EXPECT_EQ(field->Box().Width, 108) << "the box draws its text only within its own width";
    EXPECT_EQ(field->Box().get_Hue(), 2955);
    EXPECT_EQ(field->Box().MaxLength, 5);

    // The press lands on the field, which passes the keyboard focus on to its box.
    field->OnMouseDown(3, 3, MouseButtonType::Left);
    EXPECT_EQ(manager_->get_KeyboardFocusControl().get(), &field->Box());
    EXPECT_FALSE(field->Hint()->IsVisible) << "focused";
    // The text is refused as a whole and leaves the field empty, so the digits that follow are all
    // it holds.
    field->Box().OnTextInput(u"ab");
    EXPECT_EQ(field->get_Text(), u"");
    field->Box().OnTextInput(u"42");
    EXPECT_EQ(field->get_Text(), u"42");
    // Only a lower bound: how often the event fires for one input is left open.
    EXPECT_GE(changes, 1);

    manager_->set_KeyboardFocusControl(nullptr);
    EXPECT_EQ(blurs, 1);
    EXPECT_FALSE(field->Hint()->IsVisible) << "not empty";
    // Text set from code updates the hint as well, with no change of focus to trigger it.
    field->Box().SetText(u"");
    EXPECT_TRUE(field->Hint()->IsVisible) << "empty and unfocused";

    // The focus slot naming the box while the box lost its focus is taken anew.
    field->EnsureFocus();
    EXPECT_TRUE(field->Box().IsFocused);
    // Only the box's own flag is cleared. The manager still names the box, so a test of the
    // manager's slot alone would find nothing to do.
    field->Box().IsFocused = false;
    field->EnsureFocus();
    EXPECT_TRUE(field->Box().IsFocused);
    EXPECT_EQ(manager_->get_KeyboardFocusControl().get(), &field->Box());
    // The handlers refer to the two local counters, so the field is disposed while both still
    // exist.
    window->Dispose();
}

class ShopArtTest : public ControlTest::ControlArtFixture {
protected:
    // Bodies 1 to 9 are in the table with the type of their number.
    struct Animations : NullTextureCaches {
        Sprite frame;
        // Each request for frames is kept in order as body and action, which lets a test see both
        // the action chosen and the body finally used.
        std::vector<std::pair<std::uint16_t, std::uint8_t>> asked;
        bool GetBodyRecord(std::uint16_t body, AnimationGroupsType& type, AnimationFlags&) override {
            // Bodies from 10 up have no record, while body 0 has one and can serve as the
            // fallback.
            if (body >= 10)
                return false;
            type = AnimationGroupsType(body % 5);
            return true;
        }
        std::vector<AnimationFrame> GetAnimationFrames(std::uint16_t body, std::uint8_t action,
                                                       std::uint8_t row, std::uint16_t&, bool&, bool, bool,
                                                       bool) override {
            asked.emplace_back(body, action);
            EXPECT_EQ(row, 1);
            return {{frame, 0, 0}};
        }
    };
};

TEST_F(ShopArtTest, APictureIsScaledIntoTheFramedSquareWithItsHueMode) {
    Static(0x0EED, 20, 40);
    VesmarShopArt art(26, 1);
    // Five rectangles make up the empty square: one fill and four edges. A picture comes after
    // them, which is why the tests below read the last one drawn.
    EXPECT_EQ(DrawControl(art, 5, 5).size(), 0u + 1u + 4u) << "no graphic: the frame only";
    art.Graphic = 0x0EED;
    std::vector<ControlTest::Drawn> drawn = DrawControl(art, 5, 5);
    ASSERT_EQ(drawn.size(), 6u);
    const ControlTest::Drawn& picture = drawn.back();
    // The frame leaves 26 - 4 = 22 pixels. The 20 x 40 art needs 22 / 40 = 0.55 to fit its height,
    // giving 11 x 22. The spare width is 15, and half of it rounds down to 7.
    EXPECT_EQ((std::array<float, 4>{picture.x, picture.y, picture.w, picture.h}),
              (std::array<float, 4>{5 + 7, 5 + 2, 11, 22}))
        << "scale 0.55, centred";
    // 22 / 4 would allow 5.5 times, but the second argument caps the scale at 2, so 8 x 8 is
    // placed at (26 - 8) / 2 = 9.
    EXPECT_EQ(VesmarShopArt::Place(26, 2, 4, 4), (Platform::Rectangle{9, 9, 8, 8}))
        << "at most twice as large";
    // The scale is 22 / 44 = 0.5, and a height of 0.5 would round to 0 and make the picture
    // vanish.
    EXPECT_EQ(VesmarShopArt::Place(26, 1, 44, 1), (Platform::Rectangle{2, 12, 22, 1}))
        << "at least one pixel";
    EXPECT_EQ(VesmarShopArt::Place(14, 1, 20, 5), (Platform::Rectangle{2, 6, 10, 2})) << "2.5 rounds to even";

    struct Case {
        std::uint16_t hue;
        Platform::Vector3 vector;
    };
    // A plain hue is lowered by one and uses mode 1, so 5 gives 4. The 0x8000 bit is removed and
    // selects mode 2. The 0x4000 bit selects mode 7, keeps the value whole with no step down, and
    // wins when both bits are set, as 0xC005 shows.
    for (const Case& c : {Case{0, {0, 0, 1}}, Case{5, {4, 1, 1}}, Case{0x8005, {4, 2, 1}},
                          Case{0x4005, {0x4005, 7, 1}}, Case{0xC005, {0x4005, 7, 1}}}) {
        art.Hue = c.hue;
        const Platform::Vector3 hue = DrawControl(art, 0, 0).back().hue;
        EXPECT_EQ((std::array<float, 3>{hue.x, hue.y, hue.z}),
                  (std::array<float, 3>{c.vector.x, c.vector.y, 1}))
            << c.hue;
    }
    art.IsEnabled = false;
    EXPECT_FLOAT_EQ(DrawControl(art, 0, 0).back().hue.z, 0.5f) << "disabled";
}

TEST_F(ShopArtTest, ACreatureShowsItsStandingFrameAndAnUnknownBodyFallsBackToBodyZero) {
    Animations animations;
    Static(1, 10, 10);
    // The frame borrows the sprite of the static made just above, since the drawing needs a real
    // picture with a size.
    animations.frame = art_.art.at(1 + ITextureCaches::StaticArtBase);
    InterfaceArt::Set(&animations);
    VesmarShopArt art(26, 1);
    art.Animated = true;
    // The comma makes both the assignment and the draw part of the loop's body, one request for
    // each number.
    for (const std::uint16_t body : {2, 3, 4, 6, 12})
        art.Graphic = body, DrawControl(art, 0, 0);
    // The action follows the type, which is the body modulo 5 here: types 0 and 1 ask for action
    // 1, type 2 for action 2, types 3 and 4 for action 4. Body 6 has type 1. Body 12 has no
    // record, so body 0 is asked for in its place.
    EXPECT_EQ(animations.asked,
              (std::vector<std::pair<std::uint16_t, std::uint8_t>>{{2, 2}, {3, 4}, {4, 4}, {6, 1}, {0, 1}}));
    // The animations object is local, so the global pointer goes back to the fixture's art before
    // the object is destroyed.
    InterfaceArt::Set(&art_);
}

} // namespace
