// VesmarCliff: which stretched bank tiles are taken as cliffs, the plainness cache, and the banded draw.
#include <gtest/gtest.h>

#include <cstring>
#include <functional>

#include "LandFixture.h"
#include "config/Profile.h"
#include "game/RenderLists.h"
#include "render/BatcherFixture.h"
#include "scenes/effects/VesmarCliff.h"
#include "scenes/effects/VesmarCliffMath.h"
#include "scenes/effects/VesmarWater.h"

using namespace Platform;
using LandTest::MW;

namespace {

// The fixture builds a world whose land shows one of three textures, and the tests raise single
// tiles of it into banks. Collect decides from a tile's state, its drops and the cached plainness
// of its texture whether to list it, and Draw turns the list into banded sprites. The water has to
// be begun with a profile first, or nothing is collected. Drawing leaves the list as it is; Clear
// empties it.
constexpr uint16_t Rock = 3;
constexpr uint16_t Stripes = 4;
constexpr uint16_t Speckled = 5;
// Texture-map ids of the three land graphics.
constexpr uint16_t PlainTexture = 10, StripedTexture = 11, SpeckledTexture = 12;

// The texture table holds bare pointers to the textures owned here, so these must live as long as
// anything is looked up or drawn.
class VesmarCliffTest : public BatcherFixture {
protected:
    void SetUp() override {
        BatcherFixture::SetUp();
        TileDataLoader::LandData[Rock] = {TileFlag::None, PlainTexture, {}};
        TileDataLoader::LandData[Stripes] = {TileFlag::None, StripedTexture, {}};
        TileDataLoader::LandData[Speckled] = {TileFlag::None, SpeckledTexture, {}};
        plain_ = Texture(64, 64, std::vector<Color>(64 * 64, Color(120, 90, 60, 255)));
        std::vector<Color> rows, speckles;
        for (int32_t i = 0; i < 64 * 64; ++i) {
            // Stripes keep one colour along a row and change hue from row to row. Speckles change
            // both ways, so neither axis is plain.
            rows.push_back(Color(uint8_t(i / 64 * 4), uint8_t(255 - i / 64 * 4), 40, 255));
            speckles.push_back(Color(uint8_t(i % 64 * 4), uint8_t(i / 64 * 4), 40, 255));
        }
        striped_ = Texture(64, 64, rows);
        speckled_ = Texture(64, 64, speckles);
        textures.texmaps[PlainTexture] = {plain_.get(), Rectangle{0, 0, 64, 64}};
        textures.texmaps[StripedTexture] = {striped_.get(), Rectangle{0, 0, 64, 64}};
        textures.texmaps[SpeckledTexture] = {speckled_.get(), Rectangle{0, 0, 64, 64}};
        profile = std::make_shared<Profile>();
        ProfileManager::Current = profile;
        // The x position picks the texture: below 20 plain, 20 to 39 striped, from 40 on speckled.
        // The tests choose their tiles by this.
        w = LandTest::BuildWorld("scenes-cliff", [](int32_t x, int32_t) {
            return MW::Cell{x < 20 ? Rock : x < 40 ? Stripes : Speckled, 0};
        });
        w->services.textures = &textures;
        cliffs.Reset();
        water.Begin(profile.get(), *w->world);
    }
    void TearDown() override {
        cliffs.Reset();
        // The switch is static and would carry over into the next test if one stopped before
        // turning it back.
        VesmarCliff::BenchOff = false;
        w.reset();
        plain_.reset();
        striped_.reset();
        speckled_.reset();
        BatcherFixture::TearDown();
    }

    // A bank tile raised by the offsets (pixels) at its corners top, right, left, bottom.
    Land& Bank(int32_t x, int32_t y, YOffsets offsets) {
        // The tile belongs to the world, so a second call for the same place overwrites the first
        // one's offsets. Four pixels are one height unit: 40 is a drop of 10.
        Land& land = LandTest::LandAt(*w, x, y);
        land.IsStretched = true;
        land.YOffsets = offsets;
        land.Water.isBank = true;
        return land;
    }

