// Lights and glows: when lights are used, the light limit, occlusion by the south-east tile, held lights
// following the facing, shapes and colours, the light pass's clear and additive lights, the black-and-white
// death, and the glow texture.
#include <gtest/gtest.h>

#include <cmath>

#include "SceneFrameFixture.h"
#include "game/Item.h"
#include "game/Mobile.h"
#include "support/NightSky.h"

using namespace SceneFrameTest;

namespace {

// The tests call AddLight or AddGlow themselves, then either read the collected entries or run
// PrepareLightsRendering and read the target it drew. A pass empties the collected lights, so a
// test that needs a second pass with lights must add them again; loops over cases set LightCount
// to 0 instead.
class LightsTest : public SceneFrameFixture {
protected:
    // Reads back a one by one region of the light target. The vector must already hold one
    // element, because GetData writes into it, and the texel arrives packed, so it is unpacked
    // before channels are compared.
    Platform::Color LightPixel(int x, int y) const {
        std::vector<std::uint32_t> p(1);
        targets.LightTarget()->GetData({x, y, 1, 1}, p);
        return Platform::Color::FromPacked(p[0]);
    }
};

} // namespace

TEST_F(LightsTest, LightsAreUsedWhenThePlayersOwnLightIsBelowTheNight) {
    // Personal and Overall are the custom levels, RealPersonal and RealOverall the server's. Each
    // row sets both pairs, so a getter that read the wrong pair would give the wrong answer.
    struct Case {
        bool custom;
        std::int32_t personal, realPersonal, overall, realOverall;
        float eased;
        bool alternative;
        bool lights, alt;
    };
    // Lights are on when the personal level is strictly below the night's. In the third row 8.2
    // rounds up to 9 and 8 < 9 holds; in the fourth 8.0 stays 8 and 8 < 8 fails. In the last,
    // custom 3 < 9 holds although the eased level is 0.
    for (const Case& c : {
             Case{false, 9, 9, 9, 9, 9, false, false, false},
             Case{false, 9, 5, 9, 9, 9, false, true, false},
             // The eased level counts rounded up.
             Case{false, 9, 8, 9, 8, 8.2f, false, true, false},
             Case{false, 9, 8, 9, 8, 8.0f, true, false, true},
             // Custom levels replace the server's.
             Case{true, 12, 0, 9, 20, 9, false, false, false},
             Case{true, 3, 20, 9, 0, 0, false, true, false},
         }) {
        ProfileManager::Current->UseCustomLightLevel = c.custom;
        ProfileManager::Current->UseAlternativeLights = c.alternative;
        IsometricLight& light = w->IsometricLight;
        light.Personal = c.personal;
        light.RealPersonal = c.realPersonal;
        light.Overall = c.overall;
        light.RealOverall = c.realOverall;
        light.OverallEase = VesmarLightEase(c.eased);
        EXPECT_EQ(scene->Lights().get_UseLights(), c.lights) << c.realPersonal << " " << c.eased;
        EXPECT_EQ(scene->Lights().get_UseAltLights(), c.alt);
    }
    ProfileManager::Current.reset();
    // With no profile loaded the getter must still answer, and the answer is no.
    EXPECT_FALSE(scene->Lights().get_UseAltLights());
}

TEST_F(LightsTest, TheHundredthLightIsKeptAndTheNextDropped) {
    LitTile(0x200);
    Static& lamp = PutStatic(0x200, 10, 10, 0);
    scene->Lights().AddLight(&lamp, lamp, 0, 0);
    // The same call that fills the list below adds nothing here, because AddLight itself checks
    // whether lights are in use. Night() therefore has to come before any light that should count.
    EXPECT_EQ(scene->Lights().LightCount, 0) << "no light at daylight";
    Night();
    for (int i = 0; i < 101; ++i)
        scene->Lights().AddLight(&lamp, lamp, i, 0);
    EXPECT_EQ(scene->Lights().LightCount, GameSceneLights::MaxLights);
    // Each light is offered with its loop index as the x position, so slot 99 holding 99 shows
    // that the early lights stay in order and the one offered with 100 is dropped instead of
    // overwriting a slot.
    EXPECT_EQ(scene->Lights().Lights[99].DrawX, 99);
    scene->Lights().AddLight(nullptr, lamp, 0, 0);
    EXPECT_EQ(scene->Lights().LightCount, GameSceneLights::MaxLights);
}

