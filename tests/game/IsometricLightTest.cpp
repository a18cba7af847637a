// The world's light: the server's levels with the profile's rules, and the eased overall level.
#include "game/IsometricLight.h"

#include <gtest/gtest.h>

#include "config/Profile.h"
#include "config/ProfileManager.h"

namespace {

class IsometricLightTest : public ::testing::Test {
protected:
    // The light code reads the profile through this global pointer, so each test gets a fresh one
    // with default settings and drops it at the end.
    void SetUp() override { ProfileManager::Current = std::make_shared<Profile>(); }
    void TearDown() override { ProfileManager::Current.reset(); }
    Profile& profile() { return *ProfileManager::Current; }
};

TEST_F(IsometricLightTest, TheServerLevelFollowsTheProfileRules) {
    const struct {
        const char* name;
        std::int32_t type;
        bool custom;
        // The real level is the server's, limited to 30, whatever the profile says. Type 1 takes
        // the smaller of the own and the server level, min(5, 12) = 5, even with the custom level
        // switched on.
        std::uint8_t own, server;
        std::int32_t overall, real;
    } cases[] = {
        {"server level", 0, false, 5, 12, 12, 12},
        {"clamped", 0, false, 5, 40, 30, 30},
        {"custom keeps overall", 0, true, 5, 12, 3, 12},
        {"the smaller one", 1, true, 5, 12, 5, 12},
        {"the smaller one, server lighter", 1, false, 20, 12, 12, 12},
    };
    for (const auto& c : cases) {
        IsometricLight light;
        // A starting value that no case computes, so "custom keeps overall" can be told from a
        // level that was set.
        light.Overall = 3;
        profile().LightLevelType = c.type;
        profile().UseCustomLightLevel = c.custom;
        profile().LightLevel = c.own;
        light.SetOverallFromServer(c.server, 0);
        EXPECT_EQ(light.Overall, c.overall) << c.name;
        EXPECT_EQ(light.RealOverall, c.real) << c.name;
    }
}

TEST_F(IsometricLightTest, TheOverallLevelEasesOverAQuarterSecondUnlessItJumps) {
    IsometricLight light;
    light.Personal = 0;
    light.OverallEase = VesmarLightEase(10);
    light.OverallEase.To(14, 1000);
    EXPECT_FLOAT_EQ(light.OverallEase.Value(1000), 10);
    // Halfway through the 250 ms: 10 + (14 - 10) * 125 / 250 = 12.
    EXPECT_FLOAT_EQ(light.OverallEase.Value(1125), 12);
    EXPECT_FLOAT_EQ(light.OverallEase.Value(1250), 14);
    EXPECT_FLOAT_EQ(light.get_IsometricLevel(1250), (32 - 14) * 0.03125f);
    light.OverallEase.To(25, 2000);
    EXPECT_FLOAT_EQ(light.OverallEase.Value(2000), 25) << "more than 6 levels apply at once";
    light.Personal = 20;
    // The brighter source wins: the overall level gives 32 - 25 = 7 and the personal light 20, so
    // the result is 20 / 32 = 0.625.
    EXPECT_FLOAT_EQ(light.get_IsometricLevel(2000), 20 * 0.03125f);

    profile().UseCustomLightLevel = true;
    light.SetPersonalFromServer(40);
    // The server's value is remembered, limited to 30, but the personal light in use stays at 20
    // while the custom level is on.
    EXPECT_EQ(light.RealPersonal, 30);
    EXPECT_EQ(light.Personal, 20);
}

} // namespace