    ChunkTest::GlobalTables tables;
    ChunkTest::TableTextures textures;
    std::shared_ptr<Profile> profile;
    std::unique_ptr<ChunkTest::ChunkWorld> w;
    std::unique_ptr<Texture2D> plain_, striped_, speckled_;
    // A scene's water and cliffs; each test starts with new ones.
    VesmarWater water;
    // Constructed from the water, so it has to be declared after it.
    VesmarCliff cliffs{water};
};

} // namespace

TEST_F(VesmarCliffTest, OnlySteepStretchedBanksWithATexturePlainAlongTheSteepAxisAreTaken) {
    struct Case {
        const char* name;
        int32_t x;
        YOffsets offsets;
        std::function<void(Land&)> apply;
        bool taken;
    };
    const std::function<void(Land&)> none = [](Land&) {};
    // The first axis runs from top to right and from left to bottom, the second from top to left
    // and from right to bottom. {40, 0, 40, 0} thus falls by 10 units on both edges of the first
    // and not at all along the second.
    const Case cases[] = {
        {"a drop of 10 along the first axis", 1, {40, 0, 40, 0}, none, true},
        {"a drop of 10 along the second axis", 2, {40, 40, 0, 0}, none, true},
        {"a drop of 9 is no cliff", 3, {36, 0, 36, 0}, none, false},
        {"a rise is no drop", 4, {0, 40, 0, 40}, none, false},
        {"flat", 5, {40, 0, 40, 0}, [](Land& l) { l.IsStretched = false; }, false},
        {"no bank", 6, {40, 0, 40, 0}, [](Land& l) { l.Water.isBank = false; }, false},
        {"a wet bank edge",
         7,
         {40, 0, 40, 0},
         [](Land& l) {
             l.Water.isBank = false;
             l.Water.bankWet = true;
         },
         true},
        {"striped, steep along its plain axis", 21, {40, 0, 40, 0}, none, true},
        {"striped, steep across its stripes", 22, {40, 40, 0, 0}, none, false},
        {"speckled, however steep", 41, {160, 0, 160, 0}, none, false},
    };
    for (const Case& c : cases) {
        Land& land = Bank(c.x, 10, c.offsets);
        c.apply(land);
        const size_t before = cliffs.get_List().size();
        EXPECT_EQ(cliffs.Collect(land), c.taken) << c.name;
        EXPECT_EQ(cliffs.get_List().size(), before + (c.taken ? 1 : 0)) << c.name;
    }
    cliffs.Clear();
    VesmarCliff::BenchOff = true;
    EXPECT_FALSE(cliffs.Collect(Bank(1, 11, {40, 0, 40, 0}))) << "bench switch";
    VesmarCliff::BenchOff = false;
    water.Begin(nullptr, *w->world);
    EXPECT_FALSE(cliffs.Collect(Bank(1, 11, {40, 0, 40, 0}))) << "the water is off";
    EXPECT_TRUE(cliffs.get_List().empty());
}

TEST_F(VesmarCliffTest, PlainnessIsExaminedOncePerTextureAndNeverForOddOnes) {
    // The result is a set of bits: 1 for examined, 2 for plain along the first axis, 4 for plain
    // along the second. Stripes give 1 + 2 = 3.
    EXPECT_EQ(cliffs.TextureOf(*w->world, PlainTexture), 7);
    EXPECT_EQ(cliffs.TextureOf(*w->world, StripedTexture), 3);
    EXPECT_EQ(cliffs.TextureOf(*w->world, SpeckledTexture), 1);
    // Speckles under the known id would give 1 if the pixels were read again.
    textures.texmaps[PlainTexture] = textures.texmaps[SpeckledTexture];
    EXPECT_EQ(cliffs.TextureOf(*w->world, PlainTexture), 7) << "cached";
    // One colour all over, so only its shape can keep it from counting as plain.
    auto wide = Texture(64, 32, std::vector<Color>(64 * 32, Color(120, 90, 60, 255)));
    textures.texmaps[20] = {wide.get(), Rectangle{0, 0, 64, 32}};
    EXPECT_EQ(cliffs.TextureOf(*w->world, 20), 1) << "not square";
    EXPECT_EQ(cliffs.TextureOf(*w->world, 21), 1) << "missing";
    // The stripes under this id would give 3 if they were examined.
    textures.texmaps[VesmarCliff::TextureIds] = textures.texmaps[StripedTexture];
    EXPECT_EQ(cliffs.TextureOf(*w->world, VesmarCliff::TextureIds), 1) << "beyond the table";
}

