// The living weather: transitions and their messages, the eased drop count, frame gaps, streaks, splashes
// and flakes.
#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "WeatherFixture.h"
#include "scenes/effects/VesmarSkyMath.h"

using namespace Platform;
using namespace WeatherTest;

namespace {

// Drives the living weather one frame at a time: a test generates a weather, overwrites drops,
// splashes or ticks with known values, then calls Living with a chosen time and inspects the state
// and the queued quads. Positions are shares of the view, so expected pixels come from multiplying
// by 640 and 480. A fresh weather has no previous tick and its first frame moves nothing, which
// lets tests place drops and find them there. The sky and wind belong to the fixture and keep
// their settings when MakeWeather replaces the weather.
class WeatherLivingTest : public WeatherFixture {
protected:
    // Closes the batch of the frame before, sets the clock and draws in a new batch that stays
    // open for inspection. The result is the number of drops in use, not the number of quads
    // queued.
    int32_t Living(uint32_t now) {
        batcher_->End();
        services.now = now;
        batcher_->Begin();
        return weather->DrawLiving(*batcher_, 0, 0, Depth);
    }

    // Speed, length and brightness are fixed at 0.5 and the phase at 0, so that the expected
    // values in the tests depend on position and size alone.
    static Weather::LivingDrop Drop(float x, float y, float endY, float size) {
        return Weather::LivingDrop{x, y, endY, size, 0.5f, 0.5f, 0.5f, 0};
    }

