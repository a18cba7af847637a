// VesmarSkyMath: sun height, twilight, ambient colour, desaturation, fog and lamp share.
#include <gtest/gtest.h>

#include "scenes/effects/VesmarSkyMath.h"

using Platform::Vector3;

namespace {

// Each channel is compared on its own, so one bad colour reports every wrong channel. The
// comparison allows a few units in the last place, because the expected colours are products
// worked out in another order than the tested code may use.
void ExpectColour(Vector3 actual, Vector3 expected) {
    EXPECT_FLOAT_EQ(actual.x, expected.x);
    EXPECT_FLOAT_EQ(actual.y, expected.y);
    EXPECT_FLOAT_EQ(actual.z, expected.z);
}

} // namespace

// Smooth is the cubic t * t * (3 - 2t) with t held to 0..1: a quarter of the way gives 0.0625 *
// 2.5 = 0.15625. Towards moves by elapsed / duration across these gaps of 1, so 250 of 1000 takes
// 1 down to 0.75. It stops at the target when the time overshoots, and zero or negative elapsed
// time leaves the value as it was.
TEST(VesmarSkyMathDaylightTest, SmoothAndTowardsFollowTheirCurves) {
    const struct {
        float e0, e1, x, expected;
    } smooth[] = {
        {0, 1, -1, 0}, {0, 1, 2, 1}, {0, 1, 0.5f, 0.5f}, {0, 1, 0.25f, 0.15625f}, {2, 9, 5.5f, 0.5f}};
    for (const auto& c : smooth) {
        EXPECT_FLOAT_EQ(VesmarSkyMath::Smooth(c.e0, c.e1, c.x), c.expected) << c.x;
    }
    const struct {
        float current, target, elapsed, duration, expected;
    } towards[] = {
        {0, 1, 500, 1000, 0.5f},      {0, 1, 5000, 1000, 1},       {1, 0, 250, 1000, 0.75f},
        {0.5f, 0.2f, -5, 1000, 0.5f}, {0.5f, 0.2f, 0, 1000, 0.5f}, {0.3f, 0.3f, 100, 1000, 0.3f},
    };
    for (const auto& c : towards) {
        EXPECT_FLOAT_EQ(VesmarSkyMath::Towards(c.current, c.target, c.elapsed, c.duration), c.expected)
            << c.current << " -> " << c.target << " after " << c.elapsed;
    }
}

// Types 0 to 2 start from a base and grow with the count, which is held to 0..70: type 0 at 35
// gives 0.55 + 0.25 * 35 / 70 = 0.675. Type 3 stays at 0.45 whatever the count, and the types
// outside 0..3, negative ones included, give no clouds.
TEST(VesmarSkyMathDaylightTest, CloudsFollowTheWeatherTypeAndCount) {
    const struct {
        int type, count;
        float expected;
    } cases[] = {
        {0, 0, 0.55f},  {0, 35, 0.675f}, {0, 70, 0.8f}, {0, 140, 0.8f}, {0, -10, 0.55f},
        {1, 0, 0.85f},  {1, 70, 1.0f},   {2, 0, 0.5f},  {2, 70, 0.7f},  {3, 0, 0.45f},
        {3, 70, 0.45f}, {255, 70, 0},    {4, 70, 0},    {-1, 70, 0},
    };
    for (const auto& c : cases) {
        EXPECT_FLOAT_EQ(VesmarSkyMath::CloudsFor(c.type, c.count), c.expected) << c.type << "/" << c.count;
    }
}

