// The translucent fill, the colour box and the clickable colour boxes with their hue picker hook.
#include <gtest/gtest.h>

#include "ControlArtFixture.h"
#include "ui/ControlTestSupport.h"
#include "ui/UIManager.h"
#include "ui/controls/AlphaBlendControl.h"
#include "ui/controls/ClickableColorBox.h"
#include "ui/controls/ColorBox.h"
#include "ui/controls/VesmarColorBox.h"
#include "ui/controls/VesmarPalette.h"

using namespace Game::UI::Controls;

namespace {

// Checks what the colour controls draw and how a click on a box leads to a new hue. Draw pairs
// each queued sprite with the colour of its texture, so a test can tell a solid fill from a
// picture and check place, size, hue and opacity. The hover and picker tests put their own manager
// into the IUIManager slot: one steers mouseOver, the other supplies a hook in place of the real
// hue picker and keeps the callback it receives.
class ColorBoxTest : public ControlTest::ControlArtFixture {
protected:
    struct Fill {
        ControlTest::Drawn sprite;
        std::uint32_t colour; // 0 for art
    };
    std::vector<Fill> Draw(Control& control, int x, int y, float depth = 1) {
        UIRenderLists lists;
        control.AddToRenderLists(lists, x, y, depth);
        lists.Draw(*batcher_);
        std::vector<std::uint32_t> colours;
        // The textures have to be read before Queued(), which flushes the batcher. They come in
        // the order of the sprites, so colours[i] belongs to sprites[i].
        for (const Platform::Texture2D* t : batcher_->QueuedTextures()) {
            std::uint32_t texel = 0;
            // Solid fills use a texture of one texel. The art page is far larger, is not read and
            // keeps 0, the mark for art; a solid colour of 0 would therefore be taken for art.
            if (t->Width() == 1 && t->Height() == 1)
                t->GetData(std::span<std::uint32_t>(&texel, 1));
            colours.push_back(texel);
        }
        std::vector<Fill> out;
        const std::vector<ControlTest::Drawn> sprites = Queued();
        for (std::size_t i = 0; i < sprites.size(); ++i)
            out.push_back({sprites[i], colours[i]});
        return out;
    }
    // Compares each component with a float tolerance, since values such as 0.7 and 191 / 255 have
    // no exact float form.
    static void ExpectHue(const Platform::Vector3& got, Platform::Vector3 want) {
        EXPECT_FLOAT_EQ(got.x, want.x);
        EXPECT_FLOAT_EQ(got.y, want.y);
        EXPECT_FLOAT_EQ(got.z, want.z);
    }
};

TEST_F(ColorBoxTest, FillsUseThePlainHueRule) {
    struct Case {
        std::uint16_t hue;
        float index, mode;
    };
    // 0x0021 gives index 0x20, one less, with mode 1. In 0x8021 the top bit is dropped and selects
    // mode 2 at the same index. 0x4005 stays whole with mode 7.
    const Case cases[] = {{0, 0, 0}, {0x0021, 0x20, 1}, {0x8021, 0x20, 2}, {0x4005, 0x4005, 7}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.hue);
        AlphaBlendControl shade(0.7f);
        shade.Hue = c.hue;
        shade.Width = 30;
        shade.Height = 20;
        EXPECT_FALSE(shade.AcceptsMouse);
        const auto dark = Draw(shade, 4, 5);
        ASSERT_EQ(dark.size(), 1u);
        // The texel itself is opaque black; the translucency travels in the third hue component,
        // 0.7 here and 1 for the colour box below.
        EXPECT_EQ(dark[0].colour, 0xFF000000u);
        EXPECT_EQ(std::tie(dark[0].sprite.x, dark[0].sprite.y, dark[0].sprite.w, dark[0].sprite.h),
                  std::make_tuple(4.f, 5.f, 30.f, 20.f));
        ExpectHue(dark[0].sprite.hue, {c.index, c.mode, 0.7f});

        ColorBox box(12, 8, c.hue);
        EXPECT_FALSE(box.CanMove);
        EXPECT_FALSE(box.WantsUpdateSize);
        const auto solid = Draw(box, 2, 3);
        ASSERT_EQ(solid.size(), 1u);
        EXPECT_EQ(solid[0].colour, 0xFFFFFFFFu);
        EXPECT_EQ(std::tie(solid[0].sprite.x, solid[0].sprite.y, solid[0].sprite.w, solid[0].sprite.h),
                  std::make_tuple(2.f, 3.f, 12.f, 8.f));
        ExpectHue(solid[0].sprite.hue, {c.index, c.mode, 1});
    }
}

