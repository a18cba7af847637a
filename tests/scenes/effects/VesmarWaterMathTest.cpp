// VesmarWaterMath: shores, stillness, depth, packing, wind, hulls and swimmers on small predicate worlds.
#include <gtest/gtest.h>

#include <cmath>
#include <set>

#include "scenes/effects/VesmarWaterMath.h"

namespace {

using M = VesmarWaterMath;
constexpr int32_t None = M::None;

// Water east of column `shoreX` (from it on), land west of it.
M::KindPredicate StraightShore(int32_t shoreX) {
    // The shore column is captured by value, so the predicate stays valid after this function
    // returns. The row is ignored, which makes the shore a straight line.
    return [shoreX](int32_t x, int32_t) { return x >= shoreX ? M::Water : M::Land; };
}

} // namespace

TEST(VesmarWaterMathTest, ShoreStepsRunFromInlandToOpenWater) {
    struct Case {
        const char* name;
        M::KindPredicate kind;
        int32_t step;
    };
    // A distance becomes a step through (distance + 1) / 6 * 63, held within 0 to 63. Five tiles
    // out gives 6 / 6 * 63 = 63, and one tile inland gives 0. Anything further inland stays at 0.
    const Case cases[] = {
        {"all water", [](int32_t, int32_t) { return M::Water; }, 63},
        {"all land", [](int32_t, int32_t) { return M::Land; }, 0},
        // On the shoreline the distance is 0: (0 + 1) / 6 * 63 = 10.5, ties to even.
        {"straight shore through the corner", StraightShore(0), 10},
        {"five tiles out", StraightShore(-5), 63},
        {"one tile inland", StraightShore(1), 0},
    };
    for (const Case& c : cases) {
        // Starting from false proves that the distance call sets the flag itself when every tile
        // it looks at is known.
        bool fresh = false;
        EXPECT_EQ(M::ShoreStep(M::ShoreDistance(c.kind, 0, 0, fresh)), c.step) << c.name;
        EXPECT_TRUE(fresh) << c.name;
    }
    // Here the flag starts true, so only the lookup of the unknown column 3 can clear it. The
    // share itself is ignored.
    bool fresh = true;
    M::LandShare([](int32_t x, int32_t) { return x == 3 ? M::Unknown : M::Land; }, 0, 0, fresh);
    EXPECT_FALSE(fresh) << "an unknown tile makes the answer provisional";
    float sum = 0;
    // The weights must add up to 1, or the share of land around a corner would no longer run from
    // 0 to 1.
    for (float w : M::Weights()) {
        sum += w;
    }
    EXPECT_NEAR(sum, 1.0f, 1e-5f);
    EXPECT_EQ(M::Distances()[0], 5.0f);
    EXPECT_EQ(M::Distances()[256], -5.0f);
    // ShoreOf turns a step back into a distance: 63 / 63 * 6 - 1 = 5. A negative step counts as 0
    // and gives -1, the inland end of the range.
    EXPECT_FLOAT_EQ(M::ShoreOf(63), 5.0f);
    EXPECT_FLOAT_EQ(M::ShoreOf(-4), -1.0f);
}

TEST(VesmarWaterMathTest, ANarrowCanalIsStillAndOpenWaterIsNot) {
    // A canal one tile wide along row 0; its corners lie at most half a tile from the banks.
    const auto wet = [](int32_t, int32_t y) { return y == 0 ? 1 : 0; };
    const auto canalShore = [](int32_t, int32_t) { return 0.3f; };
    // Widest returns the largest shore distance it finds at wet places near the corner. Still and
    // StillStep then turn that width into a step from 7 (a narrow canal) down to 0 (open water).
    const float canal = M::Widest(canalShore, wet, 0, 0);
    EXPECT_LT(canal, 2.0f);
    EXPECT_EQ(M::StillStep(M::Still(canal)), 7);
    // A pond whose far corner reaches 2.5 tiles out is not still.
    const auto pond = [](int32_t x, int32_t y) { return x == 4 && y == 0 ? 2.5f : 0.3f; };
    EXPECT_FLOAT_EQ(M::Widest(pond, wet, 0, 0), 2.5f);
    EXPECT_EQ(M::StillStep(M::Still(2.5f)), 0);
    // Beyond the 13 x 13 window nothing counts.
    const auto far = [](int32_t x, int32_t y) { return x == 7 && y == 0 ? 2.5f : 0.3f; };
    // The window reaches six tiles to each side of its centre, so the 2.5 at column 7 is left out
    // and the result stays at 0.3.
    EXPECT_FLOAT_EQ(M::Widest(far, wet, 0, 0), 0.3f);
    // A corner already 2 out returns at once.
    EXPECT_FLOAT_EQ(M::Widest([](int32_t, int32_t) { return 3.0f; }, wet, 0, 0), 3.0f);
}

