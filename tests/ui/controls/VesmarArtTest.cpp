// The product's compiled-in pictures: decoding with premultiplied alpha and the stretched drawing.
#include <gtest/gtest.h>

#include "VesmarFixture.h"
#include "platform/PngCodec.h"
#include "ui/controls/VesmarArt.h"

using namespace Game::UI::Controls;

namespace {

class VesmarArtTest : public ControlTest::VesmarFixture {};

// Each channel becomes channel x alpha / 255. For alpha 0x80 the channels 50, 100 and 150 become
// 25, 50 and 75, which is 0x19324B. Alpha 0 clears the colour, 0xFF keeps it, and alpha 1 turns
// 255 into 1.
TEST_F(VesmarArtTest, LoadMultipliesEachColourByItsAlpha) {
    const std::vector<std::uint32_t> pixels = {0x80326496, 0x00FFFFFF, 0xFF0A141E, 0x01FFFFFF};
    const std::vector<std::uint8_t> png = Platform::PngCodec::Encode(2, 2, pixels);
    const std::unique_ptr<Platform::Texture2D> texture = VesmarArt::Load(Device(), png);
    std::vector<std::uint32_t> out(4);
    texture->GetData(out);
    EXPECT_EQ(out, (std::vector<std::uint32_t>{0x8019324B, 0x00000000, 0xFF0A141E, 0x01010101}));
    // Bytes that are no PNG end in an exception, not in an empty texture.
    EXPECT_THROW(VesmarArt::Load(Device(), std::vector<std::uint8_t>{1, 2, 3}), std::runtime_error);
}

TEST_F(VesmarArtTest, TheCompiledInPicturesAreDecodedOncePerDevice) {
    // These are plain pointers that the test does not free. Asking again with the same device must
    // give the same pointer.
    const Platform::Texture2D* frame = VesmarArt::FrameTexture(Device());
    const Platform::Texture2D* panel = VesmarArt::LoginPanelTexture(Device());
    ASSERT_NE(frame, nullptr);
    ASSERT_NE(panel, nullptr);
    EXPECT_NE(frame, panel);
    // The arrays stand in extra parentheses because the commas in their braces would otherwise
    // split the macro's arguments.
    for (const Platform::Texture2D* t : {frame, panel})
        EXPECT_EQ((std::array<int, 2>{t->Width(), t->Height()}), (std::array<int, 2>{640, 480}));
    EXPECT_EQ(VesmarArt::FrameTexture(Device()), frame);
    std::vector<std::uint32_t> pixels(640 * 480);
    frame->GetData(pixels);
    // Pixels are stored row by row, so this is x 320, y 240.
    EXPECT_EQ(pixels[240 * 640 + 320], 0u) << "the middle of the frame is clear";
    EXPECT_NE(pixels[0] >> 24, 0u) << "its edge is not";
}

TEST_F(VesmarArtTest, TheLoginPanelLiesBehindTheWholeLoginForm) {
    std::vector<std::uint32_t> pixels(640 * 480);
    VesmarArt::LoginPanelTexture(Device())->GetData(pixels);
    // The top byte of a pixel is its alpha.
    const auto alpha = [&](int x, int y) { return pixels[static_cast<std::size_t>(y * 640 + x)] >> 24; };
    // The form: its title at y 303 over 452 px from x 94, down to the options row at y 418. The
    // panel is at least half opaque there, its gold divider under the title included.
    int thin = 0;
    // Leaves a margin of 5 rows above the title and goes 22 rows past the start of the options
    // row. Counting the pixels gives one failure with a total instead of one for each pixel.
    for (int y = 298; y <= 440; ++y)
        for (int x = 94; x < 94 + 452; ++x)
            thin += alpha(x, y) < 128 ? 1 : 0;
    EXPECT_EQ(thin, 0) << "pixels of the form's area the panel does not cover";
    EXPECT_EQ(alpha(320, 200), 0u) << "the panel is not drawn above the form";
}

TEST_F(VesmarArtTest, TheControlStretchesItsPictureUnlessThereIsNone) {
    const auto frame = VesmarArt::Frame();
    // Half the picture's own size both ways, so a drawing that ignored the control's size would
    // show up as 640 x 480.
    frame->Width = 320;
    frame->Height = 240;
    EXPECT_EQ(VesmarArt::LoginPanel()->Height, 480);
    const std::vector<ControlTest::Solid> drawn = Draw(*frame, 5, 6, 3);
    ASSERT_EQ(drawn.size(), 1u);
    EXPECT_EQ((std::array<int, 4>{drawn[0].x, drawn[0].y, drawn[0].w, drawn[0].h}),
              (std::array<int, 4>{5, 6, 320, 240}));
    EXPECT_EQ(drawn[0].alpha, 1);

    // The object still exists but its texture is released, so a check for null alone would not
    // catch it. Both kinds of image must draw nothing.
    Platform::Texture2D gone(Device(), 1, 1);
    gone.Dispose();
    for (const Platform::Texture2D* image :
         {static_cast<const Platform::Texture2D*>(nullptr), static_cast<const Platform::Texture2D*>(&gone)}) {
        VesmarArt art([image](Platform::GraphicsDevice&) { return image; });
        EXPECT_TRUE(Draw(art, 0, 0).empty());
    }
}

} // namespace
