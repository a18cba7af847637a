// The product's box-and-caption controls: the radio, the check box and the grouped radio button.
#include <gtest/gtest.h>

#include <functional>

#include "ControlArtFixture.h"
#include "VesmarFixture.h"
#include "render/RenderedText.h"
#include "ui/controls/VesmarCheckbox.h"
#include "ui/controls/VesmarPalette.h"
#include "ui/controls/VesmarRadio.h"
#include "ui/controls/VesmarRadioButton.h"

using namespace Game::UI::Controls;
using ControlTest::Solid;

namespace {

// The tests build the radio, the check box and the grouped radio button, then check their sizes,
// their drawing in each state and their reaction to mouse releases. The check box needs box art to
// exist when it is constructed, so SetUp supplies fake art through InterfaceArt before any control
// is made. Every control passes through Keep, which lets TearDown dispose it while that art is
// still available.
class VesmarRadioTest : public ControlTest::VesmarFixture {
protected:
    void SetUp() override {
        VesmarFixture::SetUp();
        // The base SetUp has to run first, because the texture is created on its device.
        art_ = std::make_unique<Platform::Texture2D>(Device(), 16, 16);
        for (std::uint32_t id : {208u, 209u, 210u, 211u})
            caches_.gumps[id] = {art_.get(), {0, 0, 16, 16}};
        InterfaceArt::Set(&caches_);
    }
    void TearDown() override {
        for (const auto& c : controls_)
            c->Dispose();
        // The art source holds raw pointers to the texture, so it is withdrawn before the texture
        // is released.
        InterfaceArt::Set(nullptr);
        art_.reset();
        VesmarFixture::TearDown();
    }
    // The control is stored as its base type for disposal but returned as its own type, so a test
    // can create and keep it in one expression.
    template <typename T>
    std::shared_ptr<T> Keep(std::shared_ptr<T> control) {
        controls_.push_back(control);
        return control;
    }

