// The skills scene's seeded samples: the same values on every run and library, the multiples of 7
// and 9, the base under the value, and the gains and the one loss they leave.
#include <gtest/gtest.h>

#include <random>
#include <vector>

#include "snapshot/VesmarSnapshot.h"

namespace {

std::vector<VesmarSnapshot::SampleSkill> Samples() {
    std::mt19937 generator(7);
    std::vector<VesmarSnapshot::SampleSkill> samples;
    for (std::int32_t i = 0; i < 58; ++i)
        samples.push_back(VesmarSnapshot::SkillSample(i, generator));
    return samples;
}

TEST(SnapshotSkillsSampleTest, TheSeededValuesAreFixedAndInRange) {
    const auto first = Samples();
    const auto again = Samples();
    // The generator's sequence is the standard's own; the scaling is ours.
    std::mt19937 generator(7);
    EXPECT_EQ(first[1].Value, VesmarSnapshot::SeededValue(generator));
    EXPECT_EQ(first[2].Value, VesmarSnapshot::SeededValue(generator));
    std::mt19937 pinned(7);
    EXPECT_EQ(pinned(), 327741615u);
    for (std::size_t i = 0; i < first.size(); ++i) {
        EXPECT_EQ(first[i].Value, again[i].Value) << i;
        EXPECT_GE(first[i].Value, 0);
        EXPECT_LE(first[i].Value, 1000);
        EXPECT_EQ(first[i].Base, std::max(first[i].Value - 20 * std::int32_t(i % 5), 0)) << i;
        EXPECT_EQ(first[i].Lock, i % 3);
    }
    // The ends of the range are reachable by the scaling.
    std::mt19937 ends(7);
    std::int32_t low = 1000, high = 0;
    for (std::int32_t i = 0; i < 200000; ++i) {
        const std::int32_t value = VesmarSnapshot::SeededValue(ends);
        low = std::min(low, value), high = std::max(high, value);
    }
    EXPECT_EQ(low, 0);
    EXPECT_EQ(high, 1000);
}

TEST(SnapshotSkillsSampleTest, MultiplesOfSevenAndNineAndTheGainsAndLoss) {
    const auto samples = Samples();
    EXPECT_EQ(samples[0].Value, 1000);
    EXPECT_EQ(samples[0].Cap, 1200);
    EXPECT_EQ(samples[14].Value, 1000);
    EXPECT_EQ(samples[14].Cap, 1000);
    EXPECT_EQ(samples[18].Cap, 1200);
    EXPECT_NEAR(samples[46].Value / 10.0f - samples[46].Start, -0.5f, 1e-4);
    EXPECT_NEAR(samples[5].Value / 10.0f - samples[5].Start, 1.3f, 1e-4);
    EXPECT_FLOAT_EQ(samples[2].Value / 10.0f - samples[2].Start, 0.0f);
}

} // namespace
