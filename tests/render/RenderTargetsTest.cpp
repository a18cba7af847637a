// The render targets: sizes, the composition sampler, fine zoom and its reduction, composed frames.
#include <gtest/gtest.h>

#include <cmath>
#include <limits>

#include "BatcherFixture.h"
#include "render/RenderTargets.h"
#include "support/LogCapture.h"

using namespace Platform;

namespace {

// Multiplies the target by the light: source x destination colour.
const BlendState Multiply = BlendState::Make(Blend::DestinationColor, Blend::Zero);

} // namespace

// Owns a fresh RenderTargets for each test and adds helpers to fill, paint and read back single
// targets. Fill and Paint both change the device's current render target, so a test that draws a
// frame afterwards has to select its own target again.
class RenderTargetsTest : public BatcherFixture {
protected:
    void TearDown() override {
        // The fine zoom switches are static and outlive the test, so the values are put back for
        // the tests that follow.
        RenderTargets::set_FineZoomOff(false);
        RenderTargets::set_FineMaximum(2.5f);
        // The targets were made with the fixture's device, so they are released before the base
        // class tears down.
        targets_.reset();
        BatcherFixture::TearDown();
    }

    // Fills a target with a colour, leaving the device on it.
    void Fill(RenderTarget2D& target, Color c) {
        Device().SetRenderTarget(&target);
        Device().Clear(c);
    }
    // Draws a solid rectangle into a target.
    void Paint(RenderTarget2D& target, Rectangle r, Color c) {
        // The texture has to live until End, because the batcher may draw queued sprites only
        // then.
        auto t = SolidTexture(c);
        Device().SetRenderTarget(&target);
        batcher_->Begin();
        batcher_->Draw(*t, r, NoHue, 0);
        batcher_->End();
    }
    // Reads a single pixel back through a 1 x 1 rectangle; the coordinates must lie inside the
    // texture.
    static Color At(const Texture2D& t, int x, int y) {
        std::vector<uint32_t> p(1);
        t.GetData({x, y, 1, 1}, p);
        return Color::FromPacked(p[0]);
    }

    // Construction takes no device, so it can happen before SetUp; the textures are made later by
    // EnsureSizes.
    std::unique_ptr<RenderTargets> targets_ = std::make_unique<RenderTargets>();
};

TEST_F(RenderTargetsTest, TargetsAreSizedFromTheWindowTheScaleAndTheViewport) {
    const struct {
        float scale;
        Rectangle interface;
        Rectangle world;
        SamplerState sampler;
    } cases[] = {
        {1, {0, 0, 800, 600}, {10, 20, 400, 300}, SamplerState::PointClamp()},
        {2, {0, 0, 400, 300}, {20, 40, 800, 600}, SamplerState::PointClamp()},
        {1.5f, {0, 0, 533, 400}, {15, 30, 600, 450}, SamplerState::LinearClamp()},
    };
    // The interface is the window divided by the scale and cut to whole pixels: 800 / 1.5 = 533.3
    // gives 533. The world rectangle is the viewport multiplied by it: 400 x 1.5 = 600. Whole
    // scales are composed with point sampling, the fractional one with linear. The cases share one
    // object, so the interface target also has to change size between them.
    for (const auto& c : cases) {
        targets_->EnsureSizes(Device(), {0, 0, 800, 600}, {10, 20, 400, 300}, c.scale);
        EXPECT_EQ(targets_->WindowRectangle(), (Rectangle{0, 0, 800, 600}));
        EXPECT_EQ(targets_->InterfaceRectangle(), c.interface) << c.scale;
        EXPECT_EQ(targets_->WorldRectangle(), c.world) << c.scale;
        EXPECT_EQ(targets_->ViewportRectangle(), (Rectangle{10, 20, 400, 300}));
        ASSERT_NE(targets_->InterfaceTarget(), nullptr);
        EXPECT_EQ(targets_->InterfaceTarget()->Bounds(),
                  (Rectangle{0, 0, c.interface.width, c.interface.height}));
        // World and light targets follow the unscaled viewport; the scale is applied later, when
        // the frame is composed.
        for (RenderTarget2D* t : {targets_->WorldTarget(), targets_->LightTarget()}) {
            ASSERT_NE(t, nullptr);
            EXPECT_EQ(t->Bounds(), (Rectangle{0, 0, 400, 300})) << c.scale;
            EXPECT_EQ(t->DepthStencilFormat(), Device().Presentation().depthStencilFormat);
            EXPECT_EQ(t->Usage(), Device().Presentation().renderTargetUsage);
        }
        EXPECT_EQ(targets_->CompositionSampler(), c.sampler) << c.scale;
    }
}

