// VesmarSkyMath: which objects give light, lamp shapes and colours, flicker and the shade steps.
#include <gtest/gtest.h>

#include <cstdint>

#include "scenes/effects/VesmarSkyMath.h"

// A set flag is enough for any graphic tried here. Without it the graphic number decides, and 7979
// counts while its neighbour 7980 does not.
TEST(VesmarSkyMathLightTest, LightSourcesShapesAndFlames) {
    const struct {
        bool flag;
        uint16_t graphic;
        bool expected;
    } gives[] = {{false, 7979, true},  {false, 4017, true}, {false, 11736, true},
                 {false, 7980, false}, {true, 1, true},     {false, 0, false}};
    for (const auto& c : gives) {
        EXPECT_EQ(VesmarSkyMath::GivesLight(c.flag, c.graphic), c.expected) << c.flag << " " << c.graphic;
    }

    const struct {
        uint8_t explicitShape;
        bool useWide;
        uint8_t narrow;
        uint16_t wide;
        uint8_t expected;
    } shapes[] = {{0, true, 5, 300, 255}, {0, false, 0, 300, 1}, {9, true, 5, 300, 9},
                  {0, false, 7, 300, 7},  {0, true, 5, 0, 1},    {0, true, 5, 200, 200}};
    // A nonzero explicit shape wins over both others. Otherwise useWide picks the source, a wide
    // value above 255 is held to 255 instead of being cut to its low byte (300 would become 44),
    // and 0 becomes 1.
    for (const auto& c : shapes) {
        EXPECT_EQ(VesmarSkyMath::LightShape(c.explicitShape, c.useWide, c.narrow, c.wide), c.expected)
            << int(c.explicitShape) << " " << c.useWide << " " << int(c.narrow) << " " << c.wide;
    }

    const struct {
        uint16_t graphic;
        uint8_t expected;
    } forges[] = {{4017, 29}, {11736, 29}, {6522, 29}, {6569, 29}, {6521, 3}, {6570, 3}, {100, 3}};
    // The 3 is the caller's own shape, which must come back untouched for graphics that are not
    // forges. 6522 and 6569 match while 6521 and 6570 do not, which pins both edges.
    for (const auto& c : forges) {
        EXPECT_EQ(VesmarSkyMath::ForgeShape(c.graphic, 3), c.expected) << c.graphic;
    }

    const struct {
        uint16_t colour, fullFlame;
        bool isFlame;
    } colours[] = {{31, 30, true},  {60, 61, true},  {30, 30, true},  {61, 61, true},  {40, 40, true},
                   {29, 29, false}, {32, 32, false}, {41, 41, false}, {62, 62, false}, {0, 0, false}};
    // FullFlame maps 31 to 30 and 60 to 61, and returns colours that are not flames unchanged, so
    // it can be called without asking IsFlame first.
    for (const auto& c : colours) {
        EXPECT_EQ(VesmarSkyMath::FullFlame(c.colour), c.fullFlame) << c.colour;
        EXPECT_EQ(VesmarSkyMath::IsFlame(c.colour), c.isFlame) << c.colour;
    }
}

// Seed 0 at tick 0 gives 0.93, the middle of the range from 0.86 to 1. Seed 650 is 10 * 31 + 20 *
// 17, the same seed as the first of the two neighbouring flames compared at the end.
TEST(VesmarSkyMathLightTest, FlickerStaysBetweenEightySixAndAHundredPercent) {
    // Values written from the formula in single precision, independently of this code.
    const struct {
        uint32_t seed, ticks;
        float expected;
    } cases[] = {
        {0, 0, 0.93f}, {1024, 0, 0.93f}, {0, 1000, 0.9500305652618408f}, {650, 123456, 0.8736189007759094f}};
    for (const auto& c : cases) {
        EXPECT_FLOAT_EQ(VesmarSkyMath::Flicker(c.seed, c.ticks), c.expected) << c.seed << " " << c.ticks;
    }
    // The uneven strides spread the samples over many phases. The checks inside are fatal, so a
    // broken range stops at the first bad pair instead of printing thousands.
    for (uint32_t seed = 0; seed < 2048; seed += 37) {
        for (uint32_t ticks = 0; ticks < 200000; ticks += 777) {
            const float f = VesmarSkyMath::Flicker(seed, ticks);
            ASSERT_GE(f, 0.86f) << seed << " " << ticks;
            ASSERT_LE(f, 1.0f) << seed << " " << ticks;
        }
    }
    // Neighbouring flames do not flicker in step.
    EXPECT_NE(VesmarSkyMath::Flicker(10 * 31 + 20 * 17, 5000),
              VesmarSkyMath::Flicker(11 * 31 + 20 * 17, 5000));
}

TEST(VesmarSkyMathLightTest, ShadeHeightStepsAndLight) {
    const struct {
        int z, top, expected;
    } from[] = {{10, 30, 25}, {10, -20, 11}, {10, 5, 20}, {10, 10, 25}, {10, -4, 11}};
    // The result is top + 15 held between z + 1 and z + 15. With z 10, a top of 5 gives 20, a top
    // of 30 is held to 25, and a top of -20 is raised to 11.
    for (const auto& c : from) {
        EXPECT_EQ(VesmarSkyMath::ShadeFrom(c.z, c.top), c.expected) << c.z << " " << c.top;
    }

    const struct {
        int step, down;
        float light;
    } steps[] = {{-2, 0, 0.005098039f}, {0, 0, 0.005098039f}, {1, 6, 1 / 6.0f},
                 {2, 12, 2 / 6.0f},     {3, 18, 0.5f},        {4, 24, 4 / 6.0f},
                 {5, 30, 5 / 6.0f},     {6, 30, 1},           {9, 30, 1}};
    // The two scales end at different steps: the drop is 6 per step and stops at 30 from step 5,
    // while the light is step / 6 and reaches 1 only at step 6. Step 0 and below keep a small
    // light above zero.
    for (const auto& c : steps) {
        EXPECT_EQ(VesmarSkyMath::ShadeStepDown(c.step), c.down) << c.step;
        EXPECT_FLOAT_EQ(VesmarSkyMath::ShadeStepLight(c.step), c.light) << c.step;
    }
}

// The three reaches fit a / 22 + 7: -150 / 22 is -6.8, which becomes -6 and gives 1, where
// flooring would give 0. In the last case 4c is 4000000000, which would wrap in a 32-bit int.
TEST(VesmarSkyMathLightTest, ShadeTilesGivesTheReachAndRowRange) {
    const struct {
        int a, b, c, reach, first, last;
    } cases[] = {
        {100, 50, 10, 11, -7, 21},
        // The reach divides towards zero, the rows floor and ceil.
        {-150, 0, 0, 1, -6, 17},
        // 4c beyond the int range still counts in full.
        {0, 0, 1000000000, 7, 181818175, 181818199},
    };
    for (const auto& c : cases) {
        // No expected value is 0, so an output that is never written fails its check.
        int reach = 0, first = 0, last = 0;
        VesmarSkyMath::ShadeTiles(c.a, c.b, c.c, reach, first, last);
        EXPECT_EQ(reach, c.reach) << c.a << " " << c.b << " " << c.c;
        EXPECT_EQ(first, c.first) << c.a << " " << c.b << " " << c.c;
        EXPECT_EQ(last, c.last) << c.a << " " << c.b << " " << c.c;
    }
}
