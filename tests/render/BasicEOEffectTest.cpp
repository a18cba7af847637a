// The shader effect headless: every hue mode against a synthetic hue texture, the circle, the techniques.
#include <gtest/gtest.h>

#include <cmath>

#include "BatcherFixture.h"

using namespace Platform;

namespace {

// Clamps before rounding, since a value outside 0 to 1 would not fit in a byte. A half rounds up:
// 0.5 gives 127.5 and so 128.
uint8_t Byte(double v) {
    return uint8_t(std::lround(std::clamp(v, 0.0, 1.0) * 255));
}

} // namespace

// Tests draw in one of two ways. Render goes through the batcher's Begin, Draw and End, which is
// enough when only the hue vector matters. Quad builds the vertices by hand for DrawVertices, for
// techniques that read their input from the normal or from the texture's z. Values set on the
// effect stay set until changed, so each test sets those it depends on.
class EffectTest : public BatcherFixture {
protected:
    // One texel stretched over a 4 x 4 target with the hue vector; the pixel it gives.
    Color Render(Color texel, Vector3 hue) {
        Target(4, 4);
        auto texture = Texture(1, 1, {texel});
        batcher_->Begin();
        batcher_->Draw(*texture, Rectangle{0, 0, 4, 4}, hue, 0);
        batcher_->End();
        // The single texel covers the whole target, so one pixel away from the edge stands for all
        // of them.
        return Pixel(1, 1);
    }

    // A quad over the whole target with the normal and texture z the caller gives.
    SpriteQuad Quad(float width, float height, Vector3 hue, Vector3 normal, float textureZ = 0) {
        SpriteQuad q;
        EldmoorBatcher2D::SetVertex(q, 0, 0, 0, 1, 1, 0, 0, width, height, hue, 0, 0, 0, 1, 0);
        // Runs after SetVertex, so the caller's normal replaces whatever that call put there. Sway
        // and water then overwrite it once more for each corner.
        for (PositionNormalTextureColor4& v : q.vertices) {
            v.normal = normal;
            v.textureCoordinate.z = textureZ;
        }
        return q;
    }
};