TEST_F(RenderTargetsTest, ATargetIsKeptWhileItsSizeHoldsAndAnEmptySizeLeavesTheOldOne) {
    std::unique_ptr<RenderTarget2D> target;
    // With no target yet, an empty size makes none and leaves the pointer null.
    RenderTargets::EnsureSize(Device(), target, 0, 10);
    EXPECT_EQ(target, nullptr);
    RenderTargets::EnsureSize(Device(), target, 8, 6);
    RenderTarget2D* first = target.get();
    RenderTargets::EnsureSize(Device(), target, 8, 6);
    EXPECT_EQ(target.get(), first);
    // Negative and zero sizes are ignored, so the 8 x 6 target outlives both calls.
    RenderTargets::EnsureSize(Device(), target, 8, -1);
    RenderTargets::EnsureSize(Device(), target, 0, 0);
    EXPECT_EQ(target->Bounds(), (Rectangle{0, 0, 8, 6}));
    RenderTargets::EnsureSize(Device(), target, 9, 6);
    EXPECT_EQ(target->Bounds(), (Rectangle{0, 0, 9, 6}));
    // A disposed target still has the right size, so the size alone cannot decide whether it may
    // be kept.
    target->Dispose();
    RenderTargets::EnsureSize(Device(), target, 9, 6);
    EXPECT_FALSE(target->IsDisposed());

    // A size the device cannot make (a tiny scale from the settings) keeps the old target and says so once.
    RenderTargets::ForgetRefusedSize();
    TestSupport::LogCapture log;
    // Two equal requests must give one log line, as the size could be asked for again in each
    // frame.
    RenderTargets::EnsureSize(Device(), target, 100000, 6);
    RenderTargets::EnsureSize(Device(), target, 100000, 6);
    EXPECT_EQ(target->Bounds(), (Rectangle{0, 0, 9, 6}));
    EXPECT_EQ(log.Lines().size(), 1u) << log.Text();
    EXPECT_TRUE(log.Contains("100000 x 6")) << log.Text();
}

TEST_F(RenderTargetsTest, ScaledRectanglesTruncateAndSaturate) {
    const int32_t max = std::numeric_limits<int32_t>::max(), min = std::numeric_limits<int32_t>::min();
    // Division cuts towards zero, so 3 / 2 gives 1 and -3 / 2 gives -1, not -2.
    EXPECT_EQ(RenderTargets::ScaleRectangle({3, -3, 7, 9}, 2), (Rectangle{1, -1, 3, 4}));
    // Dividing by a scale of zero gives infinity, which is clamped to the integer limits by sign;
    // 0 / 0 is not a number and becomes 0.
    EXPECT_EQ(RenderTargets::ScaleRectangle({1, -1, 1, 0}, 0), (Rectangle{max, min, max, 0}));
    // A quarter scale multiplies by four: the extreme positions would overflow and stay at the
    // limits, while 5 becomes 20.
    EXPECT_EQ(RenderTargets::ScaleRectangle({max, min, 5, 5}, 0.25f), (Rectangle{max, min, 20, 20}));
    // A scale that is not a number gives an empty rectangle, avoiding a conversion to integer that
    // the language leaves undefined.
    EXPECT_EQ(RenderTargets::ScaleRectangle({1, 2, 3, 4}, std::nanf("")), (Rectangle{0, 0, 0, 0}));
}