// The lamp stands at (16, 16) and the blocker one tile further on both axes, at (17, 17). The
// first two rows pin the lower edge: z 5 over a lamp at 0 blocks it, z 4 does not.
TEST_F(LightsTest, TheSouthEastTileBlocksALightFromFiveAboveItBelowTheGroundLimit) {
    Night();
    LitTile(0x200);
    TileDataLoader::StaticData[0x300].Flags = TileFlag::None;
    TileDataLoader::StaticData[0x301].Flags = TileFlag::Transparent;
    TileDataLoader::StaticData[0x302].Flags = TileFlag::Wall;
    TileDataLoader::StaticData[0x303].Flags = TileFlag::Wall | TileFlag::Roof;
    struct Case {
        std::uint16_t blocker;
        std::int8_t z;
        bool mobileSource;
        bool kept;
    };
    // Transparent tiles let light through, and a blocker at z 30 is not below the limit of 30, so
    // it is ignored. A plain wall stops a lamp but not a mobile's light, while a wall that is also
    // a roof stops the mobile's light too.
    for (const Case& c :
         {Case{0x300, 5, false, false}, Case{0x300, 4, false, true}, Case{0x301, 10, false, true},
          Case{0x300, 30, false, true}, Case{0x302, 10, true, true}, Case{0x302, 10, false, false},
          Case{0x303, 10, true, false}}) {
        scene->MaxGroundZ = 30;
        Static& blocker = PutStatic(c.blocker, 17, 17, c.z);
        scene->Lights().LightCount = 0;
        if (c.mobileSource) {
            // The player is passed both as the owner and as the light source, which is how a
            // mobile's own light is added.
            scene->Lights().AddLight(w->Player.get(), *w->Player, 0, 0);
        } else {
            Static& lamp = PutStatic(0x200, 16, 16, 0);
            scene->Lights().AddLight(&lamp, lamp, 0, 0);
        }
        EXPECT_EQ(scene->Lights().LightCount, c.kept ? 1 : 0)
            << std::hex << c.blocker << std::dec << " z " << int(c.z);
        // The next case puts its own blocker on the same tile, so a leftover one could hide the
        // light and spoil the expected count.
        blocker.RemoveFromTile();
    }
}

// The owner is the player but the light is the item, so the shape must come from the torch's tile
// data and the tile from the player. The torch is never placed on the map.
TEST_F(LightsTest, AHeldLightMovesWithTheMobilesFacing) {
    Night();
    constexpr std::uint16_t Torch = 0x0A12;
    StaticTiles& data = TileDataLoader::StaticData[Torch];
    data.Flags = TileFlag::LightSource | TileFlag::Wearable;
    data.LightIndex = 7;
    Item torch(*w, 0x40000010);
    torch.Graphic = Torch;
    // Pixel offsets indexed by facing, added to the draw position. Facing 1 moves a light passed
    // at (100, 200) to (122, 233), and facings 0, 6 and 7 leave it in place.
    const std::int32_t moves[8][2] = {{0, 0},    {22, 33},  {22, 55}, {0, 55},
                                      {-22, 55}, {-22, 33}, {0, 0},   {0, 0}};
    for (std::uint8_t direction = 0; direction < 8; ++direction) {
        // The high bit is set along with the facing, so the lookup must use the low three bits
        // alone: facing 2 arrives as 0x82 and must still give the offset (22, 55).
        w->Player->Direction = std::uint8_t(direction | 0x80);
        scene->Lights().LightCount = 0;
        scene->Lights().AddLight(w->Player.get(), torch, 100, 200);
        ASSERT_EQ(scene->Lights().LightCount, 1);
        EXPECT_EQ(scene->Lights().Lights[0].DrawX, 100 + moves[direction][0]) << int(direction);
        EXPECT_EQ(scene->Lights().Lights[0].DrawY, 200 + moves[direction][1]) << int(direction);
        EXPECT_EQ(scene->Lights().Lights[0].Id, 7);
        EXPECT_EQ(scene->Lights().Lights[0].TileX, w->Player->X);
    }
    // A mobile's own light is the round one.
    scene->Lights().LightCount = 0;
    scene->Lights().AddLight(w->Player.get(), *w->Player, 0, 0);
    EXPECT_EQ(scene->Lights().Lights[0].Id, 1);
}