    // Vertex 0 is the top left corner and vertex 3 the bottom right, which together fix an upright
    // rectangle. The comparison is exact and includes the depth.
    void ExpectRectangle(size_t i, Rectangle r, const char* what) {
        EXPECT_EQ(Sprite(i).vertices[0].position, (Vector3{float(r.x), float(r.y), Depth})) << what;
        EXPECT_EQ(Sprite(i).vertices[3].position, (Vector3{float(r.Right()), float(r.Bottom()), Depth}))
            << what;
    }
};

TEST_F(WeatherLivingTest, EachChangeOfWeatherPrintsItsMessageAndTheFirstAfterAResetNone) {
    const std::u16string rain = u"The first drops of rain begin to fall.";
    const std::u16string storm = u"The sky darkens and a storm breaks.";
    const std::u16string snow = u"The first snowflakes begin to fall.";
    // Each row is a run of Generate calls on one weather. A first call prints nothing, nor does a
    // repeated type, and the unknown type 9 ends the rain just as 255 does. The wind sounds in the
    // rows where snow follows rain.
    const struct {
        std::vector<int32_t> types;
        std::vector<std::u16string> messages;
        std::string sounds;
    } cases[] = {
        {{0}, {}, ""},
        {{2}, {}, ""},
        {{0, 2}, {snow}, "W"},
        {{2, 255}, {u"The snow stops falling."}, ""},
        {{0, 1}, {u"The rain thickens into a storm."}, ""},
        {{1, 0}, {u"The storm eases into rain."}, ""},
        {{0, 255}, {u"The rain stops."}, ""},
        {{1, 3}, {u"The storm passes."}, ""},
        {{255, 0}, {rain}, ""},
        {{2, 0}, {rain}, ""},
        {{3, 1}, {storm}, ""},
        {{0, 0}, {}, ""},
        {{3, 255}, {}, ""},
        {{0, 9}, {u"The rain stops."}, ""},
        {{0, 255, 0, 2, 255}, {u"The rain stops.", rain, snow, u"The snow stops falling."}, "W"},
    };
    for (const auto& c : cases) {
        MakeWeather();
        for (int32_t type : c.types) {
            weather->Generate(type, 30, 0);
        }
        EXPECT_EQ(messages.Texts(), c.messages) << ::testing::PrintToString(c.types);
        EXPECT_EQ(audio.Kinds(), c.sounds) << ::testing::PrintToString(c.types);
    }

    MakeWeather();
    weather->Generate(0, 30, 0);
    // Without the reset this step from rain to snow would print the snow message.
    weather->Reset();
    weather->Generate(2, 30, 0);
    EXPECT_TRUE(messages.printed.empty()) << "a reset forgets the weather before";
}

TEST_F(WeatherLivingTest, GenerateKeepsTheKindTheCappedCountAndTheAnnouncedEffect) {
    // The count is capped at 70, so 200 becomes 70. Type 9 gets kind 255 while Type keeps the raw
    // 9. When nothing is announced the announced type is 0, which is also rain's number, so the
    // flag has to be read first.
    const struct {
        int32_t type;
        uint8_t count;
        int32_t kind, living;
        bool announced;
        int32_t announcedType;
    } cases[] = {
        {1, 200, 1, 70, true, 1},   {0, 30, 0, 30, true, 0},    {3, 10, 3, 10, true, 3},
        {255, 5, 255, 5, false, 0}, {9, 40, 255, 40, false, 0},
    };
    for (const auto& c : cases) {
        MakeWeather();
        weather->Generate(c.type, c.count, 17);
        EXPECT_TRUE(weather->LivingGenerated);
        EXPECT_EQ(weather->LivingKind, c.kind) << c.type;
        EXPECT_EQ(weather->LivingCount, c.living) << c.type;
        EXPECT_EQ(weather->Count, c.living) << c.type;
        EXPECT_EQ(weather->Type, c.type);
        EXPECT_EQ(weather->Temperature, 17);
        EXPECT_EQ(weather->Announced, c.announced) << c.type;
        EXPECT_EQ(weather->AnnouncedType, c.announcedType) << c.type;
    }
}

TEST_F(WeatherLivingTest, TheDropCountEasesTowardsTheTargetAtMost015DropsAMillisecond) {
    weather->Generate(1, 70, 0); // 640 x 480, storm, full detail: 182 drops
    EXPECT_EQ(Living(1000), 0) << "the first frame has no time";
    // 16 ms at 0.15 drops each give 2.4, of which two whole drops are used; the fraction is kept
    // for the next frame.
    EXPECT_EQ(Living(1016), 2);
    EXPECT_NEAR(weather->EasedDrops, 2.4f, 1e-5);
    // The gap is 600 ms but adds 100 * 0.15 = 15, taking 2.4 to 17.4. The tick still moves to the
    // real time, so the lost 500 ms are not made up later.
    EXPECT_EQ(Living(1616), 17) << "a gap above 100 ms counts as 100";
    EXPECT_EQ(weather->LastLivingTick, 1616u);

    weather->Generate(255, 0, 0);
    // Starts from the full storm instead of running up to it; 50 ms then take off 7.5, and 174.5
    // is used as 174.
    weather->EasedDrops = 182;
    EXPECT_EQ(Living(1666), 174) << "easing down as the storm passes";
    EXPECT_EQ(weather->RenderKind, 1) << "the drops keep their look";

    // At 640 x 480 and full detail a count of 70 gives 140 drops of rain, 182 of storm or 112 of
    // snow. Detail 1 halves the storm to 91 and a squall of 0.5 raises it by a fifth to 218. The
    // larger view has 6.75 times the area, which would ask for over 1200, so the limit of 900
    // applies.
    const struct {
        int32_t type;
        uint8_t count;
        int32_t detail;
        float squall;
        Rectangle view;
        int expected;
    } fixed[] = {
        {1, 70, 2, -1, {0, 0, 640, 480}, 182},  {1, 70, 2, 0.5f, {0, 0, 640, 480}, 218},
        {1, 70, 1, -1, {0, 0, 640, 480}, 91},   {0, 70, 2, -1, {0, 0, 640, 480}, 140},
        {2, 70, 2, -1, {0, 0, 640, 480}, 112},  {1, 70, 2, -1, {0, 0, 1920, 1080}, 900},
        {1, 70, 2, 1, {0, 0, 1920, 1080}, 900}, {3, 70, 2, -1, {0, 0, 640, 480}, 0},
        {0, 0, 2, -1, {0, 0, 640, 480}, 0},
    };
    sky.fixed = true;
    for (const auto& c : fixed) {
        MakeWeather();
        sky.detail = c.detail;
        sky.squall = c.squall;
        camera.Bounds = c.view;
        weather->Generate(c.type, c.count, 0);
        EXPECT_EQ(Living(5000), c.expected) << "a fixed sky clock jumps to the target: " << c.type << " "
                                            << c.detail << " " << c.squall << " " << c.view.width;
    }
}

TEST_F(WeatherLivingTest, AGapAbove100MsMovesTheDropsAsIf100MsHadPassed) {
    const struct {
        uint32_t gap;
        float dt;
    } cases[] = {{16, 0.016f}, {40, 0.04f}, {100, 0.1f}, {101, 0.1f}, {5000, 0.1f}};
    for (const auto& c : cases) {
        MakeWeather();
        weather->Generate(0, 70, 0);
        SetDrops(Drop(0.5f, 0.1f, 1.0f, 0.5f));
        // 140 is already the target for this rain, so easing leaves the count alone and the test
        // sees movement only.
        weather->EasedDrops = 140;
        // A previous tick has to be present, otherwise the frame would count as the first and
        // nothing would move.
        weather->LastLivingTick = 1000;
        // For the gap of 5000 the drops fall 75 pixels, a share of 0.15625, so Y goes from 0.1 to
        // 0.25625. The lean takes 12 pixels off X, from 0.5 to 0.48125.
        EXPECT_EQ(Living(1000 + c.gap), 140);
        // 750 pixels a second at size, speed and length factors 0.5; calm: lean 0.16.
        EXPECT_NEAR(weather->LivingDrops[0].Y, 0.1f + 750 * c.dt / 480, 1e-6) << c.gap;
        EXPECT_NEAR(weather->LivingDrops[0].X, 0.5f - 750 * 0.16f * c.dt / 640, 1e-6) << c.gap;
    }
}

TEST_F(WeatherLivingTest, TheFirstDropsAreScatteredBetweenTheirRebirthAndTheirEnd) {
    sky.fixed = true;
    weather->Generate(0, 1, 0);
    // The nine draws all go to the first drop, in this order: size, speed, length, brightness,
    // phase, end, x, the height of its rebirth, and how far it has already fallen.
    draws = {0.25, 0.5, 0.75, 1.0, 0.5, 0.5, 0.5, 0.5, 0.5};
    // Every later drop draws near 1 and lands at the top of its ranges, which the last of the 900
    // drops shows with an end of 1.08 and an x of 1.25.
    fallback = 0.9999;
    Living(1000);
    ASSERT_TRUE(weather->DropsReady);
    const Weather::LivingDrop& d = weather->LivingDrops[0];
    EXPECT_FLOAT_EQ(d.Size, 0.25f);
    EXPECT_FLOAT_EQ(d.Speed, 0.5f);
    EXPECT_FLOAT_EQ(d.Length, 0.75f);
    EXPECT_FLOAT_EQ(d.Brightness, 1.0f);
    EXPECT_FLOAT_EQ(d.Phase, 0.5f * 6.283f);
    EXPECT_FLOAT_EQ(d.EndY, 0.54f);
    EXPECT_FLOAT_EQ(d.X, 0.6f);
    // Reborn at 0.54 - (0.225 + 0.3), then half way on towards the end.
    EXPECT_NEAR(d.Y, 0.54f - 0.5f * 0.525f, 1e-6);
    const Weather::LivingDrop& last = weather->LivingDrops[899];
    EXPECT_FLOAT_EQ(last.EndY, 1.08f);
    EXPECT_FLOAT_EQ(last.X, 1.25f);
}

TEST_F(WeatherLivingTest, RainStreaksLeanWithTheWindAndTheSquallAndThickenForLargeDrops) {
    const Texture2D* living = Solid(Weather::LivingColor);
    wind.wind = 0.5f;
    sky.fixed = true;
    // A streak is two pixels wide only for the size 0.9 at full detail; size 0.7 or detail 1 gives
    // one. A storm lengthens it by 1.25, and a squall multiplies that again.
    const struct {
        int32_t type;
        int32_t detail;
        float squall;
        float size;
        float width;
        float fall;
    } cases[] = {
        {0, 2, -1, 0.9f, 2, 1},
        {0, 1, -1, 0.9f, 1, 1},
        {0, 2, -1, 0.7f, 1, 1},
        {1, 2, -1, 0.9f, 2, 1.25f},
        {1, 2, 0.6f, 0.9f, 2, 1.25f * VesmarSkyMath::SquallFall(0.6f)},
    };
    for (const auto& c : cases) {
        MakeWeather();
        sky.detail = c.detail;
        sky.squall = c.squall;
        weather->Generate(c.type, 1, 0);
        SetDrops(Drop(0.5f, 0.5f, 0.9f, c.size));
        Living(3000);
        ASSERT_GE(Queued(), 1u);
        EXPECT_EQ(TextureOf(0), living);
        // A squall of -1 stands for none, so it is raised to 0 before it can tilt the streak the
        // other way.
        const float slant = VesmarSkyMath::RainLean(0.5f, 3.0f) + 0.3f * std::max(c.squall, 0.0f);
        // Size 0.9 gives 19.44 + 7 + 3 = 29.44 pixels in rain and 36.8 in a storm. The streak runs
        // from the drop's own position, vertex 1, up to its tail at vertex 0.
        const float length = (24 * c.size * c.size + 7 + 6 * 0.5f) * c.fall;
        const SpriteQuad& s = Sprite(0);
        EXPECT_NEAR(s.vertices[0].position.x, 320 + length * slant, 1e-3) << c.type << " " << c.detail;
        EXPECT_NEAR(s.vertices[0].position.y, 240 - length, 1e-3);
        EXPECT_NEAR(s.vertices[1].position.x, 320, 1e-3);
        EXPECT_NEAR(s.vertices[1].position.y, 240, 1e-3);
        EXPECT_NEAR(Distance(s.vertices[0].position, s.vertices[2].position), c.width, 1e-4);
        EXPECT_NEAR(s.vertices[0].hue.z, (0.22f * 0.5f + 0.26f) * c.size + 0.14f, 1e-6);
    }
}

TEST_F(WeatherLivingTest, ALargeDropThatLandsLeavesASplashAtFullDetail) {
    sky.fixed = true;
    const struct {
        int32_t detail;
        float size;
        bool splash;
    } cases[] = {{2, 0.5f, true}, {2, 0.3f, false}, {1, 0.9f, false}};
    for (const auto& c : cases) {
        MakeWeather();
        sky.detail = c.detail;
        weather->Generate(0, 1, 0);
        // Both drops land; only the first is large enough to splash.
        SetDrops(Drop(0.4f, 0.9f, 0.9f, 0.1f));
        weather->LivingDrops[0].Size = c.size;
        // 159 is the last slot, so a new splash is written there and the index wraps to 0. Without
        // a splash the index stays put.
        weather->SplashIndex = 159;
        Living(3000);
        EXPECT_EQ(Queued(), 0u) << "a landed drop is not drawn";
        EXPECT_EQ(weather->Splashes[159].Start, c.splash ? 3000u : 0u) << c.detail << " " << c.size;
        EXPECT_EQ(weather->SplashIndex, c.splash ? 0 : 159);
        if (c.splash) {
            EXPECT_FLOAT_EQ(weather->Splashes[159].X, 0.4f);
            EXPECT_FLOAT_EQ(weather->Splashes[159].Y, 0.9f);
        }
        // Reborn from three shares of 0.
        EXPECT_FLOAT_EQ(weather->LivingDrops[0].EndY, 0);
        // The draws are empty, so the fallback gives 0: the end is 0, x starts at its lower bound
        // of -0.05 and y lies the minimum of 0.3 above the end.
        EXPECT_FLOAT_EQ(weather->LivingDrops[0].X, -0.05f);
        EXPECT_FLOAT_EQ(weather->LivingDrops[0].Y, -0.3f);
    }
}

TEST_F(WeatherLivingTest, ASplashIsAWideningFadingBarWithADropletForItsFirstHalf) {
    const Texture2D* living = Solid(Weather::LivingColor);
    // The bar grows from 2 pixels by 8 over 240 ms, cut to whole pixels: at 119 ms 5.97 becomes 5.
    // Its alpha is 0.46 times the square of the remaining share, so 60 ms leaves 0.75 * 0.75. The
    // droplet is gone from 120 ms on.
    const struct {
        uint32_t age;
        int32_t width;
        float alpha;
        bool droplet;
        int32_t dropletY;
    } cases[] = {
        {0, 2, 0.46f, true, 118},
        {60, 4, 0.46f * 0.75f * 0.75f, true, 117},
        {119, 5, 0.46f * (1 - 119 / 240.0f) * (1 - 119 / 240.0f), true, 117},
        {120, 6, 0.46f * 0.25f, false, 0},
        {239, 9, 0.46f * (1 / 240.0f) * (1 / 240.0f), false, 0},
    };
    for (const auto& c : cases) {
        MakeWeather();
        // Nothing is generated, so the queue holds this splash alone. It sits at (320, 120) and
        // started at tick 1000.
        weather->Splashes[3] = {0.5f, 0.25f, 1000};
        Living(1000 + c.age);
        ASSERT_EQ(Queued(), c.droplet ? 2u : 1u) << c.age;
        EXPECT_EQ(TextureOf(0), living);
        ExpectRectangle(0, {320 - c.width / 2, 120, c.width, 1}, "bar");
        EXPECT_NEAR(Sprite(0).vertices[0].hue.z, c.alpha, 1e-6) << c.age;
        if (c.droplet) {
            ExpectRectangle(1, {319, c.dropletY, 2, 1}, "droplet");
        }
        EXPECT_EQ(weather->Splashes[3].Start, 1000u);
    }

    MakeWeather();
    weather->Splashes[3] = {0.5f, 0.25f, 1000};
    Living(1240);
    EXPECT_EQ(Queued(), 0u);
    // A start of 0 marks a free slot, so expiry is a write of 0.
    EXPECT_EQ(weather->Splashes[3].Start, 0u) << "freed after 240 ms";

    MakeWeather();
    sky.detail = 1;
    weather->Splashes[3] = {0.5f, 0.25f, 1000};
    Living(1060);
    EXPECT_EQ(Queued(), 0u) << "no splashes below full detail";
    // Below full detail the splash is skipped entirely; its slot keeps the start tick.
    EXPECT_EQ(weather->Splashes[3].Start, 1000u);
}

TEST_F(WeatherLivingTest, SnowDrawsSoftFlakesThatFadeNearTheirEndAndDriftWithTheWind) {
    sky.fixed = true;
    // The flake is centred on the drop and cut to whole pixels: 0.89 * 480 = 427.2, less 2, gives
    // 425. It fades over its last 14 pixels, and here 4.8 remain, leaving about a third of the
    // alpha.
    const struct {
        int32_t detail;
        float y;
        Rectangle flake;
        float fade;
    } cases[] = {
        {2, 0.5f, {318, 238, 4, 4}, 1},
        {1, 0.5f, {319, 239, 3, 3}, 1},
        {2, 0.89f, {318, 425, 4, 4}, 0.01f * 480 / 14},
    };
    for (const auto& c : cases) {
        MakeWeather();
        sky.detail = c.detail;
        weather->Generate(2, 1, 0);
        SetDrops(Drop(0.5f, c.y, 0.9f, 0.5f));
        Living(3000);
        ASSERT_NE(weather->FlakeTexture, nullptr);
        ASSERT_GE(Queued(), 1u);
        EXPECT_EQ(TextureOf(0), weather->FlakeTexture.get());
        ExpectRectangle(0, c.flake, "flake");
        EXPECT_NEAR(Sprite(0).vertices[0].hue.z, (0.55f * 0.5f + 0.4f) * c.fade, 1e-5)
            << c.detail << " " << c.y;
    }

    // A soft round dot, full in the middle and empty in the corners.
    const std::vector<uint32_t> texels = Read(*weather->FlakeTexture);
    // The texture is 8 x 8, read row by row, so 3 * 8 + 3 is a middle texel. All four bytes of a
    // texel are equal: white with its alpha multiplied in.
    ASSERT_EQ(texels.size(), 64u);
    EXPECT_EQ(texels[0], 0u);
    EXPECT_EQ(texels[3 * 8 + 3], 0xFFFFFFFFu);
    EXPECT_EQ(texels[3 * 8 + 1], 0xBDBDBDBDu);
    EXPECT_EQ(texels[2 * 8 + 2], 0xE5E5E5E5u);
    const Texture2D* made = weather->FlakeTexture.get();
    Living(3016);
    EXPECT_EQ(weather->FlakeTexture.get(), made) << "made once";
    // A disposed texture still leaves the pointer set, so the next frame has to notice the
    // disposal and not just test for null.
    weather->FlakeTexture->Dispose();
    Living(3032);
    EXPECT_FALSE(weather->FlakeTexture->IsDisposed()) << "made again when disposed";

    // A flake at its end is reborn and moved left.
    MakeWeather();
    weather->Generate(2, 1, 0);
    SetDrops(Drop(0.5f, 0.9f, 0.9f, 0.5f));
    Living(3000);
    EXPECT_EQ(Queued(), 0u);
    EXPECT_FLOAT_EQ(weather->LivingDrops[0].X, -0.05f - 0.12f);

    // 100 ms of fall and drift in a wind: the sway and the wind move it.
    wind.wind = 1;
    MakeWeather();
    weather->Generate(2, 1, 0);
    SetDrops(Drop(0.5f, 0.2f, 0.9f, 0.5f));
    // Gives the frame 100 ms to move in; a fresh weather would have left the flake in place.
    weather->LastLivingTick = 2900;
    Living(3000);
    const float sway = std::sin(3.0f * 1.1f) * 13;
    // At 68 pixels a second the flake falls 6.8 pixels, about 0.014 of the view height.
    EXPECT_NEAR(weather->LivingDrops[0].Y, 0.2f + 0.1f * 68 / 480, 1e-6);
    // A wind of 1 pushes 22 pixels a second to the left, on top of the sway, which swings by up to
    // 13 either way.
    EXPECT_NEAR(weather->LivingDrops[0].X, 0.5f + (sway - 22) * 0.1f / 640, 1e-6);
}

TEST_F(WeatherLivingTest, AnEmptyViewDrawsNothing) {
    sky.fixed = true;
    weather->Generate(1, 70, 0);
    // With no height there is nothing to divide positions by, so the frame ends early even though
    // the fixed clock would jump to the full count.
    camera.Bounds = {0, 0, 640, 0};
    EXPECT_EQ(Living(1000), 0);
    EXPECT_EQ(Queued(), 0u);
    weather->set_Camera(nullptr);
    EXPECT_EQ(Living(1016), 0);
    // Neither the empty view nor the missing camera stored a tick, so the first frame with a real
    // view still counts as the first and makes no jump.
    EXPECT_EQ(weather->LastLivingTick, 0u) << "the clock waits for a view";
}

} // namespace
