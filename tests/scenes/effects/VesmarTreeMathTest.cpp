// VesmarTreeMath: the lattice hash, the noise, the sway strength and bend, the phase and the shader clock.
#include <gtest/gtest.h>

#include <algorithm>

#include "scenes/effects/VesmarTreeMath.h"

namespace {

// Each expected value is a 24-bit integer over 2^24 - 1, so 1.0 itself can occur. Integers of that
// size are exact as floats and the division rounds once, which lets the table compare with
// EXPECT_EQ.
float Hash(uint32_t h) {
    return static_cast<float>(h) / 16777215.0f;
}

} // namespace

TEST(VesmarTreeMathTest, TheLatticeHashesInUnsignedArithmeticToZeroToOne) {
    struct Case {
        uint32_t a, b, c;
        float expected;
    };
    const Case cases[] = {
        {0, 0, 0, 0},
        {1, 0, 0, Hash(10131867)},
        {0, 1, 0, Hash(6476662)},
        {0, 0, 1, Hash(6006310)},
        {3, 5, 7919, Hash(12271898)},
        {0xFFFFFFFFu, 2, 3, Hash(14552859)},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(VesmarTreeMath::Lattice(c.a, c.b, c.c), c.expected) << c.a << " " << c.b << " " << c.c;
    }
}

TEST(VesmarTreeMathTest, NoiseMeetsTheLatticeAtCellCornersAndBlendsSmoothlyBetween) {
    EXPECT_EQ(VesmarTreeMath::Noise(1, 0, 0), VesmarTreeMath::Lattice(1, 0, 0));
    EXPECT_EQ(VesmarTreeMath::Noise(3, 5, 7919), VesmarTreeMath::Lattice(3, 5, 7919));
    // The eased fraction of one half is one half.
    const float l0 = VesmarTreeMath::Lattice(0, 0, 0), l1 = VesmarTreeMath::Lattice(1, 0, 0);
    // Corner 0 hashes to 0 and corner 1 to 10131867 / 16777215 = 0.604, so the blend gives about
    // 0.302.
    EXPECT_FLOAT_EQ(VesmarTreeMath::Noise(0.5, 0, 0), (l0 + l1) / 2);
    // The cell left of zero is reached by unsigned wrap: -0.5 floors to -1, which becomes
    // 0xFFFFFFFF. Truncating toward zero would pick the wrong corner.
    const float lm = VesmarTreeMath::Lattice(uint32_t(-1), 0, 0);
    EXPECT_FLOAT_EQ(VesmarTreeMath::Noise(-0.5, 0, 0), (lm + l0) / 2) << "cells are floored";
    // Just below an edge the sample still belongs to the previous cell with a fraction near 1. It
    // must meet the next cell's value there, checked on one axis at a time.
    for (double edge : {1.0, -3.0, 12.0}) {
        EXPECT_NEAR(VesmarTreeMath::Noise(edge - 1e-7, 0.25, 0.75), VesmarTreeMath::Noise(edge, 0.25, 0.75),
                    1e-5)
            << edge;
        EXPECT_NEAR(VesmarTreeMath::Noise(0.25, edge - 1e-7, 0.75), VesmarTreeMath::Noise(0.25, edge, 0.75),
                    1e-5)
            << edge;
        EXPECT_NEAR(VesmarTreeMath::Noise(0.25, 0.75, edge - 1e-7), VesmarTreeMath::Noise(0.25, 0.75, edge),
                    1e-5)
            << edge;
    }
}

TEST(VesmarTreeMathTest, TheSwayStrengthStaysInItsBandForCalmAirAndFullWind) {
    float calmLo = 1, calmHi = 0, fullLo = 1, fullHi = 0;
    for (int x = -40; x < 40; x += 3) {
        for (int y = 0; y < 80; y += 5) {
            for (double t = 0; t < 120; t += 7.3) {
                const float calm = VesmarTreeMath::Air(x, y, t, 0);
                const float full = VesmarTreeMath::Air(x, y, t, 1);
                calmLo = std::min(calmLo, calm), calmHi = std::max(calmHi, calm);
                fullLo = std::min(fullLo, full), fullHi = std::max(fullHi, full);
                // Wind outside 0 to 1 is clamped, so -1 equals calm air and 3 equals full wind,
                // bit for bit.
                ASSERT_EQ(VesmarTreeMath::Air(x, y, t, -1), calm);
                ASSERT_EQ(VesmarTreeMath::Air(x, y, t, 3), full);
                const float bend = VesmarTreeMath::Bend(x, y, t, full);
                ASSERT_LE(std::abs(bend), 5.0f);
                ASSERT_EQ(VesmarTreeMath::Bend(x, y, t, 2), VesmarTreeMath::Bend(x, y, t, 1));
            }
        }
    }
    EXPECT_GE(calmLo, 0.06f);
    EXPECT_LE(calmHi, 0.5f);
    EXPECT_GE(fullLo, 0.45f);
    EXPECT_LE(fullHi, 1.0f);
    // A constant would also satisfy the bands above, hence the demand for a spread.
    EXPECT_GT(calmHi - calmLo, 0.2f) << "the field varies";
}

TEST(VesmarTreeMathTest, ThePhaseIsAFixedStepOfTheTile) {
    EXPECT_EQ(VesmarTreeMath::Step(3, 5), 46);
    // Lattice may return exactly 1, which gives 64; the modulo brings that back to step 0. For
    // tile (3, 5) the hash 0.7315 times 64 is 46.8, cut to 46.
    EXPECT_EQ(VesmarTreeMath::Step(0, 0), int(VesmarTreeMath::Lattice(0, 0, 7919) * 64) % 64);
    bool seen[64] = {};
    for (int x = 0; x < 64; ++x) {
        for (int y = 0; y < 64; ++y) {
            const int32_t s = VesmarTreeMath::Step(x, y);
            ASSERT_GE(s, 0);
            ASSERT_LT(s, 64);
            seen[s] = true;
        }
    }
    EXPECT_TRUE(std::all_of(std::begin(seen), std::end(seen), [](bool b) { return b; }));
}

TEST(VesmarTreeMathTest, TheShaderClockWrapsEverySixtyFourSeconds) {
    // The wrap has to happen on the integer milliseconds. 6400001500 exceeds 32 bits and, as a
    // float, would lose the 1500 ms that remain after 100000 full turns.
    const std::pair<int64_t, float> cases[] = {{0, 0},        {1500, 1.5f},     {63999, 63.999f},  {64000, 0},
                                               {65500, 1.5f}, {128001, 0.001f}, {6400001500, 1.5f}};
    for (auto [ms, seconds] : cases) {
        EXPECT_EQ(VesmarTreeMath::Clock(ms), seconds) << ms;
    }
}
