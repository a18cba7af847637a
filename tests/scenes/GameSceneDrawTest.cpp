// The world drawing frame: no frame outside the game, the fine matrix, the drag box from either side,
// lights showing one frame after they are registered, and a whole composed frame against its reference.
#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <fstream>
#include <iterator>

#include "SceneFrameFixture.h"
#include "config/Profile.h"
#include "config/ProfileManager.h"
#include "game/Mobile.h"
#include "game/World.h"
#include "platform/PngCodec.h"
#include "support/TestPaths.h"

using namespace SceneFrameTest;

namespace {

constexpr std::uint16_t Pillar = 0x210;
constexpr std::uint16_t Brazier = 0x211;
// The brazier's tile centre on the screen: one row above the player's.
constexpr int LampX = View / 2;
constexpr int LampY = View / 2 - 44;

class DrawTest : public SceneFrameFixture {
protected:
    void Frame() {
        FrameClock::Now += 30;
        scene->Camera.MarkDirty();
        ASSERT_TRUE(scene->Draw(*batcher_, targets));
    }
    Platform::Color LightPixel(int x, int y) const {
        std::vector<std::uint32_t> p(1);
        targets.LightTarget()->GetData({x, y, 1, 1}, p);
        return Platform::Color::FromPacked(p[0]);
    }
    // Behind the player, out of the way of its transparency test: a brazier at (15, 15) and a pillar
    // at (17, 14), in blocks 5 and 9 of the 4 x 4 map.
    std::vector<MW::StaticsOfBlock> MapStatics() const override {
        return {{5, {{Brazier, 7, 7, 0, 0}}}, {9, {{Pillar, 1, 6, 0, 0}}}};
    }
    // The art and tile data of the map's pillar and brazier, drawn from the chunk meshes.
    void Furnish() {
        pillar = Texture(44, 80, std::vector<Platform::Color>(44 * 80, Platform::Color(150, 120, 90, 255)));
        brazier = Texture(44, 44, std::vector<Platform::Color>(44 * 44, Platform::Color(200, 60, 30, 255)));
        textures.art[Pillar + 0x4000] = {pillar.get(), {0, 0, 44, 80}};
        textures.art[Brazier + 0x4000] = {brazier.get(), {0, 0, 44, 44}};
        LitTile(Brazier);
        // Whole at once rather than faded in over frames.
        ProfileManager::Current->UseObjectsFading = false;
    }
    void TearDown() override {
        pillar.reset();
        brazier.reset();
        SceneFrameFixture::TearDown();
    }
    std::unique_ptr<Platform::Texture2D> pillar;
    std::unique_ptr<Platform::Texture2D> brazier;
};

} // namespace

TEST_F(DrawTest, NothingIsDrawnOutsideTheGame) {
    World idle(services, sent.Client());
    GameScene outside(idle, host, hold);
    EXPECT_FALSE(outside.Draw(*batcher_, targets));
    EXPECT_FALSE(targets.LightBlend);
}

TEST_F(DrawTest, TheFineMatrixDrawsPixelForPixelWhenItsScaleReachesTheZoom) {
    scene->Camera.set_Zoom(1.5f);
    scene->Camera.UpdateMatrices();
    const Platform::Matrix& view = scene->Camera.ViewMatrix();
    const Platform::Matrix whole = scene->Drawing().FineMatrix(1.5f, view);
    EXPECT_EQ(whole.m11, 1.0f);
    EXPECT_EQ(whole.m22, 1.0f);
    EXPECT_EQ(whole.m41, std::round(whole.m41));
    EXPECT_EQ(whole.m42, std::round(whole.m42));
    const Platform::Matrix part = scene->Drawing().FineMatrix(1.2f, view);
    EXPECT_FLOAT_EQ(part.m11, view.m11 * 1.2f);
}

TEST_F(DrawTest, ADragBoxIsTheSameFromEitherSide) {
    scene->Camera.Bounds = {10, 20, View, View};
    scene->Camera.UpdateMatrices();
    scene->DragSelecting = true;
    const auto box = [&](Platform::Point start, Platform::Point mouse) {
        scene->DragStartX = start.x;
        scene->DragStartY = start.y;
        scene->Camera.Mouse = mouse;
        batcher_->Begin();
        scene->Drawing().DrawSelection(*batcher_, 5);
        std::vector<SpriteQuad> sprites(batcher_->QueuedSprites().begin(), batcher_->QueuedSprites().end());
        batcher_->End();
        return sprites;
    };
    const std::vector<SpriteQuad> forward = box({110, 60}, {30, 120});
    const std::vector<SpriteQuad> backward = box({30, 120}, {110, 60});
    ASSERT_EQ(forward.size(), 5u) << "the fill and four edges";
    ASSERT_EQ(backward.size(), forward.size());
    EXPECT_EQ(std::memcmp(forward.data(), backward.data(), forward.size() * sizeof(SpriteQuad)), 0);
    const PositionNormalTextureColor4& corner = forward[0].vertices[0];
    EXPECT_EQ(corner.position.x, 20.0f);
    EXPECT_EQ(corner.position.y, 40.0f);
    EXPECT_FLOAT_EQ(corner.hue.z, 0.7f);
    EXPECT_FLOAT_EQ(forward[1].vertices[0].hue.z, 0.3f);
    EXPECT_EQ(corner.position.z, 5.0f);

    scene->DragSelecting = false;
    EXPECT_TRUE(box({0, 0}, {50, 50}).empty());
}

