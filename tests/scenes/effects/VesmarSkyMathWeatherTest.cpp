// VesmarSkyMath: weather change messages, drops, rain lean, squalls and the fog layer.
#include <gtest/gtest.h>

#include <numbers>

#include "scenes/effects/VesmarSkyMath.h"

// The message depends on both ends of the change. Rain and storm turn into each other with
// messages of their own (4 and 5), while snow to rain gives 1, the same as from a clear sky.
// Endings are told apart by what stops: 6 for rain, 7 for storm, 8 for snow. Brewing counts as
// dry, so brewing to clear is silent, and the unnamed type 7 acts like clear as a starting point.
TEST(VesmarSkyMathWeatherTest, TurnOfPicksTheMessageOfEachChange) {
    constexpr int rain = 0, storm = 1, snow = 2, brewing = 3, clear = 255;
    const struct {
        int from, to, expected;
    } cases[] = {
        {rain, rain, 0},    {storm, storm, 0},   {clear, clear, 0},   {rain, storm, 4},   {rain, snow, 3},
        {storm, rain, 5},   {storm, snow, 3},    {snow, rain, 1},     {brewing, rain, 1}, {clear, rain, 1},
        {snow, storm, 2},   {brewing, storm, 2}, {clear, storm, 2},   {brewing, snow, 3}, {clear, snow, 3},
        {rain, brewing, 6}, {rain, clear, 6},    {storm, brewing, 7}, {storm, clear, 7},  {snow, brewing, 8},
        {snow, clear, 8},   {brewing, clear, 0}, {clear, brewing, 0}, {7, clear, 0},      {7, rain, 1},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(VesmarSkyMath::TurnOf(c.from, c.to), c.expected) << c.from << " -> " << c.to;
    }
}

// A rain count of 70 on a 640x480 view at quality 2 gives 140 drops, and the other rows scale from
// there: storm x 1.3 = 182, snow x 0.8 = 112, lower quality half. Counts above 70 add nothing, a
// drawable view gets at least one drop, and 900 is the ceiling. An unknown type, a zero count or
// an empty view gives 0, not the minimum of 1.
TEST(VesmarSkyMathWeatherTest, DropsScaleWithViewCountKindAndQuality) {
    const struct {
        int type, count, width, height, quality, expected;
    } cases[] = {
        {0, 70, 640, 480, 2, 140},
        {0, 70, 640, 480, 1, 70},
        {0, 70, 640, 480, 0, 70},
        {1, 70, 640, 480, 2, 182},
        {2, 70, 640, 480, 2, 112},
        {0, 200, 640, 480, 2, 140},
        {0, 35, 640, 480, 2, 70},
        {2, 1, 1, 1, 2, 1},
        {1, 70, 4000, 4000, 2, 900},
        // 2.5 and 1.5 drops: halves go to the even count.
        {0, 1, 640, 600, 2, 2},
        {0, 1, 640, 360, 2, 2},
        {3, 70, 640, 480, 2, 0},
        {255, 70, 640, 480, 2, 0},
        {0, 0, 640, 480, 2, 0},
        {0, 70, 0, 480, 2, 0},
        {0, 70, 640, -1, 2, 0},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(VesmarSkyMath::Drops(c.type, c.count, c.width, c.height, c.quality), c.expected)
            << c.type << " " << c.count << " " << c.width << "x" << c.height << " q" << c.quality;
    }
}

TEST(VesmarSkyMathWeatherTest, RainLeansWithTheWind) {
    // With no wind the sway term vanishes too, so the time of 12.3 s must not show in the result.
    EXPECT_FLOAT_EQ(VesmarSkyMath::RainLean(0, 12.3f), 0.16f);
    EXPECT_FLOAT_EQ(VesmarSkyMath::RainLean(1, 0), 0.58f);
    // sin(0.9 s) = 1: 0.42 x 0.5 + 0.16 + 0.07 x 0.5.
    EXPECT_FLOAT_EQ(VesmarSkyMath::RainLean(0.5f, static_cast<float>(std::numbers::pi / 1.8)), 0.405f);
}

// Below a count of 50 there is no squall; from there the strength rises from 0.6 through 0.8 at 60
// to 1 at 70. At 0 s, where the wave is 0, a little squall is already present, so the squall sets
// in before the wave turns positive.
TEST(VesmarSkyMathWeatherTest, SquallsComeOnlyInStrongFierceStorms) {
    // The wave is near 1 at 3.67 s, 0 at 0 s and near -1 at 12.6 s.
    const struct {
        int type, count;
        double seconds;
        float expected;
    } cases[] = {
        {1, 49, 3.67, 0},    {0, 70, 3.67, 0},    {2, 70, 3.67, 0},        {1, 70, 3.67, 1},
        {1, 60, 3.67, 0.8f}, {1, 50, 3.67, 0.6f}, {1, 70, 0, 0.04296875f}, {1, 60, 0, 0.04296875f * 0.8f},
        {1, 70, 12.6, 0},
    };
    for (const auto& c : cases) {
        EXPECT_FLOAT_EQ(VesmarSkyMath::Squall(c.type, c.count, c.seconds), c.expected)
            << c.type << " " << c.count << " " << c.seconds;
    }
}

