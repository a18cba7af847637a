// VesmarShadows: the shadow queue, the immediate switch, and the stencilled pass that darkens a pixel once.
#include <gtest/gtest.h>

#include "render/BatcherFixture.h"
#include "scenes/effects/VesmarShadows.h"

using namespace Platform;

// Queues shadows of a white sprite and draws them on a white target with a stencil, so a pixel's
// grey tells how often it was darkened. The Immediate switch is static and is set back on both
// sides of a test.
class VesmarShadowsTest : public BatcherFixture {
protected:
    void SetUp() override {
        BatcherFixture::SetUp();
        VesmarShadows::Immediate = false;
        shadows.Begin();
        white_ = Texture(20, 40, std::vector<Color>(20 * 40, Color(255, 255, 255, 255)));
    }

    void TearDown() override {
        VesmarShadows::Immediate = false;
        // Queue entries hold plain pointers to their textures, so the queue is emptied before the
        // texture is released.
        shadows.Begin();
        white_.reset();
        BatcherFixture::TearDown();
    }

    // A target with a stencil buffer, white, depth far and stencil 0.
    void StencilTarget(int width, int height) {
        // The device lets go of the old target first, because the assignment below destroys it
        // when a test asks for a second one.
        Device().SetRenderTarget(nullptr);
        target_ = std::make_unique<RenderTarget2D>(Device(), width, height, DepthFormat::Depth24Stencil8);
        Device().SetRenderTarget(target_.get());
        Device().Clear(ClearTarget | ClearDepthBuffer | ClearStencil, Color(255, 255, 255, 255), 1, 0);
    }

    // A 20 x 40 sprite at (x, 10): its shadow's base runs from x to x + 20 at y 40, its top from
    // x + 20 to x + 40 at y 20.
    void Add(float x) {
        // The default lean of (0.5, -0.5) times the sprite's height of 40 moves the top 20 to the
        // right and 20 up.
        shadows.Add(*batcher_, *white_, Rectangle{0, 0, 20, 40}, false, Vector2{x, 10}, 0, 1);
    }

    int Grey(int x, int y) const { return Pixel(x, y).r; }

    // A scene's queue; each test starts with a new one.
    VesmarShadows shadows;

    std::unique_ptr<Texture2D> white_;
};

TEST_F(VesmarShadowsTest, TheQueueKeepsEveryEntryInOrderAndDoublesWhenFull) {
    // The array lives for the process; an earlier test may have grown it.
    const size_t capacity = shadows.get_Capacity();
    ASSERT_GE(capacity, 256u);
    // More than the array holds but less than twice as much, so it grows exactly once: 256 entries
    // become 512 for 300 shadows.
    const int n = int(capacity) + 44;
    Texture2D other(Device(), 8, 8);
    for (int i = 0; i < n; ++i) {
        // Texture, mirroring and reach repeat with periods of 2, 3 and 5, while the other values
        // differ for each i. An entry lost, moved or mixed up while the array grows therefore
        // shows in the comparison below.
        shadows.Add(*batcher_, i % 2 != 0 ? other : *white_, Rectangle{i, 1, 2, 3}, i % 3 == 0,
                    Vector2{float(i), -float(i)}, float(i) + 0.25f, 0.2f + float(i % 5) * 0.2f);
    }
    EXPECT_EQ(shadows.get_Capacity(), capacity * 2);
    ASSERT_EQ(shadows.get_Count(), n);
    const auto queue = shadows.get_Queue();
    for (int i = 0; i < n; ++i) {
        const VesmarShadows::Entry& e = queue[size_t(i)];
        ASSERT_EQ(e.texture, i % 2 != 0 ? &other : white_.get()) << i;
        ASSERT_EQ(e.region, (Rectangle{i, 1, 2, 3})) << i;
        ASSERT_EQ(e.mirrored, i % 3 == 0) << i;
        ASSERT_EQ(e.position, (Vector2{float(i), -float(i)})) << i;
        ASSERT_EQ(e.depth, float(i) + 0.25f) << i;
        ASSERT_EQ(e.reach, 0.2f + float(i % 5) * 0.2f) << i;
    }
    EXPECT_EQ(batcher_->QueuedCount(), 0u) << "nothing is drawn while queuing";
    // Also drops the pointers to the local texture before it goes out of scope at the end of the
    // test.
    shadows.Begin();
    EXPECT_EQ(shadows.get_Count(), 0);
    EXPECT_EQ(shadows.get_Capacity(), capacity * 2) << "the array is kept";
}

TEST_F(VesmarShadowsTest, TheImmediateSwitchDrawsEachShadowAtOnce) {
    VesmarShadows::Immediate = true;
    batcher_->SetShadowLean({-0.25f, -1});
    batcher_->SetShadowStrength(0.7f);
    shadows.Add(*batcher_, *white_, Rectangle{2, 3, 10, 20}, true, Vector2{5, 6}, 7.25f, 0.5f);
    EXPECT_EQ(shadows.get_Count(), 0);
    ASSERT_EQ(batcher_->QueuedCount(), 1u);
    // The same shadow, drawn straight through the batcher, serves as the reference for the first
    // sprite. Lean and strength were set to unusual values above, so both must have gone through
    // the batcher's settings.
    batcher_->DrawShadow(*white_, Rectangle{2, 3, 10, 20}, true, Vector2{5, 6}, 7.25f, 0.5f);
    const auto sprites = batcher_->QueuedSprites();
    for (size_t i = 0; i < 4; ++i) {
        EXPECT_EQ(sprites[0].vertices[i].position, sprites[1].vertices[i].position) << i;
        EXPECT_EQ(sprites[0].vertices[i].textureCoordinate, sprites[1].vertices[i].textureCoordinate) << i;
        EXPECT_EQ(sprites[0].vertices[i].hue, (Vector3{0, 8, 0.7f})) << i;
    }
}

