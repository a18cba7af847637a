// VesmarGroundMath: the wetness and snow rates, the noise and thresholds, the corner shares and the
// picture's shapes.
#include <gtest/gtest.h>

#include <algorithm>

#include "WeatherKinds.h"
#include "game/GroundRecord.h"
#include "scenes/effects/VesmarGround.h"
#include "scenes/effects/VesmarGroundMath.h"

using M = VesmarGroundMath;

namespace {

using WeatherKinds::Brewing;
using WeatherKinds::Clear;
using WeatherKinds::Rain;
using WeatherKinds::Snowing;
using WeatherKinds::Storm;

} // namespace

// These functions lead from weather to visible ground. Weather kind and count give rates, the
// rates move a wetness and a snow level between 0 and 1, and fixed noise gives each map corner its
// thresholds for damp, puddles and snow. Where a level is above a threshold, the layer shows with
// a share that grows with the distance. The last test samples the picture's texels.
TEST(VesmarGroundMathTest, RatesFollowTheWeatherKindAndCount) {
    struct Case {
        int32_t kind, count;
        float wet, snow, wetArrival, snowArrival;
    };
    // A count of 70 is full strength and 200 gives no more. Half of it still gives 0.01, more than
    // half of 0.016, yet a count of 0 gives exactly 0. A storm wets 1.3 times as fast as rain but
    // has the same wetness on arrival.
    const Case cases[] = {
        {Rain, 70, 0.016f, 0, 0.85f, 0},   {Storm, 70, 0.0208f, 0, 0.85f, 0}, {Rain, 35, 0.01f, 0, 0.65f, 0},
        {Snowing, 70, 0, 0.007f, 0, 0.9f}, {Snowing, 0, 0, 0, 0, 0},          {Rain, 0, 0, 0, 0, 0},
        {Rain, 200, 0.016f, 0, 0.85f, 0},  {Brewing, 70, 0, 0, 0, 0},         {Clear, 70, 0, 0, 0, 0},
    };
    for (const Case& c : cases) {
        EXPECT_FLOAT_EQ(M::WetRise(c.kind, c.count), c.wet) << c.kind << " " << c.count;
        EXPECT_FLOAT_EQ(M::SnowRise(c.kind, c.count), c.snow) << c.kind << " " << c.count;
        EXPECT_FLOAT_EQ(M::WetOnArrival(c.kind, c.count), c.wetArrival) << c.kind << " " << c.count;
        EXPECT_FLOAT_EQ(M::SnowOnArrival(c.kind, c.count), c.snowArrival) << c.kind << " " << c.count;
    }
}

TEST(VesmarGroundMathTest, LevelsRiseFallAndClampAndMeltingSnowKeepsTheGroundDamp) {
    // The last three arguments are wetness, snow and seconds. Drying takes 1 / 420 a second, so
    // 210 seconds cost one half.
    EXPECT_NEAR(M::Wet(Clear, 0, 1, 0, 210), 0.5f, 1e-5f);
    EXPECT_EQ(M::Wet(Clear, 0, 1, 0, 420), 0) << "dry in seven minutes";
    EXPECT_FLOAT_EQ(M::Wet(Rain, 70, 0.5f, 0, 10), 0.66f);
    EXPECT_EQ(M::Wet(Rain, 70, 0.9f, 0, 100), 1);
    EXPECT_EQ(M::Wet(Rain, 70, 0.5f, 0, -10), 0.5f) << "no time runs backwards";
    // Rain melts 1 / 60 a second, clear weather 1 / 360.
    EXPECT_NEAR(M::Snow(Rain, 70, 1, 30), 0.5f, 1e-5f) << "rain melts snow";
    EXPECT_NEAR(M::Snow(Clear, 0, 1, 180), 0.5f, 1e-5f);
    EXPECT_FLOAT_EQ(M::Snow(Snowing, 70, 0.2f, 100), 0.9f);
    // Snow at 0.8 after it stops: the ground stays at 0.5 until the snow is lower.
    EXPECT_EQ(M::Wet(Clear, 0, 0.1f, 0.8f, 60), 0.5f);
    // Melting snow holds the ground at the snow level or 0.5, whichever is lower, even if it was
    // drier before: 0.1 rises to 0.3 here.
    EXPECT_EQ(M::Wet(Clear, 0, 0.1f, 0.3f, 600), 0.3f);
    EXPECT_FLOAT_EQ(M::Wet(Snowing, 70, 0.1f, 0.8f, 10), 0.1f - 10.0f / 420.0f) << "not while it snows";
}

