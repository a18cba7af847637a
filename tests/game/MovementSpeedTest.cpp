/*
 * Checks how long a step takes and how far a mobile is drawn from its tile during it. The offset
 * tests run tables of cases through one helper, first for each direction and then at the limits of
 * 22 and 44 pixels.
 */
#include "game/MovementSpeed.h"

#include <gtest/gtest.h>

namespace {

// Both flags set give 100 ms, either one alone 200 and neither 400.
TEST(MovementSpeedTest, StepTimes) {
    EXPECT_EQ(MovementSpeed::TimeToCompleteMovement(true, true), 100);
    EXPECT_EQ(MovementSpeed::TimeToCompleteMovement(false, true), 200);
    EXPECT_EQ(MovementSpeed::TimeToCompleteMovement(true, false), 200);
    EXPECT_EQ(MovementSpeed::TimeToCompleteMovement(false, false), 400);
}

struct OffsetCase {
    std::uint8_t direction;
    float x, y, frames;
    float expectedX, expectedY;
};

// GetPixelOffset overwrites the x and y passed to it, so it works on copies and the messages can
// still show the inputs.
void ExpectOffset(const OffsetCase& c) {
    float x = c.x, y = c.y;
    MovementSpeed::GetPixelOffset(c.direction, x, y, c.frames);
    EXPECT_FLOAT_EQ(x, c.expectedX) << int(c.direction) << " " << c.x << " " << c.y << " " << c.frames;
    EXPECT_FLOAT_EQ(y, c.expectedY) << int(c.direction) << " " << c.x << " " << c.y << " " << c.frames;
}

TEST(MovementSpeedTest, PixelOffsetsAlongEachDirection) {
    // Half a four-frame step: s = 5.5, l = 11.
    const OffsetCase cases[] = {
        {0, 2, 2, 4, 11, -11},
        {1, 2, 2, 4, 22, 0},
        {2, 2, 2, 4, 11, 11},
        {3, 2, 2, 4, 0, 22},
        {4, 2, 2, 4, -11, 11},
        {5, 2, 2, 4, -22, 0},
        {6, 2, 2, 4, -11, -11},
        {7, 2, 2, 4, 0, -22},
        // Only the low three bits name the direction.
        {0x81, 2, 2, 4, 22, 0},
        {0xEF, 2, 2, 4, 0, -22},
    };
    for (const OffsetCase& c : cases)
        ExpectOffset(c);
}

// The limit test looks at the whole part: 22 * 1.04 = 22.88 passes unchanged, while 22 * 1.05 =
// 23.1 is cut to 22.
TEST(MovementSpeedTest, PixelOffsetsAreHeldWithinTheirLimits) {
    const OffsetCase cases[] = {
        {1, 3, 3, 2.5f, 44, 0},  // 52.8 clamped
        {5, 3, 3, 2.5f, -44, 0}, // -52.8 clamped
        {0, 3, 3, 1, 22, -22},   // 66 and -66
        {3, 3, 3, 1, 0, 44},     // the long axis has 44
        {7, 3, 3, 1, 0, -44},
        {6, 1, 1, 1, -22, -22},                             // exactly at the limit
        {2, 1.04f, 1.04f, 1, 22.0f * 1.04f, 22.0f * 1.04f}, // whole part 22 is not above the limit
        {2, 1.05f, 1.05f, 1, 22, 22},                       // 23.1
        {4, 1, 1, 0, -22, 22},                              // no frames: infinite offsets clamp
    };
    for (const OffsetCase& c : cases)
        ExpectOffset(c);
}

} // namespace