TEST_F(DrawTest, ALightRegisteredByTheWorldShowsInTheNextFramesLightTarget) {
    Night();
    Furnish();
    Frame();
    const Platform::Color dark = LightPixel(View - 4, 4);
    EXPECT_EQ(LightPixel(LampX, LampY).r, dark.r) << "the light pass ran before the world";
    EXPECT_EQ(scene->Lights().LightCount, 1);
    Frame();
    EXPECT_NEAR(LightPixel(LampX, LampY).r, dark.r + LampValue, 1);
    EXPECT_GT(scene->Drawing().ObjectsDrawn, 0);
    EXPECT_EQ(scene->RenderedObjectsCount, scene->Drawing().ObjectsDrawn);
}

TEST_F(DrawTest, EachMobilesPoseIsComputedOnceAFrameHoweverManyPartsOfTheFrameReadIt) {
    // Three hurt neighbours of the player, each with its health line, and the pointer on the first:
    // the render list picks them, draws them and the health lines hang from them.
    ProfileManager::Current->ShowMobilesHP = true;
    ProfileManager::Current->MobileHPType = 1;
    for (std::uint32_t i = 0; i < 3; ++i) {
        Mobile& mobile = w->GetOrCreateMobile(0x200 + i);
        mobile.Graphic = 400;
        mobile.X = std::uint16_t(15 + i);
        mobile.Y = 17;
        mobile.Hits = 5;
        mobile.HitsMax = 10;
        mobile.HitsPercentage = 50;
        mobile.AlphaHue = 255;
        mobile.AddToTile(mobile.X, mobile.Y);
    }
    SelectedObject::Of(*w).MousePosition = {View / 2 - 22, View / 2 + 22};
    const std::size_t mobiles = w->Mobiles.size();
    ASSERT_EQ(mobiles, 4u);
    for (int frame = 0; frame < 3; ++frame) {
        SCOPED_TRACE(frame);
        const std::uint64_t before = Mobile::PosesComputed;
        Frame();
        batcher_->Begin();
        scene->DrawUI(*batcher_);
        batcher_->End();
        EXPECT_EQ(Mobile::PosesComputed - before, mobiles);
    }
    EXPECT_GT(scene->Drawing().ObjectsDrawn, 0);
    for (std::uint32_t i = 0; i < 3; ++i)
        w->RemoveMobile(0x200 + i, true);
}

TEST_F(DrawTest, AComposedFrameOfASmallWorldMatchesItsReference) {
    Night();
    Furnish();
    Frame();
    Frame();
    // The interface layer stays empty.
    Device().SetRenderTarget(targets.InterfaceTarget());
    Device().Clear(Platform::Color::Transparent());
    Target(View, View);
    targets.Draw(*batcher_);
    const std::vector<std::uint32_t> frame = Pixels();

    const std::filesystem::path reference = TestSupport::SourceDir() / "tests/scenes/data/world-frame.png";
    // Made once here, looked at and checked in; a frame that differs is left in the working folder.
    if (!std::filesystem::exists(reference)) {
        std::filesystem::create_directories(reference.parent_path());
        Platform::PngCodec::WriteFile(reference, View, View, frame);
        FAIL() << "reference written to " << reference << "; review it before checking it in";
    }
    std::ifstream in(reference, std::ios::binary);
    ASSERT_TRUE(in);
    const std::vector<std::uint8_t> bytes{std::istreambuf_iterator<char>(in), {}};
    const Platform::PngImage expected = Platform::PngCodec::Decode(bytes);
    ASSERT_EQ(expected.width, View);
    ASSERT_EQ(expected.height, View);
    int off = 0;
    for (std::size_t i = 0; i < frame.size(); ++i) {
        const Platform::Color a = Platform::Color::FromPacked(frame[i]);
        const Platform::Color b = Platform::Color::FromPacked(expected.pixels[i]);
        if (std::abs(a.r - b.r) > 2 || std::abs(a.g - b.g) > 2 || std::abs(a.b - b.b) > 2 ||
            std::abs(a.a - b.a) > 2)
            ++off;
    }
    if (off != 0)
        Platform::PngCodec::WriteFile("world-frame-actual.png", View, View, frame);
    EXPECT_EQ(off, 0) << "pixels differ from the reference; this frame is world-frame-actual.png";
}