    ControlTest::FakeArt caches_;
    std::unique_ptr<Platform::Texture2D> art_;
    std::vector<std::shared_ptr<Control>> controls_;
};

TEST_F(VesmarRadioTest, TheSizesFollowTheCaption) {
    const auto radio = Keep(std::make_shared<VesmarRadio>(u"AB"));
    const auto box = Keep(std::make_shared<VesmarCheckbox>(u"AB", 33));
    const auto button = Keep(std::make_shared<VesmarRadioButton>(3, u"AB", 1, 34));
    // A disposed check box has no Caption, so these checks stop the test before the lines below
    // would dereference null.
    ASSERT_FALSE(box->get_IsDisposed());
    ASSERT_FALSE(button->get_IsDisposed());
    // With a caption this low the expected height of 14 comes from the box, not from the text.
    ASSERT_LT(radio->Caption->Height, 15) << "the block font is small";
    EXPECT_EQ((std::array<int, 2>{radio->Width, radio->Height}),
              (std::array<int, 2>{radio->Caption->Width + 20, 14}));
    EXPECT_EQ((std::array<int, 2>{box->Width, box->Height}),
              (std::array<int, 2>{box->Caption->Width + 19, 14}));
    EXPECT_EQ(button->Width, button->Caption->Width + 19);
    EXPECT_EQ(radio->Caption->get_Hue(), 2955);
    EXPECT_EQ(radio->SelectedCaption->get_Hue(), 51);
    EXPECT_EQ(box->Caption->get_Hue(), 33);
    EXPECT_EQ(button->Caption->get_Hue(), 34);
    EXPECT_EQ(button->Group, 3);
    EXPECT_EQ(radio->get_Priority(), 0);
}

TEST_F(VesmarRadioTest, BoxOutlineDiamondAndCaptionFollowHoverStateAndTheEnabledFlag) {
    enum Kind { Radio, Box, Button };
    struct Case {
        Kind kind;
        bool hovered, enabled, on;
        std::uint32_t outline;
        float outlineAlpha, alpha;
        int captionX;
    };
    const float dim = 191 / 255.0f;
    // Hover brightens the outline from DimGold to full Gold. A disabled radio still reacts to
    // hover and keeps alpha 1, while the disabled check box and radio button ignore hover and fade
    // by 0.4, giving an outline of 191 / 255 * 0.4, about 0.3.
    const std::vector<Case> cases = {
        {Radio, false, true, false, VesmarPalette::DimGold, dim, 1, 20},
        {Radio, true, true, true, VesmarPalette::Gold, 1, 1, 20},
        {Radio, true, false, false, VesmarPalette::Gold, 1, 1, 20},
        {Box, false, true, true, VesmarPalette::DimGold, dim, 1, 19},
        {Box, true, true, false, VesmarPalette::Gold, 1, 1, 19},
        {Box, true, false, true, VesmarPalette::DimGold, dim * 0.4f, 0.4f, 19},
        {Button, true, false, false, VesmarPalette::DimGold, dim * 0.4f, 0.4f, 19},
        {Button, true, true, true, VesmarPalette::Gold, 1, 1, 19},
    };
    for (const Case& c : cases) {
        std::shared_ptr<Control> control;
        if (c.kind == Radio) {
            auto radio = Keep(std::make_shared<VesmarRadio>(u"AB"));
            radio->IsSelected = c.on;
            control = radio;
        } else {
            // Both remaining kinds are handled through their Checkbox base, so set_IsChecked
            // covers them; the plain radio has its own IsSelected instead.
            std::shared_ptr<Checkbox> box;
            if (c.kind == Box)
                box = Keep(std::make_shared<VesmarCheckbox>(u"AB", 2955));
            else
                box = Keep(std::make_shared<VesmarRadioButton>(1, u"AB", 1, 51));
            box->set_IsChecked(c.on);
            control = box;
        }
        control->IsEnabled = c.enabled;
        Hover(c.hovered ? control : nullptr);
        const std::vector<Solid> drawn = Draw(*control, 10, 20);
        const std::string name = std::to_string(int(c.kind)) + (c.hovered ? " hovered" : "") +
                                 (c.enabled ? "" : " disabled") + (c.on ? " on" : "");
        ASSERT_GE(drawn.size(), 6u) << name;
        EXPECT_EQ(drawn[0].colour, VesmarPalette::Dark) << name;
        EXPECT_EQ((std::array<int, 4>{drawn[0].x, drawn[0].y, drawn[0].w, drawn[0].h}),
                  (std::array<int, 4>{10, 20, 14, 14}))
            << name;
        EXPECT_NEAR(drawn[0].alpha, c.alpha, 1e-6) << name;
        // Solid 0 is the box fill, and the next four are the outline's sides, which share one
        // colour and alpha.
        for (int i = 1; i <= 4; ++i) {
            EXPECT_EQ(drawn[i].colour, c.outline) << name;
            EXPECT_NEAR(drawn[i].alpha, c.outlineAlpha, 1e-6) << name;
        }
        const std::vector<Solid> marks = OfColour(drawn, VesmarPalette::LightGold);
        // The mark has 7 rows when on and none when off. No other part uses LightGold, so its
        // count alone tells the state.
        ASSERT_EQ(marks.size(), c.on ? 7u : 0u) << name;
        if (c.on) {
            // Row 3 is the widest: the box at (10, 20) has its centre at (17, 27), so radius 3
            // starts at x 14 and is 7 wide.
            EXPECT_EQ((std::array<int, 3>{marks[3].x, marks[3].y, marks[3].w}),
                      (std::array<int, 3>{14, 27, 7}))
                << name << ": radius 3 about the box centre";
        }
        const std::vector<Solid> glyphs = OfColour(drawn, 0);
        ASSERT_FALSE(glyphs.empty()) << name;
        // The smallest x is taken over all glyphs, so the check does not depend on their order.
        // For a radio it is 10 + 20 + 1 = 31, for the others 30.
        int left = glyphs[0].x;
        for (const Solid& g : glyphs) {
            left = std::min(left, g.x);
            EXPECT_NEAR(g.alpha, c.alpha, 1e-6) << name;
        }
        EXPECT_EQ(left, 10 + c.captionX + 1) << name << ": the block glyphs start one pixel in";
    }
}

TEST_F(VesmarRadioTest, ARadioAsksToBeSelectedOnlyByALeftReleaseUnderThePointer) {
    const auto radio = Keep(std::make_shared<VesmarRadio>(u"AB"));
    int selected = 0;
    radio->add_Selected([&](Control* sender, std::monostate&) {
        EXPECT_EQ(sender, radio.get());
        ++selected;
    });
    // Nothing is hovered yet, so this release is ignored; the next has the pointer in place but
    // the wrong mouse button.
    radio->OnMouseUp(1, 1, MouseButtonType::Left);
    Hover(radio);
    radio->OnMouseUp(1, 1, MouseButtonType::Right);
    EXPECT_EQ(selected, 0);
    radio->OnMouseUp(1, 1, MouseButtonType::Left);
    EXPECT_EQ(selected, 1);
    // The event is only a request: the radio leaves its own flag unchanged, and a handler has to
    // set it.
    EXPECT_FALSE(radio->IsSelected) << "the owning window selects it";
    // Once selected, a further valid release raises nothing, so the count stays at 1.
    radio->IsSelected = true;
    radio->OnMouseUp(1, 1, MouseButtonType::Left);
    EXPECT_EQ(selected, 1);
}

TEST_F(VesmarRadioTest, WithoutTheBoxArtTheCheckBoxIsDisposedAndDrawsNothing) {
    // The art must go before construction, since that is when the check box looks for it. One
    // missing id of the four is enough to dispose it.
    caches_.gumps.erase(210);
    const auto box = Keep(std::make_shared<VesmarCheckbox>(u"AB", 33));
    EXPECT_TRUE(box->get_IsDisposed());
    EXPECT_EQ(box->Caption, nullptr);
    // Drawing a disposed control is allowed and queues nothing, even though its Caption is null.
    EXPECT_TRUE(Draw(*box, 0, 0).empty());
}

} // namespace