TEST_F(RenderTargetsTest, FineZoomEnlargesTheWorldTargetWithinItsLimits) {
    // An empty last rectangle means that no fine target is expected and the factor is 1. A zoom of
    // 3 is held at 2.5, so 100 x 80 becomes 250 x 200. On the side limit 6000 x 2.5 would be
    // 15000, so the factor drops to 8192 / 6000 = 1.365 and the height 136.5 becomes 137.
    const struct {
        const char* name;
        Rectangle viewport;
        float zoom;
        float factor;
        Rectangle fine;
    } cases[] = {
        {"zoom 2", {0, 0, 1000, 800}, 2, 2, {0, 0, 2000, 1600}},
        {"the maximum", {0, 0, 100, 80}, 3, 2.5f, {0, 0, 250, 200}},
        {"the pixel limit", {0, 0, 5000, 4000}, 2, 1, {}},
        {"the side limit", {0, 0, 6000, 100}, 2.5f, 8192 / 6000.0f, {0, 0, 8192, 137}},
        {"hardly zoomed", {0, 0, 100, 80}, 1.01f, 1, {}},
        {"an empty viewport", {0, 0, 0, 80}, 2, 1, {}},
    };
    for (const auto& c : cases) {
        // A new object for each case keeps a fine target of an earlier case from being seen by the
        // null check.
        targets_ = std::make_unique<RenderTargets>();
        targets_->EnsureSizes(Device(), {0, 0, 64, 64}, c.viewport, 1);
        // The pair holds the target to draw the world into and the factor to draw it at, so a
        // caller needs no separate path for plain zoom.
        const auto [target, factor] = targets_->BeginFineWorld(Device(), c.zoom);
        EXPECT_FLOAT_EQ(factor, c.factor) << c.name;
        EXPECT_FLOAT_EQ(targets_->FineFactor(), c.factor) << c.name;
        if (c.fine.IsEmpty()) {
            EXPECT_EQ(target, targets_->WorldTarget()) << c.name;
            EXPECT_EQ(targets_->FineWorldTarget(), nullptr) << c.name;
        } else {
            ASSERT_EQ(target, targets_->FineWorldTarget()) << c.name;
            EXPECT_EQ(target->Bounds(), c.fine) << c.name;
        }
    }
    // The harness's switches: another maximum, or fine zoom off.
    targets_->EnsureSizes(Device(), {0, 0, 64, 64}, {0, 0, 100, 80}, 1);
    // With the maximum lowered to 1.5, a zoom of 2 gives 1.5.
    RenderTargets::set_FineMaximum(1.5f);
    EXPECT_FLOAT_EQ(targets_->BeginFineWorld(Device(), 2).second, 1.5f);
    RenderTargets::set_FineZoomOff(true);
    // Switched off, the call returns the ordinary world target at factor 1, whatever the zoom.
    EXPECT_EQ(targets_->BeginFineWorld(Device(), 2), std::make_pair(targets_->WorldTarget(), 1.0f));
    EXPECT_EQ(targets_->FineFactor(), 1);
}

TEST_F(RenderTargetsTest, TheFineWorldIsReducedIntoTheWorldTargetInTwoStepsAboveAFactorOfTwo) {
    // Factor 2 is reduced in one step and 2.5 in two, so the pair covers both paths; the 16 x 8
    // viewport gives fine targets of 32 x 16 and 40 x 20.
    for (float zoom : {2.0f, 2.5f}) {
        targets_ = std::make_unique<RenderTargets>();
        targets_->EnsureSizes(Device(), {0, 0, 32, 32}, {0, 0, 16, 8}, 1);
        auto [fine, factor] = targets_->BeginFineWorld(Device(), zoom);
        ASSERT_EQ(fine, targets_->FineWorldTarget());
        // Left half red, right half blue.
        Fill(*fine, Red);
        // The rectangle starts in the middle but is as wide as the target; what reaches past the
        // right edge is clipped.
        Paint(*fine, {fine->Width() / 2, 0, fine->Width(), fine->Height()}, Blue);
        // The world target is cleared so that the colours found later must have come from the
        // reduction.
        Fill(*targets_->WorldTarget(), Color::Transparent());
        targets_->ResolveFineWorld(*batcher_);
        EXPECT_EQ(Device().RenderTarget(), targets_->WorldTarget());
        if (zoom > 2) {
            // 40 x 20 through sqrt(2.5) = 1.58 into 26 x 13, then the rest into 16 x 8.
            ASSERT_NE(targets_->IntermediateTarget(), nullptr);
            // Both sides are rounded up: 40 / 1.58 = 25.3 gives 26 and 20 / 1.58 = 12.6 gives 13.
            EXPECT_EQ(targets_->IntermediateTarget()->Bounds(), (Rectangle{0, 0, 26, 13}));
        } else {
            EXPECT_EQ(targets_->IntermediateTarget(), nullptr);
        }
        const RenderTarget2D& world = *targets_->WorldTarget();
        // The sampled columns keep away from the seam at x = 8, where filtering may mix red and
        // blue.
        EXPECT_EQ(At(world, 2, 4), Red) << zoom;
        EXPECT_EQ(At(world, 13, 4), Blue) << zoom;
        EXPECT_EQ(At(world, 14, 6), Blue) << zoom;
        // The last pixel is reached; after two steps only partly, as the first step's target is rounded up.
        EXPECT_GT(At(world, 15, 7).b, 0) << zoom;
        // The reduction must hand the batcher back with its default blend and sampler, or later
        // draws would inherit its settings.
        EXPECT_EQ(batcher_->CurrentBlendState(), BlendState::AlphaBlend());
        EXPECT_EQ(batcher_->CurrentSamplerState(), SamplerState::PointClamp());
    }
    // Without fine zoom there is nothing to resolve.
    targets_->BeginFineWorld(Device(), 1);
    // The fine picture of the last loop pass was blue at this pixel, so a reduction run by mistake
    // would replace the white.
    Fill(*targets_->WorldTarget(), White);
    targets_->ResolveFineWorld(*batcher_);
    EXPECT_EQ(At(*targets_->WorldTarget(), 13, 4), White);
}