TEST_F(EffectTest, EveryHueModeColoursAsItsRuleSays) {
    const Color rgb(200, 100, 50);
    // The hue vector is the hue index, the mode and the alpha. Expected colours are already
    // multiplied by their alpha, as in the mode 7 row, where 0.7 scales the grey and is also the
    // alpha, although the vector asks for 0.3. The mode 6 row takes the hued colour 132, 16, 2 and
    // lights it: 132 x 0.853553 is 112.7, so 113. In mode 9 the index 5 means row 3 of the light
    // colours.
    const struct {
        const char* name;
        Color texel;
        Vector3 hue;
        Color expected;
    } cases[] = {
        {"no hue draws the texture unchanged", rgb, {0, 0, 1}, rgb},
        {"mode 1 picks the colour by red, at the alpha",
         Color(128, 10, 20),
         {33, 1, 0.5f},
         Weighted(HueTexel(33, 16), 0.5)},
        {"mode 1 full red is the hue's last colour", Color(255, 0, 0), {33, 1, 1}, HueTexel(33, 31)},
        {"mode 1 no red is the hue's first colour", Color(0, 90, 0), {33, 1, 1}, HueTexel(33, 0)},
        {"mode 1 reaches the last hue index", Color(128, 0, 0), {16383, 1, 1}, HueTexel(16383, 16)},
        {"mode 2 leaves coloured pixels", Color(128, 102, 102), {33, 2, 1}, Color(128, 102, 102)},
        {"mode 2 hues grey pixels", Color(128, 128, 128), {33, 2, 1}, HueTexel(33, 16)},
        {"mode 3 leaves near-black pixels", Color(10, 10, 10), {33, 3, 1}, Color(10, 10, 10)},
        {"mode 3 gives colour 31 to the rest", Color(0, 20, 0), {33, 3, 1}, HueTexel(33, 31)},
        {"mode 4 gives colour 31", Color(10, 10, 10), {33, 4, 1}, HueTexel(33, 31)},
        {"mode 5 lights a flat tile at 0.853553",
         rgb,
         {0, 5, 1},
         Color(Byte(200 / 255.0 * 0.853553), Byte(100 / 255.0 * 0.853553), Byte(50 / 255.0 * 0.853553))},
        {"mode 6 hues and lights",
         Color(128, 0, 0),
         {33, 6, 1},
         Color(Byte(132 / 255.0 * 0.853553), Byte(16 / 255.0 * 0.853553), Byte(2 / 255.0 * 0.853553))},
        {"mode 7 is a fixed grey weighted by red, whatever the alpha",
         Color(51, 0, 0),
         {33, 7, 0.3f},
         Color(Byte(0.7 * 0.7), Byte(0.74 * 0.7), Byte(0.82 * 0.7), Byte(0.7))},
        {"mode 8 is black at the alpha", rgb, {0, 8, 0.6f}, Color(0, 0, 0, Byte(0.6))},
        {"mode 9 takes the light colour of row x - 2 by red", Color(128, 0, 0), {5, 9, 1}, LightTexel(16, 3)},
        {"mode 10 picks the colour by green", Color(0, 128, 0), {33, 10, 1}, HueTexel(33, 16)},
        {"mode 21 looks dark pixels up in hue index 0", Color(2, 0, 0), {33, 21, 1}, HueTexel(0, 0)},
        {"mode 21 is mode 1 for the rest", Color(128, 0, 0), {33, 21, 1}, HueTexel(33, 16)},
        {"mode 22 is mode 2", Color(128, 102, 102), {33, 22, 1}, Color(128, 102, 102)},
        {"a mode without a rule leaves the texture", rgb, {33, 99, 1}, rgb},
        {"a transparent texel draws nothing", Color(200, 100, 50, 0), {0, 0, 1}, Color::Transparent()},
        {"alpha 0 draws nothing", rgb, {0, 0, 0}, Color::Transparent()},
        {"alpha 2 without a radius is opaque", rgb, {0, 0, 2}, rgb},
    };
    for (const auto& c : cases) {
        // The name says which rule failed, and EXPECT lets the remaining rows run.
        EXPECT_TRUE(Near(c.expected, Render(c.texel, c.hue).PackedValue())) << c.name;
    }
}

TEST_F(EffectTest, TheLandLightFactorFollowsTheNormalAndBrightlight) {
    const Color texel(200, 100, 50);
    auto texture = Texture(1, 1, {texel});
    const float r = 0.70710678f;
    // The factors fit 0.5 + max(0, n . l) / 2, with n scaled to length 1 and l = (0, r, r). A flat
    // tile gives 0.5 + 0.7071 / 2 = 0.853553, a normal facing down gives 0.5 and one along l gives
    // 1. Brightlight scales the distance from the flat value: at 0 even the normal facing down
    // gets 0.853553, and a flat tile stays the same at 3. The normal of length 5 shows that length
    // doesn't matter.
    const struct {
        Vector3 normal;
        float brightlight;
        double factor;
    } cases[] = {
        {{0, 0, 1}, 1, 0.853553}, {{0, 0, 1}, 0, 0.853553},  {{0, 0, 5}, 3, 0.853553},
        {{0, 0, -1}, 1, 0.5},     {{0, 0, -1}, 0, 0.853553}, {{0, r, r}, 1, 1.0},
    };
    for (const auto& c : cases) {
        Target(4, 4);
        batcher_->Effect().Brightlight()->SetValue(c.brightlight);
        DrawVertices(*texture, Quad(4, 4, {0, 5, 1}, c.normal));
        const Color expected(Byte(200 / 255.0 * c.factor), Byte(100 / 255.0 * c.factor),
                             Byte(50 / 255.0 * c.factor));
        EXPECT_TRUE(Near(expected, Pixel(1, 1).PackedValue()))
            << c.normal.x << "," << c.normal.y << "," << c.normal.z << " at " << c.brightlight;
    }
}