// Midnight is the mirror of noon below the horizon: 23.44 - (90 - 40) = -26.56. Day 355 swaps the
// two hemispheres, so its southern noon equals the northern noon of day 172. The tolerance is half
// a unit of the second decimal, the precision of the expected heights.
TEST(VesmarSkyMathDaylightTest, SunHeightAtFortyDegreesNorthAndSouth) {
    // Noon at midsummer: 90 - 40 + 23.44; the southern sun is 23.44 below the equinox height.
    const struct {
        int day;
        bool southern;
        double minute, expected;
    } cases[] = {
        {172, false, 720, 73.44}, {172, true, 720, 26.56},  {172, false, 0, -26.56},
        {355, true, 720, 73.44},  {355, false, 720, 26.56},
    };
    for (const auto& c : cases) {
        EXPECT_NEAR(VesmarSkyMath::SunHeight(c.day, c.southern, c.minute), c.expected, 0.005)
            << c.day << " " << c.southern << " " << c.minute;
    }
}

// The ramps run from -12 to -3 and from 2 to 9 degrees. The probes at -7.5 and 5.5 are their
// midpoints, where the value must be one half, and the outer ends already give exactly 0.
TEST(VesmarSkyMathDaylightTest, TwilightIsFullFromMinusThreeToTwoDegrees) {
    const struct {
        double height;
        float expected;
    } cases[] = {{-13, 0}, {-12, 0}, {-7.5, 0.5f}, {-3, 1}, {0, 1}, {2, 1}, {5.5, 0.5f}, {9, 0}, {40, 0}};
    for (const auto& c : cases) {
        EXPECT_FLOAT_EQ(VesmarSkyMath::Twilight(c.height), c.expected) << c.height;
    }
}