// Shape and colour are decided together from the graphic, its layer and the profile's colour
// switch. Each case builds a fresh lamp after setting the tile data and reads slot 0.
TEST_F(LightsTest, ShapesAndColoursFollowTheGraphicAndTheProfile) {
    Night();
    struct Case {
        std::uint16_t graphic;
        std::uint8_t layer;
        bool coloured;
        std::int32_t count;
        std::uint8_t id;
        std::uint16_t color;
        bool isHue;
    };
    // Table entries hold a colour and whether it is a hue. The collected light carries the colour
    // plus one, so 12 becomes 13 and 40 becomes 41, which leaves 0 to mean no colour.
    LightColors::Lights[0x500] = {12, false};
    LightColors::Lights[0x501] = {40, true};
    // For the first three graphics the shape differs from their layer of 9, so the graphic wins.
    // Otherwise the layer is the shape: 9 stays 9 and 0 becomes 1. Layer 150 gives no light, and
    // layer 205 gives shape 1 with colour 6, but only while coloured lights are on.
    for (const Case& c : {Case{2845, 9, true, 1, 2, 0, false}, Case{14620, 9, true, 1, 2, 2, false},
                          Case{4017, 9, true, 1, 29, 61, false}, Case{0x400, 150, true, 0, 0, 0, false},
                          Case{0x400, 0, true, 1, 1, 0, false}, Case{0x400, 205, true, 1, 1, 6, false},
                          Case{0x400, 205, false, 0, 0, 0, false}, Case{0x500, 9, true, 1, 9, 13, false},
                          Case{0x501, 9, true, 1, 9, 41, true}, Case{0x501, 9, false, 1, 9, 0, false}}) {
        StaticTiles& data = TileDataLoader::StaticData[c.graphic];
        data.Flags = TileFlag::LightSource;
        data.Layer = c.layer;
        ProfileManager::Current->UseColoredLights = c.coloured;
        Static& lamp = PutStatic(c.graphic, 10, 10, 0);
        scene->Lights().LightCount = 0;
        scene->Lights().AddLight(&lamp, lamp, 0, 0);
        lamp.RemoveFromTile();
        ASSERT_EQ(scene->Lights().LightCount, c.count) << c.graphic << " layer " << int(c.layer);
        // A dropped light writes no slot, so slot 0 would still show the values of an earlier
        // case.
        if (c.count == 0)
            continue;
        EXPECT_EQ(scene->Lights().Lights[0].Id, c.id) << c.graphic;
        EXPECT_EQ(scene->Lights().Lights[0].Color, c.color) << c.graphic;
        EXPECT_EQ(scene->Lights().Lights[0].IsHue, c.isHue) << c.graphic;
        // The seed comes from the tile, here 310 + 170 = 480, so a lamp that does not move keeps
        // the same seed from frame to frame.
        EXPECT_EQ(scene->Lights().Lights[0].Seed, 10 * 31 + 10 * 17);
        EXPECT_FALSE(scene->Lights().Lights[0].IsFlame);
    }
}