TEST_F(EffectTest, TheCircleOfTransparencyCutsAndFadesAroundTheViewportCentre) {
    // 301 x 1: column i lies i - 150 pixels from the centre.
    auto white = SolidTexture(White);
    // An alpha above 1 asks for the circle and has 1 taken off before use, so 1.5 draws at 0.5 and
    // 2 is fully opaque. The radius is set on every call because the effect keeps the last one.
    auto draw = [&](float radius, float alpha) {
        Target(301, 1);
        batcher_->Effect().CircleOfTransparencyRadius()->SetValue(radius);
        batcher_->Begin();
        batcher_->Draw(*white, Rectangle{0, 0, 301, 1}, Vector3{0, 0, alpha}, 0);
        batcher_->End();
        return Pixels();
    };
    // White multiplied by its weight, so all four channels are equal.
    auto gray = [](double w) { return Color(Byte(w), Byte(w), Byte(w), Byte(w)); };
    // Between 0.85 and 1 of the radius the weight rises with the cube of the way across that band.
    // Columns 245 and 55 are 95 pixels out, 0.95 of a radius of 100, which gives (0.10 / 0.15)
    // cubed = 0.296, halved by the alpha.
    const double edge = 0.5 * std::pow((0.95 - 0.85) / 0.15, 3); // 0.148
    std::vector<uint32_t> px = draw(100, 1.5f);
    EXPECT_EQ(Color::FromPacked(px[150]), Color::Transparent());
    EXPECT_EQ(Color::FromPacked(px[200]), Color::Transparent());
    EXPECT_EQ(Color::FromPacked(px[100]), Color::Transparent());
    EXPECT_EQ(Color::FromPacked(px[234]), Color::Transparent()); // 84 pixels out: still inside 0.85
    EXPECT_TRUE(Near(gray(edge), px[245]));
    EXPECT_TRUE(Near(gray(edge), px[55]));
    // Both ends are 150 pixels out, beyond the radius, so they keep the full 0.5.
    EXPECT_TRUE(Near(gray(0.5), px[300]));
    EXPECT_TRUE(Near(gray(0.5), px[0]));
    // 88 pixels out is 0.88 of the radius: (0.03 / 0.15) cubed is 0.008, and half of that is
    // 0.004, too little to be drawn.
    EXPECT_EQ(Color::FromPacked(px[238]), Color::Transparent()); // weight below 0.02 is dropped

    // With radius 0 there is no hole, not even at the centre, but the 1 is still taken off the
    // alpha.
    px = draw(0, 1.5f);
    EXPECT_TRUE(Near(gray(0.5), px[150]));
    px = draw(100, 0.5f); // no circle without the flag in the alpha
    EXPECT_TRUE(Near(gray(0.5), px[150]));
}

TEST_F(EffectTest, TheShadeTechniqueScalesTheTextureByTheAlphaWithoutHue) {
    BasicEOEffect& effect = batcher_->Effect();
    effect.SetCurrentTechnique(effect.ShadeTechnique());
    // The vector asks for mode 1 with hue 33, yet only its alpha counts: 200, 100, 50 at 0.5
    // becomes 100, 50, 25.
    EXPECT_TRUE(Near(Color(100, 50, 25, 128), Render(Color(200, 100, 50), {33, 1, 0.5f}).PackedValue()));
    EXPECT_EQ(Render(Color(200, 100, 50, 0), {0, 0, 1}), Color::Transparent());
    // Passing nullptr goes back to the hue technique; other tests use it to clean up after a draw.
    effect.SetCurrentTechnique(nullptr);
    EXPECT_EQ(effect.CurrentTechnique(), effect.HueTechnique());
}