TEST(VesmarGroundMathTest, HashAndNoiseAreFixedFunctionsOfTheMapPosition) {
    // Fixed values, because a change in the hash would move the patches on the map.
    EXPECT_EQ(M::Hash(0, 0), 0u);
    EXPECT_EQ(M::Hash(1, 0), 543097909u);
    EXPECT_EQ(M::Hash(0, 1), 1179680230u);
    EXPECT_EQ(M::Hash(1234, 5678), 3577497861u);
    EXPECT_EQ(M::Hash(-1, 7), 2798014405u);
    EXPECT_EQ(M::Lattice(3, 4, 0), float(M::Hash(3, 4) & 0xFFFF) / 65535.0f);
    // The third argument only shifts the position, so each layer reads another part of the same
    // noise.
    EXPECT_EQ(M::Lattice(3, 4, 2), M::Lattice(3 + 2 * 7919, 4 - 2 * 104729, 0));
    // The noise meets the lattice at cell corners, cells floored below zero.
    EXPECT_EQ(M::Lay(10, 15, 5, 1), M::Lattice(2, 3, 1));
    EXPECT_EQ(M::Lay(-5, -10, 5, 1), M::Lattice(-1, -2, 1));
    // -3 / 5 is floored to cell -1 with 0.4 of the cell passed, which is eased to 0.4 * 0.4 * 2.2
    // = 0.352. Rounding towards zero would pick cell 0.
    const float a = M::Lattice(-1, 0, 1), b = M::Lattice(0, 0, 1);
    EXPECT_FLOAT_EQ(M::Lay(-3, 0, 5, 1), a + (b - a) * (0.4f * 0.4f * (3 - 0.8f)));
}

TEST(VesmarGroundMathTest, ThresholdsStayInTheirBandsAndTilesPackTheirCorners) {
    // Starts inside out, so that the first value sets both ends.
    struct Band {
        uint8_t lo = 255, hi = 0;
        void Add(uint8_t v) {
            lo = std::min(lo, v);
            hi = std::max(hi, v);
        }
    } damp, puddle, snow;
    int32_t masks = 0;
    for (int32_t x = -40; x < 200; ++x) {
        for (int32_t y = -40; y < 200; ++y) {
            damp.Add(M::DampAt(x, y));
            puddle.Add(M::PuddleAt(x, y));
            snow.Add(M::SnowAt(x, y));
            GroundRecord r;
            M::Tile(x, y, true, r);
            masks += r.puddleMask != 0;
            // Corner k of a record follows this order. Neighbouring tiles get a shared corner from
            // the same map position, so patches join across tile edges.
            const int32_t corners[4][2] = {{x, y}, {x + 1, y}, {x, y + 1}, {x + 1, y + 1}};
            uint8_t minimum = 255;
            for (int32_t k = 0; k < 4; ++k) {
                ASSERT_EQ(M::CornerOf(r.damp, k), M::DampAt(corners[k][0], corners[k][1]));
                ASSERT_EQ(M::CornerOf(r.snow, k), M::SnowAt(corners[k][0], corners[k][1]));
                const uint8_t p = M::PuddleAt(corners[k][0], corners[k][1]);
                ASSERT_EQ((r.puddleMask >> k & 1) != 0, p < 118) << x << "," << y;
                minimum = std::min(minimum, p);
            }
            // Levels scale to 250 at most, so a minimum of 255 can't be reached and a tile without
            // water shows no puddle.
            ASSERT_EQ(r.puddleMin, r.puddleMask != 0 ? minimum : 255);
            ASSERT_EQ(r.hashByte, M::Hash(x, y) >> 24);
        }
    }
    EXPECT_GE(damp.lo, 10);
    EXPECT_LE(damp.hi, 165);
    EXPECT_GE(puddle.lo, 75);
    EXPECT_LE(puddle.hi, 200);
    EXPECT_GE(snow.lo, 8);
    EXPECT_LE(snow.hi, 120);
    EXPECT_GT(masks, 0);

    GroundRecord r;
    // Leftovers of an earlier use: a tile filled with false must clear all its puddle fields.
    r.puddle = 0x12345678;
    r.puddleMask = 3;
    for (int32_t x = 0; x < 64; ++x) {
        M::Tile(x, 5, false, r);
        ASSERT_EQ(r.puddleMask, 0);
        ASSERT_EQ(r.puddleMin, 255);
        ASSERT_EQ(r.puddle, 0u);
    }
}