// The sign of twilight picks the tint, negative for dawn and positive for dusk. Full cloud moves
// white 55 percent of the way to its grey, so red becomes 1 - 0.163 * 0.55 = 0.91035. A flash adds
// up to 0.62, 0.68 and 0.85 after being held to 1, and the sum is capped at 1 per channel, which
// the blue of the last case reaches.
TEST(VesmarSkyMathDaylightTest, AmbientBlendsNightTintTwilightCloudsAndFlash) {
    const auto scaled = [](Vector3 c, float k) { return Vector3{c.x * k, c.y * k, c.z * k}; };
    // Light 0.3 is full darkness: the night colour at 0.3.
    const Vector3 night = scaled(VesmarSkyMath::NightOpen, 0.3f);
    const struct {
        const char* name;
        float light, twilight, clouds, flash;
        Vector3 expected;
    } cases[] = {
        {"full daylight", 1, 0, 0, 0, {1, 1, 1}},
        {"no light", 0, 0, 0, 0, {0, 0, 0}},
        {"night", 0.3f, 0, 0, 0, night},
        // At light 0.7 the twilight weight is 1, so the colour is the tint itself.
        {"dusk", 0.7f, 1, 0, 0, scaled(VesmarSkyMath::Dusk, 0.7f)},
        {"dawn", 0.7f, -1, 0, 0, scaled(VesmarSkyMath::Dawn, 0.7f)},
        {"overcast noon",
         1,
         0,
         1,
         0,
         {1 + (0.837f - 1) * 0.55f, 1 + (0.882f - 1) * 0.55f, 1 + (0.963f - 1) * 0.55f}},
        {"half flash at night", 0.3f, 0, 0, 0.5f, {night.x + 0.31f, night.y + 0.34f, night.z + 0.425f}},
        {"flash clamps", 0.3f, 0, 0, 2, {night.x + 0.62f, night.y + 0.68f, 1}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        ExpectColour(VesmarSkyMath::Ambient(false, c.light, c.twilight, c.clouds, c.flash), c.expected);
    }
}

// Underground has a tint of its own, which at light 0.3 gives 0.27, 0.294 and 0.36. At full light
// the tint has to be gone, or blue would differ from 1.
TEST(VesmarSkyMathDaylightTest, AmbientUndergroundIgnoresTwilightCloudsAndFlash) {
    const Vector3 plain = VesmarSkyMath::Ambient(true, 0.3f, 0, 0, 0);
    ExpectColour(plain, {0.9f * 0.3f, 0.98f * 0.3f, 1.2f * 0.3f});
    ExpectColour(VesmarSkyMath::Ambient(true, 0.3f, -0.8f, 1, 1), plain);
    ExpectColour(VesmarSkyMath::Ambient(true, 1, 1, 1, 1), {1, 1, 1});
}

// The open-air maximum of 0.55 is halved by full twilight of either sign, and -2 counts as full.
// Full cloud adds 0.15 in the dark but nothing at light 1. Light 0.65 is halfway between 0.3 and
// 1, hence half of 0.55.
TEST(VesmarSkyMathDaylightTest, DesaturationGrowsInTheDark) {
    const struct {
        bool underground;
        float light, twilight, clouds, expected;
    } cases[] = {
        {true, 0, 1, 1, 0.25f},       {true, 1, 0, 0, 0},        {false, 0, 0, 0, 0.55f},
        {false, 0, 1, 0, 0.275f},     {false, 0, -2, 0, 0.275f}, {false, 0, 0, 1, 0.7f},
        {false, 0.65f, 0, 0, 0.275f}, {false, 1, 0, 1, 0},
    };
    for (const auto& c : cases) {
        EXPECT_FLOAT_EQ(VesmarSkyMath::Desaturation(c.underground, c.light, c.twilight, c.clouds), c.expected)
            << c.underground << " " << c.light << " " << c.twilight << " " << c.clouds;
    }
}

// The limit is 0.995 and is itself still counted as full light. One channel under it is enough.
TEST(VesmarSkyMathDaylightTest, ChangesWhenAnyChannelIsBelowFullLight) {
    EXPECT_FALSE(VesmarSkyMath::Changes({1, 1, 1}));
    EXPECT_FALSE(VesmarSkyMath::Changes({0.995f, 1, 1}));
    EXPECT_TRUE(VesmarSkyMath::Changes({0.994f, 1, 1}));
    EXPECT_TRUE(VesmarSkyMath::Changes({1, 1, 0.5f}));
}

TEST(VesmarSkyMathDaylightTest, FogComesFromCloudsAndMorningTwilight) {
    const struct {
        bool underground;
        float clouds, twilight, expected;
    } cases[] = {
        {true, 1, -1, 0},        {false, 0, -0.6f, 0.6f}, {false, 0, 0.6f, 0},
        {false, 0, -1.5f, 1},    {false, 0.1f, 0, 0},     {false, 0.3f, 0, 0.4f},
        {false, 0.45f, 0, 0.8f}, {false, 1, 0, 0.4f},     {false, 0.45f, -0.9f, 0.9f},
    };
    for (const auto& c : cases) {
        EXPECT_FLOAT_EQ(VesmarSkyMath::Fog(c.underground, c.clouds, c.twilight), c.expected)
            << c.underground << " " << c.clouds << " " << c.twilight;
    }
}

// The brightest channel decides: 0.71 alone gives one half, and 0.95 in blue gives no lamp share
// although the other two channels are almost black.
TEST(VesmarSkyMathDaylightTest, LampShareAndPersonalBrightness) {
    EXPECT_FLOAT_EQ(VesmarSkyMath::LampShare({1, 1, 1}), 0);
    EXPECT_FLOAT_EQ(VesmarSkyMath::LampShare({0.4f, 0.4f, 0.4f}), 1);
    EXPECT_FLOAT_EQ(VesmarSkyMath::LampShare({0.2f, 0.71f, 0.1f}), 0.5f);
    EXPECT_FLOAT_EQ(VesmarSkyMath::LampShare({0.1f, 0, 0.95f}), 0);

    const struct {
        int level;
        float expected;
    } levels[] = {{-3, 0}, {0, 0}, {1, 0.03125f}, {16, 0.5f}, {32, 1}, {40, 1}};
    // The level is divided by 32 and held to 0..1, so 16 gives 0.5 and both -3 and 40 land on an
    // end.
    for (const auto& c : levels) {
        EXPECT_FLOAT_EQ(VesmarSkyMath::PersonalBrightness(c.level), c.expected) << c.level;
    }
}
