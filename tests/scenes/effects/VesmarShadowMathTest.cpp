// VesmarShadowMath: shadow lean and strength over the day, and how far a shadow reaches over steps.
#include <gtest/gtest.h>

#include <climits>
#include <cmath>
#include <limits>
#include <map>
#include <utility>

#include "scenes/effects/VesmarShadowMath.h"

using Platform::Vector2;

// Fixed values are used when sun or clock is missing, the sun as NaN and the clock as -1.
// Underground is decided first: without sun and clock it still gives 0.26, not 0.4.
TEST(VesmarShadowMathTest, FallbacksUndergroundAndWithoutSunOrClock) {
    const float nan = std::numeric_limits<float>::quiet_NaN();
    const struct {
        const char* name;
        bool underground;
        float sun;
        double minute;
        float strength;
    } cases[] = {
        {"underground", true, 60, 720, 0.26f},
        {"no sun", false, nan, 720, 0.4f},
        {"clock not set", false, 60, -1, 0.4f},
        {"underground without a clock", true, nan, -1, 0.26f},
    };
    for (const auto& c : cases) {
        // Starts with values no row expects, so a result that Shadow leaves unwritten fails the
        // test.
        Vector2 lean{9, 9};
        float strength = 0;
        VesmarShadowMath::Shadow(c.underground, lean, strength, c.sun, c.minute, 0.3f);
        EXPECT_EQ(lean, (Vector2{0.5f, -0.5f})) << c.name;
        EXPECT_FLOAT_EQ(strength, c.strength) << c.name;
    }
}

TEST(VesmarShadowMathTest, LeanAndStrengthFollowTheSunAndClouds) {
    // Written from the formulas in single precision (sin and cos in double, rounded), independently.
    const struct {
        const char* name;
        float sun;
        double minute;
        float clouds;
        Vector2 lean;
        float strength;
    } cases[] = {
        {"high noon", 60, 720, 0, {0, -0.5f}, 0.42f},
        {"overcast noon", 60, 720, 1, {0, -0.5f}, 0.126f},
        {"clouds clamp", 60, 720, 3, {0, -0.5f}, 0.126f},
        {"six in the morning", 0, 360, 0, {-0.793413519859314f, -0.5863267183303833f}, 0.16033564507961273f},
        {"afternoon", 20, 900, 0.5f, {0.8055768609046936f, -1.205630898475647f}, 0.23122088611125946f},
        {"night", -20, 1380, 0, {0.10419997572898865f, -0.6993871331214905f}, 0.1f},
    };
    // Full cloud leaves 0.3 of the strength, 0.42 * 0.3 = 0.126, and a cloud share of 3 counts as
    // 1.
    for (const auto& c : cases) {
        Vector2 lean;
        float strength = 0;
        VesmarShadowMath::Shadow(false, lean, strength, c.sun, c.minute, c.clouds);
        EXPECT_FLOAT_EQ(lean.x, c.lean.x) << c.name;
        EXPECT_FLOAT_EQ(lean.y, c.lean.y) << c.name;
        EXPECT_FLOAT_EQ(strength, c.strength) << c.name;
    }
    // At 6:00 with the sun on the horizon the day weight is 0.376.
    EXPECT_NEAR(VesmarShadowMath::Smooth(-5, 7, 0), 0.376f, 0.0005f);
}