TEST(VesmarWaterMathTest, CornerDepthsLookForDryGroundNearby) {
    // Ground of every tile: 10 below level 0 except dry land from column `dryX` on.
    auto ground = [](int32_t dryX, int32_t dryZ) {
        // The inner lambda copies both arguments because it is used after the outer call has
        // returned.
        return [dryX, dryZ](int32_t x, int32_t) { return x >= dryX ? dryZ : -10; };
    };
    EXPECT_EQ(M::CornerDepth([](int32_t, int32_t) { return 1; }, 0, 0, 0), 0) << "ground at level + 1";
    // Depth is level + 1 - ground, here 0 + 1 + 10 = 11, and it is kept because dry land lies
    // within reach. When the search finds no dry land the answer is 60, the same value as for
    // missing ground.
    EXPECT_EQ(M::CornerDepth(ground(3, 5), 0, 0, 0), 11) << "dry land three tiles away";
    EXPECT_EQ(M::CornerDepth(ground(5, 5), 0, 0, 0), 60) << "no dry land within four tiles";
    EXPECT_EQ(M::CornerDepth([](int32_t, int32_t) { return None; }, 0, 0, 0), 60) << "no ground";
    // Shallow water (depth below 3) looks only at the first ring.
    EXPECT_EQ(M::CornerDepth([](int32_t x, int32_t) { return x == 0 ? -1 : (x >= 2 ? 5 : -1); }, 0, 0, 0),
              60);
    // Ground at -1 under level 0 is 2 deep, so only the neighbouring ring is searched. Dry land
    // there keeps the 2, whereas in the case above it begins one column too far away.
    EXPECT_EQ(M::CornerDepth([](int32_t x, int32_t) { return x == 0 ? -1 : 5; }, 0, 0, 0), 2);
    EXPECT_EQ(M::CornerDepth([](int32_t, int32_t) { return -100; }, 0, 0, 0), 60)
        << "clamped before the search";
}

TEST(VesmarWaterMathTest, BankLevelsHeldCornersAndDarkBeds) {
    struct Bank {
        const char* name;
        int32_t a, b, c, d, e, f, g, h;
        int32_t level;
    };
    // The first four numbers are the corner heights and the next four the water met at those same
    // corners, with None for no water. The low corners must lie deep enough and agree on one
    // level: 0 under level 5 passes, 4 does not. What the high corners touch has no effect on the
    // result.
    const Bank banks[] = {
        {"sloping into level-5 water", 0, 0, 8, 8, 5, 5, 5, 5, 5},
        {"no water around", 0, 0, 8, 8, None, None, None, None, None},
        {"too shallow", 4, 4, 8, 8, 5, 5, 5, 5, None},
        {"a low corner touching only lower water", 0, 0, 8, 8, 5, 2, 5, 5, None},
        {"a low corner touching no water", 0, 0, 8, 8, 5, None, 5, 5, None},
        {"the dry corners may see other water", 0, 0, 8, 8, 5, 5, None, 2, 5},
    };
    for (const Bank& b : banks) {
        EXPECT_EQ(M::BankLevel(b.a, b.b, b.c, b.d, b.e, b.f, b.g, b.h), b.level) << b.name;
    }
    // A corner is held when its flag is set or when its ground lies no more than 1 below the
    // level. At level 5, ground at 4 needs no flag, but a single unflagged corner at 3 fails the
    // whole tile.
    EXPECT_TRUE(M::Held(5, 0, 0, 0, 0, true, true, true, true));
    EXPECT_FALSE(M::Held(5, 0, 0, 0, 0, false, true, true, true));
    EXPECT_TRUE(M::Held(5, 4, 4, 4, 4, false, false, false, false));
    EXPECT_FALSE(M::Held(5, 4, 4, 4, 3, false, false, false, false));

    EXPECT_TRUE(M::BedBehind(0, 0, 0, 60));
    EXPECT_FALSE(M::BedBehind(2, 2, 2, 2));
    EXPECT_TRUE(M::BedBehind(6, 2, 2, 0)) << "3.3 deeper at the back than the sides";
    // The two colours sit on either side of the limit: 0x38 in each channel still counts as dark,
    // 0x39 does not. No pixels at all also counts as dark, so a null pointer is accepted with a
    // count of 0.
    std::vector<uint32_t> dark(14, 0x00383838), light(14, 0x00393939);
    EXPECT_TRUE(M::DarkBed(dark.data(), dark.size()));
    EXPECT_FALSE(M::DarkBed(light.data(), light.size()));
    EXPECT_TRUE(M::DarkBed(nullptr, 0));
    // Only every seventh pixel is weighed.
    std::vector<uint32_t> sampled(7, 0xFFFFFFFF);
    // Of seven pixels only index 0 is read, since the next sample would be index 7. The six white
    // ones therefore don't change the answer.
    sampled[0] = 0;
    EXPECT_TRUE(M::DarkBed(sampled.data(), sampled.size()));
}

