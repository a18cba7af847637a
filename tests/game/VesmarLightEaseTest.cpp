// The eased light level: a quarter second towards a near target, at once to a far one.
#include "game/VesmarLightEase.h"

#include <gtest/gtest.h>

namespace {

TEST(VesmarLightEase, ANearLevelEasesOverAQuarterSecondAndAFarOneAppliesAtOnce) {
    VesmarLightEase ease(10);
    // The levels are 4 apart, so the change eases: after 125 of 250 ms the value is 10 + 4 / 2 =
    // 12.
    ease.To(14, 1000);
    EXPECT_FLOAT_EQ(ease.Value(1000), 10);
    EXPECT_FLOAT_EQ(ease.Value(1125), 12);
    EXPECT_FLOAT_EQ(ease.Value(1250), 14);
    EXPECT_FLOAT_EQ(ease.Value(999), 14) << "before the start the unsigned difference is long past";

    VesmarLightEase far(10);
    // A distance of 10 is far: From takes the target itself, so no time has to pass.
    far.To(20, 500);
    EXPECT_FLOAT_EQ(far.Value(500), 20);
    EXPECT_EQ(far.Since, 0u) << "a jump leaves the start time";
    far.To(20, 600);
    EXPECT_FLOAT_EQ(far.From, 20) << "the same target changes nothing";
}

TEST(VesmarLightEase, ANewTargetDuringAnEaseStartsFromTheEasedValue) {
    VesmarLightEase ease(10);
    ease.To(14, 0);
    // The new ease runs its own 250 ms from 12, so it is at 11 at 250 and at 10 at 375, without a
    // jump.
    ease.To(10, 125); // at 12
    EXPECT_FLOAT_EQ(ease.From, 12);
    EXPECT_FLOAT_EQ(ease.Value(125), 12);
    EXPECT_FLOAT_EQ(ease.Value(250), 11);
    EXPECT_FLOAT_EQ(ease.Value(375), 10);

    VesmarLightEase wrapping(5);
    wrapping.To(9, 0xFFFFFF00);
    EXPECT_FLOAT_EQ(wrapping.Value(0xFFFFFF00 + 200), 5 + 200.0f / 250.0f * 4) << "across the clock's wrap";
}

} // namespace