TEST_F(VesmarCliffTest, ACliffIsDrawnInBandsAlongItsPlainAxisWithItsHueAndDepth) {
    // Top raised by 15: both axes steep (five bands), the stripes plain along the first only.
    Land& land = Bank(25, 10, {60, 0, 0, 0});
    // Z adds four pixels a unit, so the expected sprites lie at 200 + 3 * 4 = 212.
    land.ScreenPosition = {100, 200};
    land.Z = 3;
    land.AlphaHue = 204;
    land.NormalTop = {0.1f, 0.2f, 0.9f};
    ASSERT_TRUE(cliffs.Collect(land));
    const float stretch = VesmarCliffMath::Stretch(15);
    std::vector<float> a(10), b(10);
    ASSERT_EQ(VesmarCliffMath::Bands(a, b, stretch), 5);

    struct Case {
        const char* name;
        std::function<void()> apply;
        Vector2 hue;
    };
    // The changes pile up from case to case, so their order also tests precedence: black and white
    // replaces the tile's own hue, and out of range replaces both. The tile's own hue is passed on
    // one lower, 5 as 4.
    const Case cases[] = {
        {"no hue", [] {}, {0, 5}},
        {"its own hue", [&] { land.Hue = 5; }, {4, 6}},
        {"dead, in black and white", [&] { w->world->Player->Graphic = 402; }, {909, 6}},
        {"out of range",
         [&] {
             profile->NoColorObjectsOutOfRange = true;
             w->world->ViewRange = 5;
         },
         {906, 6}},
    };
    for (const Case& c : cases) {
        c.apply();
        // A second batcher is given the same five parts by hand, so that the queued sprites can be
        // compared byte for byte. Each part covers one band along the first axis and the whole
        // tile along the second.
        EldmoorBatcher2D expected(Device());
        expected.Begin();
        for (size_t i = 0; i < 5; ++i)
            expected.DrawStretchedLandPart(*striped_, {0, 0, 64, 64}, {60, 0, 0, 0}, land.NormalTop,
                                           {100, 212}, {c.hue.x, c.hue.y, 204.0f / 255.0f},
                                           RenderLists::GetDepth(land) + 0.5f, {a[i], 0}, {a[i + 1], 1},
                                           {b[i], 0}, {b[i + 1], 1}, land.NormalRight, land.NormalLeft,
                                           land.NormalBottom);
        batcher_->Begin();
        cliffs.Draw(*batcher_);
        ASSERT_EQ(batcher_->QueuedCount(), 5u) << c.name;
        EXPECT_EQ(std::memcmp(batcher_->QueuedSprites().data(), expected.QueuedSprites().data(),
                              5 * sizeof(SpriteQuad)),
                  0)
            << c.name;
        batcher_->End();
        expected.End();
        // The same list is drawn in each round and the count stays at 5, so it covers one draw,
        // not the sum.
        EXPECT_EQ(cliffs.get_PartsDrawn(), 5) << c.name;
        EXPECT_EQ(cliffs.get_CollectedCount(), 1) << c.name;
    }

    // A texture plain both ways bands both axes; a tile whose texture is gone is skipped.
    cliffs.Clear();
    // Both axes of this tile are steep and plain, which makes 5 x 5 = 25 parts.
    ASSERT_TRUE(cliffs.Collect(Bank(5, 10, {60, 0, 0, 0})));
    ASSERT_TRUE(cliffs.Collect(Bank(26, 10, {60, 0, 0, 0})));
    // Removed only after Collect, so it is Draw that finds the texture missing and passes over the
    // tile.
    textures.texmaps.erase(StripedTexture);
    batcher_->Begin();
    cliffs.Draw(*batcher_);
    EXPECT_EQ(batcher_->QueuedCount(), 25u);
    batcher_->End();
    EXPECT_EQ(cliffs.get_List().size(), 2u) << "the list stays until the next frame";
}