TEST_F(ColorBoxTest, ClickableBoxesDrawTheirFrameAndTheHueInsetByThree) {
    Gump(ClickableColorBox::FrameArt, 20, 18);
    struct Case {
        const char* name;
        std::shared_ptr<ClickableColorBox> box;
        int width, height;
    };
    const Case cases[] = {
        {"clickable", ClickableColorBox::Create(nullptr, 5, 6, 40, 40, 0x0021), 20, 18},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(std::tie(c.box->X, c.box->Y, c.box->Width, c.box->Height),
                  std::make_tuple(5, 6, c.width, c.height));
        ASSERT_EQ(c.box->get_Children().size(), 1u);
        const auto drawn = Draw(*c.box, 10, 10);
        ASSERT_EQ(drawn.size(), 2u);
        // The test does not rely on which of the two is queued first: the frame is the one whose
        // colour reads 0.
        const Fill& frame = drawn[0].colour == 0 ? drawn[0] : drawn[1];
        const Fill& fill = drawn[0].colour == 0 ? drawn[1] : drawn[0];
        EXPECT_EQ(frame.sprite.column, ColumnOf(ClickableColorBox::FrameArt));
        EXPECT_EQ(std::tie(frame.sprite.x, frame.sprite.y, frame.sprite.w, frame.sprite.h),
                  std::make_tuple(10.f, 10.f, 20.f, 18.f))
            << "the frame keeps its art's size";
        EXPECT_EQ(fill.colour, 0xFFFFFFFFu);
        // Three pixels come off each side: the fill starts at 10 + 3 = 13 and measures 20 - 6 = 14
        // by 18 - 6 = 12.
        EXPECT_EQ(std::tie(fill.sprite.x, fill.sprite.y, fill.sprite.w, fill.sprite.h),
                  std::make_tuple(13.f, 13.f, float(c.width - 6), float(c.height - 6)));
        ExpectHue(fill.sprite.hue, {0x20, 1, 1});
        // This is 0.1 above the depth of 1 that Draw passes by default.
        EXPECT_FLOAT_EQ(fill.sprite.depth, 1.1f);
    }
}