TEST_F(EffectTest, TheSkyGreysTheSceneWhereTheLightIsDarkAndMultipliesByTheLight) {
    BasicEOEffect& effect = batcher_->Effect();
    const Color scene(200, 100, 50);
    const struct {
        Color light;
        float desaturation;
    } cases[] = {{Color(255, 255, 255), 1},
                 {Color(64, 64, 64), 1},
                 {Color(64, 64, 64), 0},
                 {Color(40, 90, 160), 0.5f}};
    for (const auto& c : cases) {
        auto light = Texture(1, 1, {c.light});
        effect.SkyDesaturation()->SetValue(c.desaturation);
        effect.UseSky(true, false);
        EXPECT_EQ(effect.CurrentTechnique(), effect.SkyTechnique());
        // The sky technique reads the light from texture slot 3. The light texture lives for one
        // round of the loop, so the slot is emptied before it is destroyed.
        Device().SetTexture(3, light.get());
        const Color got = Render(scene, {0, 0, 1});
        Device().SetTexture(3, nullptr);
        effect.UseSky(false, false);

        const double s[3] = {scene.r / 255.0, scene.g / 255.0, scene.b / 255.0};
        const double l[3] = {c.light.r / 255.0, c.light.g / 255.0, c.light.b / 255.0};
        const double lightLum = 0.299 * l[0] + 0.587 * l[1] + 0.114 * l[2];
        const double sceneLum = 0.299 * s[0] + 0.587 * s[1] + 0.114 * s[2];
        // How far the scene turns grey. White light has brightness 1, which clamps to 0 and leaves
        // the colours alone; light of 64 has 0.251, which gives 0.598 at full desaturation and 0
        // when that is off.
        const double k = std::clamp(1 - 1.6 * lightLum, 0.0, 1.0) * c.desaturation;
        // Each channel first moves towards the scene's own brightness by k and is then multiplied
        // by the light. The order matters, as a coloured light has to tint the grey too. With 64
        // and no desaturation, red 200 becomes 50.
        auto ch = [&](int i) { return Byte(l[i] * (s[i] + (sceneLum - s[i]) * k)); };
        EXPECT_TRUE(Near(Color(ch(0), ch(1), ch(2), 255), got.PackedValue()))
            << int(c.light.r) << " at " << c.desaturation;
    }
    EXPECT_EQ(effect.CurrentTechnique(), effect.HueTechnique());
}

TEST_F(EffectTest, SkyFogMixesTowardsTheFogColourOnlyWhereThereIsFog) {
    BasicEOEffect& effect = batcher_->Effect();
    // White light and no desaturation leave the scene as it is, so any difference in the pixels
    // comes from the fog.
    auto scene = SolidTexture(Color(20, 30, 40));
    auto light = SolidTexture(Color(255, 255, 255));
    auto draw = [&](float fog) {
        Target(32, 32);
        effect.SkyDesaturation()->SetValue(0.0f);
        effect.SkyFog()->SetValue(fog);
        effect.SkyFogClear()->SetValue(0.0f);
        effect.SkyFogPlace()->SetValue(Vector4{8, 8, 0.3f, 0.7f});
        effect.SkyFogDrift()->SetValue(Vector4{1.5f, 2.5f, 3.5f, 4.5f});
        // The second flag picks the fog technique. Both flags are dropped again after the draw,
        // and slot 3 is emptied, so that the next call starts from the hue technique.
        effect.UseSky(true, true);
        Device().SetTexture(3, light.get());
        batcher_->Begin();
        batcher_->Draw(*scene, Rectangle{0, 0, 32, 32}, Vector3{0, 0, 1}, 0);
        batcher_->End();
        Device().SetTexture(3, nullptr);
        effect.UseSky(false, false);
        return Pixels();
    };
    // With fog 0 the fog technique has to give back the plain scene, which makes this the baseline
    // for the next draw.
    for (uint32_t p : draw(0)) {
        ASSERT_TRUE(Near(Color(20, 30, 40), p));
    }
    int fogged = 0;
    for (uint32_t p : draw(1)) {
        const Color c = Color::FromPacked(p);
        // Between the scene and the fog colour (0.8, 0.84, 0.9), at most 0.32 of the way.
        ASSERT_GE(c.r, 19);
        // The fog's red 0.8 is 204 of 255, so the limit is 20 + 184 x 0.33 = 80.7. Using 0.33
        // instead of 0.32, and 19 instead of 20 below, leaves room for rounding.
        ASSERT_LE(c.r, 20 + (204 - 20) * 0.33);
        ASSERT_GE(c.b, 39);
        ASSERT_LE(c.b, 40 + (230 - 40) * 0.33);
        // Counts pixels clearly above the scene's red of 20. The fog is uneven, so the test only
        // asks that some pixels show it.
        fogged += c.r > 24;
    }
    EXPECT_GT(fogged, 0);
}