TEST_F(RenderTargetsTest, ANullBackgroundIsRefused) {
    EXPECT_THROW(targets_->InitializeBackground(nullptr), std::runtime_error);
    auto tile = std::shared_ptr<Texture2D>(SolidTexture(White));
    targets_->InitializeBackground(tile);
    // The local pointer keeps the tile alive, so the addresses can be compared.
    EXPECT_EQ(targets_->Background(), tile.get());
}

// Prepares a whole frame with a distinct colour for each layer, so that the colour of a pixel
// tells which layers reached it. Tests set the light and sky callbacks, call Draw and pass
// ExpectFrame the colour the world area should have; background and interface are expected to be
// the same in each of them.
class RenderTargetsFrameTest : public RenderTargetsTest {
protected:
    // A 16 x 16 frame at interface scale 2: the world's viewport (2, 2, 4, 4) lands on (4, 4, 8, 8).
    void SetUp() override {
        RenderTargetsTest::SetUp();
        targets_->InitializeBackground(std::shared_ptr<Texture2D>(SolidTexture(Color(200, 200, 200))));
        targets_->EnsureSizes(Device(), {0, 0, 16, 16}, {2, 2, 4, 4}, 2);
        Fill(*targets_->WorldTarget(), Red);
        Fill(*targets_->LightTarget(), Color(128, 255, 255));
        // One interface pixel at (1, 1): (2..3, 2..3) on the frame.
        Fill(*targets_->InterfaceTarget(), Color::Transparent());
        Paint(*targets_->InterfaceTarget(), {1, 1, 1, 1}, White);
        // This comes last because Fill and Paint leave the device on their own targets, and Draw
        // is given no target to compose into.
        Target(16, 16); // stands for the back buffer
    }
    // What each part of the frame came out as.
    void ExpectFrame(Color world) {
        const Color background(20, 20, 20); // the tile at a tenth, over black
        for (int y = 0; y < 16; ++y) {
            for (int x = 0; x < 16; ++x) {
                const bool ui = x >= 2 && x < 4 && y >= 2 && y < 4;
                const bool inWorld = x >= 4 && x < 12 && y >= 4 && y < 12;
                const Color expected = ui ? White : inWorld ? world : background;
                // The comparison allows a small difference, as scaling and blending may round.
                ASSERT_TRUE(Near(expected, Pixel(x, y).PackedValue())) << x << "," << y;
            }
        }
    }
};

TEST_F(RenderTargetsFrameTest, TheFrameIsBackgroundThenWorldUnderItsLightsThenInterface) {
    targets_->LightBlend = [] { return &Multiply; };
    targets_->LightHue = [] { return NoHue; };
    targets_->Draw(*batcher_);
    // Red (255, 0, 0) times the light (128, 255, 255) is (128, 0, 0); the background keeps its
    // colour, so the light is confined to the world's rectangle.
    ExpectFrame(Color(128, 0, 0));
    EXPECT_EQ(batcher_->CurrentBlendState(), BlendState::AlphaBlend());
    EXPECT_EQ(batcher_->CurrentSamplerState(), SamplerState::PointClamp());
    // Draw closes its own batches and leaves nothing queued for the next caller.
    EXPECT_EQ(batcher_->QueuedCount(), 0u);
}