TEST_F(LightsTest, AnUncolouredLightAddsOntoTheGreyNightWithFullAlpha) {
    Night();
    LitTile(0x200);
    Static& lamp = PutStatic(0x200, 16, 16, 0);
    scene->Lights().AddLight(&lamp, lamp, 60, 60);
    // The matrices are brought up to date before ViewMatrix is read for the light pass.
    scene->Camera.UpdateMatrices();
    ASSERT_TRUE(scene->Lights().PrepareLightsRendering(*batcher_, scene->Camera.ViewMatrix(), targets));
    // The pass consumes the list, so the next frame starts collecting from zero.
    EXPECT_EQ(scene->Lights().LightCount, 0);
    // Level max(0, 32 - 20) / 32, darker by 0.04 for dark nights.
    const int grey = int(std::lround((12.0f / 32.0f - 0.04f) * 255.0f));
    // The grey is 0.375 - 0.04 = 0.335, which times 255 rounds to 85. The lamp's value is added on
    // top of it, and the tolerance of 1 allows for rounding in the blend.
    const Platform::Color lit = LightPixel(60, 60);
    EXPECT_NEAR(lit.r, grey + LampValue, 1);
    EXPECT_NEAR(lit.g, grey + LampValue, 1);
    EXPECT_NEAR(lit.b, grey + LampValue, 1);
    EXPECT_EQ(lit.a, 255);
    // The shape is centred on its draw position.
    EXPECT_NEAR(LightPixel(60 - LampSize / 2, 60 - LampSize / 2).r, grey + LampValue, 1);
    // The far edge is exclusive: the texel half a lamp to the left is lit, the one half a lamp to
    // the right already shows plain night.
    EXPECT_NEAR(LightPixel(60 + LampSize / 2, 60).r, grey, 1);
    EXPECT_NEAR(LightPixel(150, 150).r, grey, 1);
    EXPECT_EQ(LightPixel(150, 150).a, 255);
    // The blend that lays the target over the world multiplies.
    ASSERT_TRUE(targets.LightBlend);
    ASSERT_NE(targets.LightBlend(), nullptr);
    EXPECT_EQ(targets.LightBlend()->colorSourceBlend, Platform::Blend::DestinationColor);
    EXPECT_EQ(targets.LightHue().z, 1.0f);
}

TEST_F(LightsTest, ADeadPlayerInBlackAndWhiteGetsATransparentTargetAndKeepsNoLight) {
    Night();
    LitTile(0x200);
    Static& lamp = PutStatic(0x200, 16, 16, 0);
    scene->Lights().AddLight(&lamp, lamp, 60, 60);
    w->Player->Graphic = 0x192;
    ASSERT_TRUE(w->Player->get_IsDead());
    // False tells the caller that no lights were drawn. The pass still has work to do on this
    // path: it empties the list and clears the target to all zero, so neither old lights nor an
    // old picture remain.
    EXPECT_FALSE(scene->Lights().PrepareLightsRendering(*batcher_, Platform::Matrix::Identity(), targets));
    EXPECT_EQ(scene->Lights().LightCount, 0);
    EXPECT_EQ(LightPixel(60, 60).PackedValue(), 0u);

    w->Player->Graphic = 0x190;
    ASSERT_TRUE(scene->Lights().PrepareLightsRendering(*batcher_, Platform::Matrix::Identity(), targets));
    // After the player is alive again the lamp's place must look like a far corner. Any difference
    // would mean that the light collected before death had survived.
    EXPECT_EQ(LightPixel(60, 60).r, LightPixel(150, 150).r) << "the dropped light came back";
}

TEST_F(LightsTest, AlternativeLightsClearToBlackAndLayTheTargetAtHalfAlpha) {
    Night();
    ProfileManager::Current->UseAlternativeLights = true;
    ASSERT_TRUE(scene->Lights().PrepareLightsRendering(*batcher_, Platform::Matrix::Identity(), targets));
    // Black is the neutral start here because this target is added to the world: with a
    // destination blend of One, an unlit texel leaves the picture as it was.
    EXPECT_EQ(LightPixel(10, 10).PackedValue(), Platform::Color::Black().PackedValue());
    ASSERT_NE(targets.LightBlend(), nullptr);
    EXPECT_EQ(targets.LightBlend()->colorDestinationBlend, Platform::Blend::One);
    EXPECT_EQ(targets.LightHue().z, 0.5f);
    SkyFogParameters sky;
    // Starts enabled so that the false checked below can only come from the SkyFog call.
    sky.enabled = true;
    targets.SkyFog(sky);
    EXPECT_FALSE(sky.enabled);
}