TEST_F(EffectTest, SwayRebuildsColumnsFromTheNormalAndLeansTheTop) {
    // A 4 x 20 picture of four coloured columns, drawn with 8 pixels of room on each side.
    const Color columns[4] = {Color(255, 0, 0), Color(0, 255, 0), Color(0, 0, 255), White};
    std::vector<Color> texels;
    for (int y = 0; y < 20; ++y) {
        for (Color c : columns) {
            texels.push_back(c);
        }
    }
    auto picture = Texture(4, 20, texels);
    BasicEOEffect& effect = batcher_->Effect();
    // The time is fixed so that the result is the same on every run.
    effect.SwayTime()->SetValue(0.0f);
    effect.SwayTexel()->SetValue(Vector2{1 / 4.0f, 1 / 20.0f});
    for (float lean : {0.0f, 10000.0f}) {
        SpriteQuad q = Quad(20, 20, {0, 0, 1}, {0, 0, lean}, 4.0f);
        // The normal carries each corner's place relative to the picture: x runs from -8 to 12, so
        // 0 to 4 is the picture itself and the rest is room, and y is the height above the base,
        // 20 at the top and 0 at the bottom. Its z carries the lean.
        const float nx[4] = {-8, 12, -8, 12}, ny[4] = {20, 20, 0, 0};
        for (size_t i = 0; i < 4; ++i) {
            q.vertices[i].normal = {nx[i], ny[i], lean};
            // All corners start from the picture's left edge. The column then has to come from the
            // normal, as the texture's own x no longer says anything.
            q.vertices[i].textureCoordinate.x = 0;
        }
        Target(24, 20);
        effect.SetCurrentTechnique(effect.SwayTechnique());
        DrawVertices(*picture, q);
        effect.SetCurrentTechnique(nullptr);
        // The top row's heights give an offset far above the clamp of 7 pixels when leaning.
        const int shift = lean == 0 ? 0 : 7;
        for (int x = 0; x < 24; ++x) {
            const int column = x - 8 - shift;
            const Color expected = column >= 0 && column < 4 ? columns[column] : Color::Transparent();
            EXPECT_EQ(Pixel(x, 0), expected) << "lean " << lean << " x " << x;
        }
        // The bottom row is compared only for the upright picture.
        if (lean == 0) {
            for (int x = 0; x < 24; ++x) {
                const int column = x - 8;
                EXPECT_EQ(Pixel(x, 19), column >= 0 && column < 4 ? columns[column] : Color::Transparent())
                    << x;
            }
        }
    }
}

TEST_F(EffectTest, WaterDrawsOpenWaterOpaqueAndFadesOutInland) {
    BasicEOEffect& effect = batcher_->Effect();
    // Stops here if the technique is missing, since the parameters set next would then be null.
    ASSERT_TRUE(effect.get_HasWater());
    effect.WaterTime()->SetValue(12.5f);
    effect.WaterWind()->SetValue(0.5f);
    auto plain = SolidTexture(Color(40, 80, 160));
    auto draw = [&](int step, int kind) {
        // The four corners' shore steps, the tile's kind and the corner water coordinates.
        const float value = float(step + 64 * kind);
        // Holds the other three corners' steps. The largest value, 63 + 4032 + 258048 = 262143, is
        // still exact in a float; more digits could lose the lowest step.
        const float shore = float(step + 64 * step + 4096 * step);
        SpriteQuad q = Quad(8, 8, {value, 100, 1}, {0, 0, 0}, shore);
        const float wx[4] = {0, 1, 0, 1}, wy[4] = {0, 0, 1, 1};
        for (size_t i = 0; i < 4; ++i) {
            q.vertices[i].normal = {wx[i], wy[i], 130};
        }
        Target(8, 8);
        effect.SetCurrentTechnique(effect.WaterTechnique());
        DrawVertices(*plain, q);
        effect.SetCurrentTechnique(nullptr);
        return Pixels();
    };
    // Step 63 at each corner is open water. The waves change the colour, so only full alpha and
    // more blue than red are checked.
    for (uint32_t p : draw(63, 1)) {
        const Color c = Color::FromPacked(p);
        ASSERT_EQ(c.a, 255);
        ASSERT_GT(c.b, c.r);
    }
    // Step 0 at each corner is inland, where nothing at all may be drawn.
    for (uint32_t p : draw(0, 1)) {
        ASSERT_EQ(Color::FromPacked(p), Color::Transparent());
    }
    for (uint32_t p : draw(0, 3)) { // a swimmer's mark that is not wet
        ASSERT_EQ(Color::FromPacked(p).a, 0);
    }
}