TEST_F(RenderTargetsFrameTest, WithoutALightHueTheLightTargetDrawsNothing) {
    targets_->LightBlend = [] { return &Multiply; };
    // The blend is set but the hue callback is not, and that is enough to skip the light.
    targets_->Draw(*batcher_);
    ExpectFrame(Red);
    // No blend from the callback keeps the default.
    targets_->LightBlend = [] { return nullptr; };
    targets_->LightHue = [] { return Vector3{0, 0, 1}; };
    targets_->Draw(*batcher_);
    // The light target is opaque, so under the default blend it hides the red world completely
    // instead of tinting it.
    ExpectFrame(Color(128, 255, 255)); // the light laid over the world
}

TEST_F(RenderTargetsFrameTest, AnEnabledSkyComposesWorldAndLightThroughTheSkyPass) {
    // The sky multiplies by the light itself: the light's blend and hue are not used.
    targets_->LightBlend = [] { return &BlendState::Additive(); };
    targets_->LightHue = [] { return Vector3{0, 0, 1}; };
    targets_->SkyFog = [](SkyFogParameters& sky) {
        sky.enabled = true;
        sky.desaturation = 1;
    };
    targets_->Draw(*batcher_);
    // Adding the light to red would have given white; the product (128, 0, 0) shows that the sky
    // pass did the lighting.
    ExpectFrame(Color(128, 0, 0));
    // The sky pass switches the effect's technique, and it must be back on the hue one for
    // ordinary sprites.
    EXPECT_EQ(batcher_->Effect().CurrentTechnique(), batcher_->Effect().HueTechnique());
    // A record that is not enabled goes the light's way.
    targets_->SkyFog = [](SkyFogParameters& sky) { sky.desaturation = 1; };
    // The light hue set above is still in place, so changing the blend is enough for the light's
    // own path to give the same product.
    targets_->LightBlend = [] { return &Multiply; };
    targets_->Draw(*batcher_);
    ExpectFrame(Color(128, 0, 0));
}

TEST_F(RenderTargetsFrameTest, FractionalScalesComposeLinearlyAndWithoutAViewportOnlyBackgroundAndInterface) {
    // The fixture's object already has a world target, and an empty size would leave it in place;
    // a new object starts without one.
    targets_ = std::make_unique<RenderTargets>();
    targets_->InitializeBackground(std::shared_ptr<Texture2D>(SolidTexture(Color(200, 200, 200))));
    targets_->EnsureSizes(Device(), {0, 0, 16, 16}, {}, 1.5f);
    EXPECT_EQ(targets_->WorldTarget(), nullptr);
    ASSERT_NE(targets_->InterfaceTarget(), nullptr);
    // The interface side is 16 / 1.5 = 10.67, cut to 10.
    EXPECT_EQ(targets_->InterfaceTarget()->Bounds(), (Rectangle{0, 0, 10, 10}));
    Fill(*targets_->InterfaceTarget(), Color::Transparent());
    Paint(*targets_->InterfaceTarget(), {0, 0, 5, 10}, White);
    Target(16, 16);
    targets_->Draw(*batcher_);
    EXPECT_EQ(batcher_->CurrentSamplerState(), SamplerState::PointClamp());
    // Pixel 2 lies well inside the white half and pixel 13 well inside the clear one, where the
    // background shows through.
    EXPECT_TRUE(Near(White, Pixel(2, 8).PackedValue()));
    EXPECT_TRUE(Near(Color(20, 20, 20), Pixel(13, 8).PackedValue()));
    // Linear filtering blends the edge between the halves, stretched from 10 to 16 pixels.
    const Color edge = Pixel(8, 8);
    // The centre of pixel 8 maps to 8.5 x 10 / 16 = 5.3, between the centres of columns 4 (white)
    // and 5 (clear), so a part of the white must show. Point sampling would give the plain
    // background value of 20.
    EXPECT_GT(edge.r, 20);
    EXPECT_LT(edge.r, 255);
}