TEST(VesmarWaterMathTest, PackedValuesTopsClockAndWind) {
    float shore = 0, tile = 0;
    // Each corner step takes six bits. Three go into the first float as 1 + 2 * 64 + 3 * 4096, and
    // the fourth shares the second float with the flags above it. Both sums stay far below 2^24,
    // so a float holds them exactly.
    M::PackShore(1, 2, 3, 4, 7, shore, tile);
    EXPECT_EQ(shore, 1 + 128 + 12288);
    EXPECT_EQ(tile, 7 * 64 + 4);
    // Stillness steps take three bits each: 1 + 2 * 8 + 3 * 64 + 4 * 512. The factor 512 lifts
    // them above the nine bits used by a tile value such as 7 * 64 + 4 = 452, so the two can be
    // added without overlap.
    EXPECT_EQ(M::PackStill(1, 2, 3, 4), (1 + 16 + 192 + 2048) * 512);
    // Coordinates wrap at 64, negative ones included: -1 becomes 63, 65 becomes 1 and -64 becomes
    // 0.
    EXPECT_EQ(M::PackOrigin(-1, 0), 63);
    EXPECT_EQ(M::PackOrigin(65, -64), 1);
    // The clock repeats every 64 seconds. A time of -1 ms wraps to the end of the cycle instead of
    // giving a negative number.
    EXPECT_FLOAT_EQ(M::Seconds(-1), 63.999f);
    EXPECT_FLOAT_EQ(M::Seconds(64500), 0.5f);
    // The higher level wins. At equal levels the flag decides, and if neither side has it the
    // first one still comes out on top.
    EXPECT_TRUE(M::Tops(5, false, 4, true));
    EXPECT_TRUE(M::Tops(5, true, 5, false));
    EXPECT_FALSE(M::Tops(5, false, 5, true));
    EXPECT_TRUE(M::Tops(5, false, 5, false));

    struct Wind {
        int32_t type, count;
        float wind;
    };
    // Count 700 gives the same wind as 70 for type 0, so the count is capped. Type 255 has a value
    // of its own.
    const Wind winds[] = {{0, 0, 0.45f},  {0, 70, 0.7f}, {0, 700, 0.7f},  {1, 35, 0.9f},
                          {2, 70, 0.22f}, {3, 0, 0.42f}, {255, 70, 0.32f}};
    for (const Wind& w : winds) {
        EXPECT_FLOAT_EQ(M::WindFor(w.type, w.count), w.wind) << w.type << " " << w.count;
    }
    // The wind moves by 0.1 in 1200 ms. Negative time leaves it alone, and a huge time stops at
    // the target without overshooting or overflowing.
    EXPECT_FLOAT_EQ(M::WindTowards(0.3f, 0.9f, 1200), 0.4f);
    EXPECT_FLOAT_EQ(M::WindTowards(0.3f, 0.9f, -5), 0.3f);
    EXPECT_FLOAT_EQ(M::WindTowards(0.3f, 0.9f, 3.4028235e38f), 0.9f);
}