TEST_F(EffectTest, TheBuiltInEffectHasEveryTechniqueAndParameter) {
    BasicEOEffect& effect = batcher_->Effect();
    EXPECT_TRUE(effect.get_HasSky());
    EXPECT_TRUE(effect.get_HasSkyFog());
    EXPECT_TRUE(effect.get_HasSway());
    EXPECT_TRUE(effect.get_HasWater());
    ASSERT_NE(effect.ShadeTechnique(), nullptr);
    // A parameter that the effect lacks is returned as null, so this catches a name missing from
    // the built-in source.
    for (Platform::EffectParameter* p :
         {effect.MatrixTransform(), effect.WorldMatrix(), effect.Viewport(), effect.Brightlight(),
          effect.CircleOfTransparencyRadius(), effect.WaterTime(), effect.WaterWind(), effect.WaterWander(),
          effect.SwayTime(), effect.SwayTexel(), effect.SkyDesaturation(), effect.SkyFog(),
          effect.SkyFogClear(), effect.SkyFogPlace(), effect.SkyFogDrift()}) {
        EXPECT_NE(p, nullptr);
    }
    effect.UseSky(true, true);
    EXPECT_EQ(effect.CurrentTechnique(), effect.SkyFogTechnique());
    EXPECT_EQ(&effect.CurrentPass(), &effect.SkyFogTechnique()->Passes()[0]);
    // Fog alone doesn't turn the sky on: when the first flag is false the second is ignored.
    effect.UseSky(false, true);
    EXPECT_EQ(effect.CurrentTechnique(), effect.HueTechnique());
}

TEST_F(EffectTest, AnEffectWithoutTheOptionalTechniquesFallsBackToTheHueTechnique) {
    Platform::EffectSource only = BasicEOEffect::BuiltInSource();
    // Keeps just the first technique; the next line makes sure that it is the required one. The
    // source is a copy, so the built-in one stays whole.
    only.techniques.resize(1);
    ASSERT_EQ(only.techniques[0].name, "HueTechnique");
    // The override is shared by every effect built after this, so it has to be removed on each way
    // out. That is why the catch block clears it before passing the exception on, and why the
    // checks below use EXPECT, which carries on to the reset, and not ASSERT, which would return
    // early.
    BasicEOEffect::SetOverride(only);
    std::unique_ptr<BasicEOEffect> effect;
    try {
        effect = std::make_unique<BasicEOEffect>(Device());
    } catch (...) {
        BasicEOEffect::SetOverride(std::nullopt);
        throw;
    }
    EXPECT_FALSE(effect->get_HasSky());
    EXPECT_FALSE(effect->get_HasSkyFog());
    EXPECT_FALSE(effect->get_HasSway());
    EXPECT_FALSE(effect->get_HasWater());
    // Parameters of an absent technique may be null, so code that sets them has to ask
    // get_HasWater first.
    EXPECT_EQ(effect->WaterTime(), nullptr);
    effect->UseSky(true, true);
    EXPECT_EQ(effect->CurrentTechnique(), effect->HueTechnique());
    // Choosing a technique the effect lacks falls back to hue, so a caller needs no check of its
    // own before switching.
    effect->SetCurrentTechnique(effect->WaterTechnique());
    EXPECT_EQ(effect->CurrentTechnique(), effect->HueTechnique());

    // The hue technique is the one that can't be left out: it is looked up by name, and without it
    // the constructor throws.
    only.techniques[0].name = "Other";
    BasicEOEffect::SetOverride(only);
    EXPECT_THROW(BasicEOEffect{Device()}, std::runtime_error);
    BasicEOEffect::SetOverride(std::nullopt);
    // An effect built after the reset has water again, which shows that the override is gone and
    // doesn't reach the tests that follow.
    EXPECT_TRUE(BasicEOEffect(Device()).get_HasWater());
}