TEST(VesmarShadowMathTest, DayAndNightAnglesAndLength) {
    const struct {
        double minute;
        float angle, night;
    } angles[] = {
        {720, 0, 0},
        {800, 15, 58},
        {640, -15, -58},
        {400, -58, -4350.0f / 77.0f},
        {1040, 58, 4350.0f / 77.0f},
        {360, -58, -50.844154357910156f},
        {0, -58, 0},
        {1440, 58, 0},
    };
    // By day the angle grows by 0.1875 a minute from noon, so 80 minutes give 15, and 320 would
    // give 60 but stop at the limit of 58. The night angle grows from midnight by about 0.1412 a
    // minute: 360 minutes give 50.84. Both are negative before noon, positive after it, and 0 at
    // noon.
    for (const auto& c : angles) {
        EXPECT_FLOAT_EQ(VesmarShadowMath::Angle(c.minute), c.angle) << c.minute;
        EXPECT_FLOAT_EQ(VesmarShadowMath::NightAngle(c.minute), c.night) << c.minute;
    }

    const struct {
        float sun, length;
    } lengths[] = {{60, 0.5f}, {90, 0.5f}, {45, 0.8f}, {30, 1.3856406211853027f}, {0, 1.45f}, {-30, 1.45f}};
    // The length is 0.8 times the cotangent of the sun's height, kept between 0.5 and 1.45. At 30
    // degrees it is 0.8 * 1.732 = 1.386, at 60 it would be 0.46 and is raised to 0.5.
    for (const auto& c : lengths) {
        EXPECT_FLOAT_EQ(VesmarShadowMath::Length(c.sun), c.length) << c.sun;
    }
}

namespace {

// A patch of ground: height 0 unless set; cells marked unloaded have no value.
struct Ground {
    std::map<std::pair<int, int>, int> heights;

    // A cell missing from the map is flat ground and not an unloaded one, so a row lists just the
    // cells that differ.
    int At(int x, int y) const {
        const auto it = heights.find({x, y});
        return it == heights.end() ? 0 : it->second;
    }
};

// Must be recognised before any height is subtracted, since a difference with INT_MIN can overflow
// an int.
constexpr int unloaded = INT_MIN;

} // namespace

TEST(VesmarShadowMathTest, ReachStopsAtTheFirstStepInTheGround) {
    // A sprite 132 pixels high with the default lean throws its shadow 3 tiles up the y axis in six
    // steps; the steps visit the tiles 1, 2, 2, 2 and 3 up from the object (halves to even).
    constexpr int tx = 100, ty = 200;
    // The result is the share of the six steps passed before the stop. A stop at step 3 gives 2/6,
    // and one at step 2 would give 1/6 but is raised to the floor of 0.2. A change of 7 between
    // steps is allowed and 8 is not; a total of more than 15 from the object's own tile also stops
    // it, as 21 does at step 6.
    const struct {
        const char* name;
        float height;
        std::map<std::pair<int, int>, int> heights;
        float expected;
    } cases[] = {
        {"short sprite", 10, {{{tx, ty - 1}, 50}}, 1},
        {"flat ground", 132, {}, 1},
        {"own tile not loaded", 132, {{{tx, ty}, unloaded}}, 1},
        {"cliff at the second step", 132, {{{tx, ty - 1}, 8}}, 0.2f},
        {"drop at the second step", 132, {{{tx, ty - 1}, -8}}, 0.2f},
        {"gentle rise", 132, {{{tx, ty - 1}, 7}}, 1},
        {"cliff two tiles away", 132, {{{tx, ty - 2}, 8}}, 2.0f / 6.0f},
        {"slope beyond 15 at the last step",
         132,
         {{{tx, ty - 1}, 7}, {{tx, ty - 2}, 14}, {{tx, ty - 3}, 21}},
         5.0f / 6.0f},
        {"tile not loaded on the way", 132, {{{tx, ty - 2}, unloaded}}, 1},
        {"cliff past the shadow's end", 132, {{{tx, ty - 4}, 40}}, 1},
    };
    for (const auto& c : cases) {
        Ground ground{c.heights};
        // In the rows with an unloaded tile, under the object or on the way, the shadow keeps its
        // full length.
        const float reach = VesmarShadowMath::Reach(
            c.height, tx, ty, [&](int x, int y) { return ground.At(x, y); }, {0.5f, -0.5f});
        EXPECT_FLOAT_EQ(reach, c.expected) << c.name;
    }
}