TEST_F(VesmarShadowsTest, ThePassDrawsTheQueueUnderTheShadowStencilAndRestoresTheDefault) {
    DepthStencilState expected;
    expected.depthBufferEnable = true;
    // Depth is tested but not written: nearer things hide a shadow, and the shadow does not block
    // what is drawn later.
    expected.depthBufferWriteEnable = false;
    expected.depthBufferFunction = CompareFunction::LessEqual;
    // A pixel passes while its stencil is not 1 and is then set to 1, so a second shadow fails
    // there. Where the depth test fails the stencil is kept, so a hidden shadow does not use up
    // the pixel.
    expected.stencilEnable = true;
    expected.stencilFunction = CompareFunction::NotEqual;
    expected.referenceStencil = 1;
    expected.stencilPass = StencilOperation::Replace;
    expected.stencilFail = StencilOperation::Keep;
    expected.stencilDepthBufferFail = StencilOperation::Keep;
    EXPECT_EQ(VesmarShadows::ShadowStencil(), expected);

    StencilTarget(64, 64);
    batcher_->Begin();
    const int32_t draws = Device().DrawCallCount();
    shadows.Draw(*batcher_);
    EXPECT_EQ(Device().DrawCallCount(), draws) << "an empty queue draws nothing";
    EXPECT_EQ(batcher_->CurrentDepthStencilState(), batcher_->OwnDepthStencilState());

    Add(0);
    Add(4);
    Add(8);
    shadows.Draw(*batcher_);
    EXPECT_EQ(Device().DrawCallCount(), draws + 1) << "one pass for the three";
    // The device still holds the state of the last draw call, while the batcher has already gone
    // back to its own. The sprites must be flushed before that change, or they would be drawn
    // without the stencil.
    EXPECT_EQ(Device().DepthStencilState(), VesmarShadows::ShadowStencil()) << "drawn under the stencil";
    EXPECT_EQ(batcher_->CurrentDepthStencilState(), batcher_->OwnDepthStencilState());
    EXPECT_EQ(batcher_->QueuedCount(), 0u);
    EXPECT_EQ(shadows.get_Count(), 0);
    batcher_->End();
}

TEST_F(VesmarShadowsTest, OverlappingShadowsDarkenEachPixelOnce) {
    StencilTarget(80, 64);
    batcher_->Begin();
    // At y 30, halfway up, this shadow covers x 10 to 30 and the next one x 22 to 42, so they
    // overlap from 22 to 30.
    Add(0);
    Add(12);
    shadows.Draw(*batcher_);
    batcher_->End();
    // At strength 0.4 white becomes 153; (25, 30) lies in both shadows, (15, 30) and (40, 30) in one.
    const int once = Grey(15, 30);
    EXPECT_NEAR(once, 153, 2);
    EXPECT_EQ(Grey(25, 30), once);
    EXPECT_EQ(Grey(40, 30), once);
    EXPECT_EQ(Grey(5, 15), 255) << "outside both";

    // Drawn without the pass, the overlap darkens twice.
    StencilTarget(80, 64);
    batcher_->Begin();
    batcher_->DrawShadow(*white_, Rectangle{0, 0, 20, 40}, false, Vector2{0, 10}, 0, 1);
    batcher_->DrawShadow(*white_, Rectangle{0, 0, 20, 40}, false, Vector2{12, 10}, 0, 1);
    batcher_->End();
    // Two layers at strength 0.4 leave 255 * 0.6 * 0.6 = 91.8, which shows that the single
    // darkening above is the work of the stencil.
    EXPECT_NEAR(Grey(25, 30), 92, 3);
}

TEST_F(VesmarShadowsTest, TheSecondPassOfAFrameDrawsOnlyTheShadowsQueuedAfterTheFirst) {
    StencilTarget(80, 64);
    batcher_->Begin();
    Add(0);
    shadows.Draw(*batcher_);
    // Nothing may still be waiting in the batcher when the stencil is cleared.
    batcher_->Flush();
    // A clear stencil would let a shadow drawn again darken twice.
    Device().Clear(ClearStencil, Color(0, 0, 0, 0), 1, 0);
    Add(40);
    shadows.Draw(*batcher_);
    batcher_->End();
    const int once = Grey(15, 30);
    EXPECT_NEAR(once, 153, 2);
    EXPECT_EQ(Grey(55, 30), once) << "the later shadow";
    // At y 38 the first shadow covers x 2 to 22 and the later one x 42 to 62, so a darker pixel
    // here could come only from the first being drawn twice.
    EXPECT_EQ(Grey(10, 38), once) << "the first shadow was not drawn again";
}
