/*
 * Checks that the version number is exactly three dot-separated groups of digits, and that the
 * full text includes it and a non-empty build type.
 */
#include "app/config/Version.h"

#include <gtest/gtest.h>

#include <regex>

TEST(Version, NumberIsDottedTriple) {
    EXPECT_TRUE(std::regex_match(Version::Number(), std::regex(R"(\d+\.\d+\.\d+)"))) << Version::Number();
}

TEST(Version, TextNamesProgramVersionAndBuildType) {
    EXPECT_EQ(Version::Text(), "Vesmar Shard " + Version::Number() + " (" + Version::BuildType() + ")");
    EXPECT_FALSE(Version::BuildType().empty());
}