// The rows at -1 and 2 match those at 0 and 1, because the squall is clamped to 0..1 first.
// Between them the factors are linear: at 0.5 drops are 1 + 0.4 x 0.5 = 1.2 and the wait is 1 -
// 0.55 x 0.5 = 0.725.
TEST(VesmarSkyMathWeatherTest, SquallFactorsOnDropsFallLightAndWait) {
    const struct {
        float squall, drops, fall, light, wait;
    } cases[] = {
        {-1, 1, 1, 1, 1},
        {0, 1, 1, 1, 1},
        {0.5f, 1.2f, 1.075f, 0.93f, 0.725f},
        {1, 1.4f, 1.15f, 0.86f, 0.45f},
        {2, 1.4f, 1.15f, 0.86f, 0.45f},
    };
    for (const auto& c : cases) {
        EXPECT_FLOAT_EQ(VesmarSkyMath::SquallDrops(c.squall), c.drops) << c.squall;
        EXPECT_FLOAT_EQ(VesmarSkyMath::SquallFall(c.squall), c.fall) << c.squall;
        EXPECT_FLOAT_EQ(VesmarSkyMath::SquallLight(c.squall), c.light) << c.squall;
        EXPECT_FLOAT_EQ(VesmarSkyMath::SquallWait(c.squall), c.wait) << c.squall;
    }
}

TEST(VesmarSkyMathWeatherTest, FogSpeedAndWrapping) {
    EXPECT_FLOAT_EQ(VesmarSkyMath::FogSpeed(0), 0.012f);
    EXPECT_FLOAT_EQ(VesmarSkyMath::FogSpeed(0.5f), 0.042f);
    // Wind is capped at 1: 0.012 + 0.06 x 1 = 0.072, where an uncapped 2 would give 0.132.
    EXPECT_FLOAT_EQ(VesmarSkyMath::FogSpeed(2), 0.072f);

    // Results lie in 0 up to but not including 64, for negative input as well: -0.25 becomes
    // 63.75, where a plain fmod would keep the sign.
    const struct {
        double x;
        float expected;
    } cases[] = {{-1, 63}, {64, 0}, {-64, 0}, {65.5, 1.5f}, {130, 2}, {-0.25, 63.75f}, {0, 0}};
    for (const auto& c : cases) {
        EXPECT_EQ(VesmarSkyMath::FogWrapped(c.x), c.expected) << c.x;
    }
}

// The result holds the scale in x and y, then the offset in z and w, wrapped at 64. One unit is
// 380 by 190 pixels. For the second row the scale is 760 x 0.5 / 380 = 1 and the offset is 380 /
// 380 + (1 - 0.5) / 2 x 760 / 380 = 1.5. In the last row the same sum gives -1, which wraps to 63.
TEST(VesmarSkyMathWeatherTest, FogPlaceScalesWithZoomAndKeepsTheCentre) {
    const struct {
        int x, y, width, height;
        float zoom;
        Platform::Vector4 expected;
    } cases[] = {
        {0, 0, 380, 190, 1, {1, 1, 0, 0}},
        {380, 190, 760, 380, 0.5f, {1, 1, 1.5f, 1.5f}},
        {-380, 0, 380, 190, 1, {1, 1, 63, 0}},
        {0, 0, 760, 380, 2, {4, 4, 63, 63}},
    };
    for (const auto& c : cases) {
        const Platform::Vector4 place = VesmarSkyMath::FogPlace(c.x, c.y, c.width, c.height, c.zoom);
        EXPECT_EQ(place, c.expected) << c.x << "," << c.y << " " << c.width << "x" << c.height << " "
                                     << c.zoom;
    }
}

TEST(VesmarSkyMathWeatherTest, FogDriftMovesTheLayersAtTheirOwnSpeeds) {
    // The x and y values are -10 and -3.5 wrapped at 64. The z value of 102 shows that not every
    // component is held below 64.
    const Platform::Vector4 drift = VesmarSkyMath::FogDrift(10);
    EXPECT_FLOAT_EQ(drift.x, 54);
    EXPECT_FLOAT_EQ(drift.y, 60.5f);
    EXPECT_FLOAT_EQ(drift.z, 102);
    EXPECT_FLOAT_EQ(drift.w, 9);
    EXPECT_EQ(VesmarSkyMath::FogDrift(0), (Platform::Vector4{0, 0, 0, 0}));
}