TEST_F(LightsTest, TheGlowTextureFadesFromAFullCoreToNothingAtTheRim) {
    scene->Lights().EnsureGlowTexture(*batcher_);
    ASSERT_TRUE(scene->Lights().GlowTexture);
    const std::vector<std::uint32_t> texels = Read(*scene->Lights().GlowTexture);
    const auto at = [&](int column, int row) {
        return Platform::Color::FromPacked(
            texels[std::size_t(row * GameSceneLights::GlowTextureSize + column)]);
    };
    struct Case {
        int column, row;
        int value;
    };
    // Radius 0.3 and closer is full; 0.65 is half way; 1 and beyond is empty.
    for (const Case& c : {Case{128, 128, 255}, Case{128 + 37, 128, 255}, Case{128, 128 + 83, 128},
                          Case{0, 0, 0}, Case{255, 128, 0}}) {
        const Platform::Color t = at(c.column, c.row);
        EXPECT_NEAR(t.r, c.value, 3) << c.column << "," << c.row;
        // Red equals alpha, so the colour is already multiplied by the coverage and fades together
        // with it.
        EXPECT_EQ(t.r, t.a);
        EXPECT_EQ(t.g, t.b);
    }
    const Platform::Texture2D* made = scene->Lights().GlowTexture.get();
    scene->Lights().EnsureGlowTexture(*batcher_);
    // The second call must keep the existing texture; comparing addresses shows it was not made
    // again.
    EXPECT_EQ(scene->Lights().GlowTexture.get(), made);
}

namespace {} // namespace

TEST_F(LightsTest, UnderTheNightSkyAGlowIsKeptOncePerPlaceAndBrightensTheTarget) {
    VesmarSky::Bench.off = false;
    Sky().SetWorldSource(std::make_shared<TestSupport::NightSky>());
    // The glow is registered under the same number that the mobile is created with below. Update
    // then runs before the sky's quality and ambient are read.
    Sky().SetGlow(0x200, 30);
    Mobile& glowing = w->GetOrCreateMobile(0x200);
    Sky().Update(*w);
    ASSERT_NE(Sky().get_Quality(), 0);
    ASSERT_TRUE(scene->Lights().get_UseLights());
    EXPECT_FALSE(scene->Lights().get_UseAltLights());

    // Its 1120 x 680 rectangle starts at x = 40: the view's left edge keeps the ambient.
    scene->Lights().AddGlow(glowing, 600, 112);
    // The same mobile at the same position is offered twice and kept once, so a repeated call does
    // not double its brightness.
    scene->Lights().AddGlow(glowing, 600, 112);
    ASSERT_EQ(scene->Lights().GlowCount, 1);
    // The glow's centre lies 24 pixels above the given position: 112 - 24 = 88.
    EXPECT_EQ(scene->Lights().GlowPositions[0].Y, 88.0f);
    ASSERT_TRUE(scene->Lights().PrepareLightsRendering(*batcher_, Platform::Matrix::Identity(), targets));
    EXPECT_EQ(scene->Lights().GlowCount, 0);
    const Platform::Vector3 ambient = Sky().get_Ambient();
    EXPECT_NEAR(LightPixel(2, 2).r, ambient.x * 255, 1);
    EXPECT_EQ(LightPixel(2, 2).a, 255);
    // On the glow's centre row, x = 170 is 430 left of the centre at 600. Of the half width of 560
    // that is 0.77, inside the rim, so the texel is clearly brighter than the ambient.
    EXPECT_GT(LightPixel(170, 88).r, LightPixel(2, 2).r + 20);

    // Every glow gets its own x, so none is taken for a repeat and the count is stopped by the
    // limit alone.
    for (int i = 0; i < GameSceneLights::MaxGlows + 1; ++i)
        scene->Lights().AddGlow(glowing, i, 0);
    EXPECT_EQ(scene->Lights().GlowCount, GameSceneLights::MaxGlows);
    Sky().SetWorldSource(nullptr);
}
