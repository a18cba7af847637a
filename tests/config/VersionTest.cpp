// The product version: one number, 0.4.62, in the build and the window title.
#include "config/Version.h"

#include <gtest/gtest.h>

#include "app/GameController.h"

TEST(Version, EveryFormOfTheProductVersionIsZeroFourSixtyTwo) {
    EXPECT_EQ(Version::Number(), "0.4.62");
    EXPECT_STREQ(GameController::ProductVersion, "0.4.62");
}

TEST(Version, TextNamesProgramVersionAndBuildType) {
    const std::string type = Version::BuildType();
    EXPECT_TRUE(type == "Debug" || type == "Release" || type == "RelWithDebInfo" || type == "MinSizeRel" ||
                type == "Unspecified")
        << type;
    EXPECT_EQ(Version::Text(), "Vesmar Shard 0.4.62 (" + type + ")");
}
