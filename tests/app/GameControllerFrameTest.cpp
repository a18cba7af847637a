// A whole frame of the game controller through the production renderer, read back from the back buffer.
#include <gtest/gtest.h>

#include "app/GameControllerSupport.h"
#include "platform/GraphicsDevice.h"
#include "platform/Texture2D.h"
#include "render/FrameRenderer.h"
#include "ui/NullWindows.h"

using namespace ControllerTest;
using Platform::Color;
using Platform::Rectangle;

namespace {

// Draws complete frames with the real FrameRenderer and checks every pixel or chosen ones in the
// back buffer. RedWorldScene fills the world target and SquareWindows paints a small square into
// whatever target is bound; both note the target they saw, so a test can confirm where each layer
// was drawn. The renderer then lays the world and the interface over the tiled background. Scales
// and services have to be set before Initialize, and the scene put in place before Draw.
constexpr Color Red(255, 0, 0), White(255, 255, 255);

// A scene with a camera that fills the world target with red.
class RedWorldScene final : public Scene {
public:
    explicit RedWorldScene(Rectangle bounds) : bounds_(bounds) {}
    // The renderer takes the world viewport from here, and the world target gets this width and
    // height.
    Rectangle CameraBounds() const override { return bounds_; }
    bool Draw(EldmoorBatcher2D& batcher, RenderTargets& targets) override {
        worldTarget = targets.WorldTarget();
        // The scene binds the world target itself; without this the clear would hit whichever
        // target was bound before.
        batcher.GraphicsDevice().SetRenderTarget(targets.WorldTarget());
        batcher.GraphicsDevice().Clear(Red);
        return true;
    }
    // Not owned, and used just to compare addresses after the frame.
    const Platform::RenderTarget2D* worldTarget = nullptr;

private:
    Rectangle bounds_;
};

// Windows that paint a white 4 x 4 square at the interface's origin in their own sequence.
class SquareWindows final : public NullWindows {
public:
    void Draw(EldmoorBatcher2D& batcher) override {
        // Made on the first draw, since no graphics device is at hand when the windows are
        // constructed. Later draws reuse it.
        if (white_ == nullptr) {
            white_ = std::make_unique<Platform::Texture2D>(batcher.GraphicsDevice(), 1, 1);
            const uint32_t p = White.PackedValue();
            white_->SetData(std::span<const uint32_t>(&p, 1));
        }
        // Noted before drawing, to show that the controller had already bound the interface target
        // when it called the windows.
        boundTarget = batcher.GraphicsDevice().RenderTarget();
        batcher.Begin();
        // The single white pixel is stretched to 4 x 4 interface pixels; at scale 2 it covers 8 x
        // 8 on the back buffer.
        batcher.Draw(*white_, Rectangle{0, 0, 4, 4}, Platform::Vector3{0, 0, 1}, 0);
        batcher.End();
    }
    const Platform::RenderTarget2D* boundTarget = nullptr;

private:
    std::unique_ptr<Platform::Texture2D> white_;
};

} // namespace