TEST(VesmarWaterMathTest, BoatsSpeedHullAndFoam) {
    // Both speeds start non-zero so that a zero afterwards proves the reset.
    float vx = 1, vy = 1;
    M::BoatSpeed(vx, vy, 3, 0, 100);
    EXPECT_EQ(vx, 0) << "a jump of three tiles";
    vx = vy = 1;
    M::BoatSpeed(vx, vy, 0.1f, 0, 1500);
    EXPECT_EQ(vy, 0) << "a gap of over a second";
    vx = vy = 0;
    M::BoatSpeed(vx, vy, 0.1f, -0.1f, 450);
    EXPECT_FLOAT_EQ(vx, 0.1f * 1000 / 450);
    EXPECT_FLOAT_EQ(vy, -0.1f * 1000 / 450);
    // Zero elapsed time has to return before the division and before the jump check, otherwise a
    // move of five tiles would wipe the speed.
    M::BoatSpeed(vx, vy, 5, 5, 0);
    EXPECT_FLOAT_EQ(vx, 0.1f * 1000 / 450) << "no time, no change";

    // One tile along x is 22 pixels right and 22 down on screen, so this offset has no y part.
    EXPECT_EQ(M::TilesOf(22, 22).x, 1);
    EXPECT_EQ(M::TilesOf(22, 22).y, 0);

    // One hull tile at (0, 0): a grid of 5 x 5 tiles from (-2, -2).
    const auto grid = M::HullShares([](int32_t x, int32_t y) { return x == 0 && y == 0; }, -2, -2, 5, 5);
    ASSERT_EQ(grid.size(), 36u);
    EXPECT_FLOAT_EQ(M::HullShareAt(grid, -2, -2, 5, 5, 0, 0), M::HullShareAt(grid, -2, -2, 5, 5, 1, 1));
    EXPECT_GT(M::HullShareAt(grid, -2, -2, 5, 5, 0.5f, 0.5f),
              M::HullShareAt(grid, -2, -2, 5, 5, -0.5f, -0.5f));
    EXPECT_EQ(M::HullShareAt(grid, -2, -2, 5, 5, -2, 0), 0) << "on the grid's edge";
    EXPECT_EQ(M::HullShareAt(grid, -2, -2, 5, 5, 9, 0), 0);

    // The sum is 0.55 + 0.5 = 1.05, which is cut to 1. Low shares take another path: with speed
    // they are capped at 0.55, at rest they give three quarters of the share.
    EXPECT_FLOAT_EQ(M::BoatFoam(0.75f, 0, 0, 0), std::min(1.0f, 0.25f * 2.2f + 0.5f));
    EXPECT_FLOAT_EQ(M::BoatFoam(0.2f, 1, 1, 0), 0.55f) << "foam beside the hull is capped";
    EXPECT_FLOAT_EQ(M::BoatFoam(0.2f, 0, 0, 0), 0.75f * 0.2f) << "a standing boat: rim only";
    EXPECT_EQ(M::WakeFoam(-2, 0, 1, 1), 0) << "ahead of the bow";
    EXPECT_EQ(M::WakeFoam(7, 0, 1, 1), 0) << "beyond the wake's length";
    EXPECT_EQ(M::WakeFoam(1, 0, 1, 0), 0) << "no speed";
    EXPECT_GT(M::WakeFoam(1, 0, 1, 1), M::WakeFoam(1, 3, 1, 1)) << "strongest along the track";
    EXPECT_FLOAT_EQ(M::Smooth(0.5f), 0.5f);
    EXPECT_EQ(M::Smooth(-1), 0);
}

TEST(VesmarWaterMathTest, SwimmersSinkRingsAndSteps) {
    EXPECT_EQ(M::SinkFor(100, -0.2f), 0) << "0.2 tiles inland";
    EXPECT_EQ(M::SinkFor(100, 1.4f), 22) << "full depth, largest body";
    EXPECT_EQ(M::SinkFor(10, 5), 6) << "smallest body";
    // A shore of 0.6 lies midway between -0.2, where sinking starts, and 1.4, where it is
    // complete.
    EXPECT_EQ(M::SinkFor(40, 0.6f), 6);
    EXPECT_EQ(M::RingRadius(10), 14);
    EXPECT_EQ(M::RingRadius(200), 36);
    // Approach moves by at most the given step in either direction and stops at the target. A
    // negative step moves nothing.
    EXPECT_EQ(M::Approach(0, 10, 4), 4);
    EXPECT_EQ(M::Approach(10, 0, 40), 0);
    EXPECT_EQ(M::Approach(3, 10, -1), 3);
    for (uint8_t d = 0; d < 8; ++d) {
        float x = 0, y = 0;
        M::ScreenWay(d, x, y);
        EXPECT_NEAR(x * x + y * y, 1.0f, 1e-6f) << int(d);
    }
    float x = 0, y = 0;
    // The high bit is masked off before the lookup, so 0x83 means the same as direction 3,
    // straight down the screen.
    M::ScreenWay(3 | 0x80, x, y);
    EXPECT_EQ(x, 0);
    EXPECT_EQ(y, 1);
    EXPECT_EQ(M::SignedStep(0), 32) << "31.5 ties to even";
    EXPECT_EQ(M::SignedStep(-2), 0);
    EXPECT_EQ(M::UnitStep(0.5f), 32);
    EXPECT_EQ(M::UnitStep(2), 63);
    const std::set<uint16_t> rising{16, 77, 144, 145, 150, 151};
    const std::set<uint16_t> flying{5, 6, 13, 22, 26, 30, 39, 58, 73, 74, 128, 164, 165, 317, 574};
    // The loop runs past the largest listed body, 574, so it also catches bodies that are wrongly
    // accepted.
    for (uint16_t body = 0; body < 600; ++body) {
        EXPECT_EQ(M::RisesFromWater(body), rising.count(body) != 0) << body;
        EXPECT_EQ(M::FliesOverWater(body), flying.count(body) != 0) << body;
    }
}