TEST(VesmarGroundMathTest, SharesRampFromTheThresholdAndOnlyDampCanBeLeftOut) {
    EXPECT_EQ(M::Byte(0.5f), 125);
    EXPECT_EQ(M::Byte(0.002f), 1);
    EXPECT_EQ(M::Byte(2), 250);
    EXPECT_EQ(M::Byte(-1), 0);
    // A threshold of 100 means 100 / 250 = 0.4. Damp ramps up over the next 0.22, so (0.51 - 0.4)
    // / 0.22 = 0.5; puddles take 0.15 and snow 0.16.
    EXPECT_FLOAT_EQ(M::DampShare(0.51f, 100), 0.5f);
    EXPECT_EQ(M::DampShare(0.4f, 100), 0);
    EXPECT_EQ(M::DampShare(1, 0), 1);
    EXPECT_FLOAT_EQ(M::PuddleShare(0.475f, 100), 0.5f);
    EXPECT_FLOAT_EQ(M::SnowShare(0.48f, 100), 0.5f) << "eased: one half stays one half";
    EXPECT_FLOAT_EQ(M::SnowShare(0.44f, 100), 0.15625f);
    // The arguments are the damp, puddle and snow thresholds, then wetness and snow. A level equal
    // to its threshold shows nothing yet.
    EXPECT_TRUE(M::Shows(100, 255, 250, 0.41f, 0));
    EXPECT_FALSE(M::Shows(100, 255, 250, 0.4f, 0));
    EXPECT_FALSE(M::Shows(255, 255, 250, 1, 0)) << "damp left out";
    EXPECT_TRUE(M::Shows(255, 100, 250, 0.41f, 0));
    EXPECT_TRUE(M::Shows(255, 255, 100, 0, 0.41f));
}

TEST(VesmarGroundMathTest, PictureTexelsArePremultipliedInTheirCellKinds) {
    struct Case {
        int32_t row, column;
        float minAlpha, maxAlpha;
    };
    // Damp, snow, sheen and a full puddle at the cell's centre.
    const Case cases[] = {{0, 2, 0.1f, 0.2f}, {0, 5, 0.29f, 0.41f}, {0, 8, 0, 0.001f}, {1, 15, 0.3f, 0.37f}};
    // In row 1 the column number is the set of corners that hold water: 15 has all four, 0 has
    // none.
    for (const Case& c : cases) {
        const auto t = VesmarGround::Texel(c.row, c.column, 0.5f, 0.5f, 0.5f);
        EXPECT_GE(t[3], c.minAlpha) << c.row << "," << c.column;
        EXPECT_LE(t[3], c.maxAlpha) << c.row << "," << c.column;
        // Premultiplied colour can't exceed its alpha; the margin allows for rounding.
        for (int32_t i = 0; i < 3; ++i)
            EXPECT_LE(t[size_t(i)], t[3] + 1e-6f);
    }
    EXPECT_EQ(VesmarGround::Texel(1, 0, 0.5f, 0.5f, 0.5f)[3], 0) << "no corner holds water";
    // The sheen's first ring lies 1.5 texels from the centre.
    EXPECT_FLOAT_EQ(M::Ring(0, 0.5f + 1.5f / 32, 0.5f), 1);
    EXPECT_FLOAT_EQ(M::Ring(4, 0.5f + 6.5f / 32, 0.5f), 0.5f);
    EXPECT_EQ(M::Inside(0, 0.5f), 0);
    EXPECT_FLOAT_EQ(M::Inside(0.1f, 0.5f), 0.5f);
    EXPECT_NEAR(M::Smooth(0.46f, 0.54f, 0.5f), 0.5f, 1e-5f);
}