TEST(GameControllerFrame, AFrameComposesWorldWindowsAndBackgroundOntoTheBackBufferAtTheInterfaceScale) {
    // The same place on the 64 x 48 back buffer at both scales: the viewport and the windows are in
    // interface pixels.
    const struct {
        float scale;
        Rectangle viewport;
        Rectangle interfaceTarget;
        int square;
    } cases[] = {
        {1, {8, 8, 32, 24}, {0, 0, 64, 48}, 4},
        {2, {4, 4, 16, 12}, {0, 0, 32, 24}, 8},
    };
    for (const auto& c : cases) {
        auto windows = std::make_shared<SquareWindows>();
        // The callback swaps the recording renderer and windows for drawing ones, so that real
        // pixels are produced.
        Fixture f("controller-frame", nullptr, [&](GameServices& s) {
            s.renderer = std::make_shared<FrameRenderer>();
            s.windows = windows;
        });
        // Fixed at 1 so that the display of the machine running the test cannot change the sizes.
        f.game->DisplayScaleSource = [] { return 1.0f; };
        f.game->ScreenScale = c.scale;
        f.game->Initialize();
        auto scene = std::make_unique<RedWorldScene>(c.viewport);
        RedWorldScene& world = *scene;
        f.game->SetScene(std::move(scene));
        f.game->Draw(Fixture::Time(1000, 20));

        const RenderTargets& targets = f.game->get_RenderTargets();
        ASSERT_NE(targets.InterfaceTarget(), nullptr);
        EXPECT_EQ(targets.InterfaceTarget()->Bounds(), c.interfaceTarget) << c.scale;
        ASSERT_NE(targets.WorldTarget(), nullptr);
        // The world target has the viewport's size but starts at its own origin; the offset of 8
        // pixels is added when it is composed.
        EXPECT_EQ(targets.WorldTarget()->Bounds(), (Rectangle{0, 0, c.viewport.width, c.viewport.height}));
        EXPECT_EQ(world.worldTarget, targets.WorldTarget());
        EXPECT_EQ(windows->boundTarget, targets.InterfaceTarget()) << "the windows draw into the interface";
        // Null stands for the back buffer, so no target may be left bound after the frame.
        EXPECT_EQ(f.game->Device().RenderTarget(), nullptr);

        std::vector<uint32_t> pixels(64 * 48);
        f.game->Device().GetBackBufferData(pixels);
        for (int y = 0; y < 48; ++y) {
            for (int x = 0; x < 64; ++x) {
                const Color p = Color::FromPacked(pixels[size_t(y * 64 + x)]);
                const bool ui = x < c.square && y < c.square;
                // The viewport in back-buffer pixels, the same for both scales: x from 8 to 39 and
                // y from 8 to 31.
                const bool inWorld = x >= 8 && x < 40 && y >= 8 && y < 32;
                if (ui) {
                    ASSERT_EQ(p, White) << c.scale << " at " << x << "," << y;
                } else if (inWorld) {
                    ASSERT_EQ(p, Red) << c.scale << " at " << x << "," << y;
                } else {
                    // The grey tile (103 to 155) at a tenth over black.
                    ASSERT_EQ(p.a, 255) << x << "," << y;
                    // A tenth of 103 is 10.3 and of 155 is 15.5, hence 10 to 16 with room for
                    // rounding. Equal channels prove it is grey.
                    ASSERT_TRUE(p.r >= 10 && p.r <= 16 && p.r == p.g && p.g == p.b)
                        << c.scale << " at " << x << "," << y << ": " << int(p.r);
                }
            }
        }
    }
}

TEST(GameControllerFrame, ASceneWithoutACameraStillShowsTheBackgroundAndTheWindows) {
    auto windows = std::make_shared<SquareWindows>();
    Fixture f("controller-frame-login", nullptr, [&](GameServices& s) {
        s.renderer = std::make_shared<FrameRenderer>();
        s.windows = windows;
    });
    f.game->DisplayScaleSource = [] { return 1.0f; };
    f.game->Initialize(); // the login scene has no camera
    f.game->Draw(Fixture::Time(1000, 20));
    // Without camera bounds no world target is created, and composing has to cope with the null.
    EXPECT_EQ(f.game->get_RenderTargets().WorldTarget(), nullptr);
    std::vector<uint32_t> pixels(64 * 48);
    f.game->Device().GetBackBufferData(pixels);
    EXPECT_EQ(Color::FromPacked(pixels[1 * 64 + 1]), White);
    // This spot lies inside the world viewport of the previous test; here the background must show
    // through instead.
    const Color background = Color::FromPacked(pixels[20 * 64 + 20]);
    EXPECT_EQ(background.a, 255);
    EXPECT_TRUE(background.r >= 10 && background.r <= 16) << int(background.r);
}
