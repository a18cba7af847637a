/*
 * Parses version texts and checks that ToString gives the enumerator's name for a known value and
 * the decimal number for others.
 */
#include "base/files/ClientVersion.h"

#include <gtest/gtest.h>

#include "base/files/ClientVersionHelper.h"

TEST(ClientVersion, KnownVersionsShowTheirNameOthersTheirNumber) {
    const struct {
        const char* text;
        const char* shown;
    } cases[] = {
        {"4.0.11.100", "CV_4011D"}, {"7.0.9.0", "CV_7090"},    {"5.0.0.97", "CV_500A"},
        {"7.0.16.0", "CV_70160"},   {"7.0.15.1", "117444353"}, {"7.0.50.0", "117453312"},
    };
    for (const auto& c : cases) {
        std::uint32_t version = 0;
        ASSERT_TRUE(ClientVersionHelper::IsClientVersionValid(c.text, version)) << c.text;
        EXPECT_EQ(ToString(ClientVersion{version}), c.shown) << c.text;
    }
    EXPECT_EQ(ToString(ClientVersion::CV_308Z), "CV_308Z");
    EXPECT_EQ(static_cast<std::uint32_t>(ClientVersion::CV_308Z), 0x0300087Au);
}