TEST_F(ColorBoxTest, TheProductBoxIsADarkSwatchWithTheHueInsideAndNoGameArt) {
    // The frame art is registered although this box must not draw it; without it, missing art
    // could explain an empty art list. Its 20 by 18 also differs from the 16 by 16 expected of the
    // box.
    Gump(ClickableColorBox::FrameArt, 20, 18);
    const auto ui = std::make_shared<ControlTest::FocusManager>();
    IUIManager::set_Current(ui);
    const auto box = VesmarColorBox::Create(nullptr, 5, 6, 0x8021);
    EXPECT_EQ(std::tie(box->Width, box->Height), std::make_tuple(16, 16)) << "not the frame's size";
    struct Case {
        bool hovered;
        std::uint32_t outline;
        float alpha;
    };
    // Hovering changes both the outline's colour and its opacity, from 191 / 255 to full.
    for (const Case& c :
         {Case{false, VesmarPalette::DimGold, 191 / 255.0f}, Case{true, VesmarPalette::Gold, 1}}) {
        SCOPED_TRACE(c.hovered);
        ui->mouseOver = c.hovered ? std::shared_ptr<Control>(box) : nullptr;
        std::vector<Fill> solids, art;
        // The split keeps the drawing order within each list, so the checks below can count on the
        // fill first, the hue square second and the outline last.
        for (const Fill& f : Draw(*box, 10, 10))
            (f.colour == 0 ? art : solids).push_back(f);
        EXPECT_TRUE(art.empty()) << "the base's frame picture is game art";
        ASSERT_EQ(solids.size(), 6u) << "fill, hue square, four outline pieces";
        EXPECT_EQ(solids[0].colour, VesmarPalette::Dark);
        EXPECT_EQ(std::tie(solids[0].sprite.x, solids[0].sprite.y, solids[0].sprite.w, solids[0].sprite.h),
                  std::make_tuple(10.f, 10.f, 16.f, 16.f));
        EXPECT_EQ(solids[1].colour, 0xFFFFFFFFu);
        // The same inset of three as above: 16 - 6 = 10.
        EXPECT_EQ(std::tie(solids[1].sprite.x, solids[1].sprite.y, solids[1].sprite.w, solids[1].sprite.h),
                  std::make_tuple(13.f, 13.f, 10.f, 10.f));
        ExpectHue(solids[1].sprite.hue, {0x20, 2, 1});
        for (std::size_t i = 2; i < solids.size(); ++i) {
            EXPECT_EQ(solids[i].colour, c.outline);
            EXPECT_FLOAT_EQ(solids[i].sprite.hue.z, c.alpha);
        }
    }
    IUIManager::set_Current({});
}

TEST_F(ColorBoxTest, ALeftClickReplacesThePickerAndThePickedHueBecomesTheBoxHue) {
    Gump(ClickableColorBox::FrameArt, 16, 16);
    const auto box = VesmarColorBox::Create(nullptr, 0, 0, 0x0021);
    // The current manager is only watched: the test keeps it.
    const auto manager = std::make_shared<UIManager>();
    IUIManager::set_Current(manager);
    box->OnMouseUp(1, 1, MouseButtonType::Left);
    EXPECT_TRUE(manager->get_Gumps().empty())
        << "a manager without the hook opens no window";

    std::function<void(std::uint16_t)> pick;
    int opened = 0;
    UIManager::Host host;
    // Stands in for the picker window: it keeps the callback so that the test can choose a hue
    // later, and returns a bare control as the window. It captures locals by reference, so it may
    // run only while this test does.
    host.OpenHuePicker = [&](World* world, std::function<void(std::uint16_t)> onHueChosen) {
        EXPECT_EQ(world, box->WorldObject);
        ++opened;
        pick = std::move(onHueChosen);
        return std::make_shared<Control>();
    };
    const auto ui = std::make_shared<UIManager>(std::move(host));
    IUIManager::set_Current(ui);
    box->OnMouseUp(1, 1, MouseButtonType::Right);
    EXPECT_EQ(opened, 0);

    box->OnMouseUp(1, 1, MouseButtonType::Left);
    ASSERT_EQ(ui->get_Gumps().size(), 1u);
    // Holding the first picker keeps it alive, so its disposal can be checked after the second
    // click has replaced it.
    const std::shared_ptr<Control> first = ui->get_Gumps().front();
    // The hook sets no position, so the place (100, 100) is given to the window after the hook
    // returns it.
    EXPECT_EQ(std::tie(first->X, first->Y), std::make_tuple(100, 100));
    // Plays the player's choice: the callback writes the hue straight to the box.
    pick(0x0035);
    EXPECT_EQ(box->Hue, 0x0035);

    box->OnMouseUp(1, 1, MouseButtonType::Left);
    EXPECT_TRUE(first->get_IsDisposed()) << "the old picker closes";
    EXPECT_EQ(ui->get_Gumps().front()->X, 100);
    EXPECT_NE(ui->get_Gumps().front(), first);
    EXPECT_EQ(opened, 2);
}

} // namespace
