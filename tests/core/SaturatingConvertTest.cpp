// SaturatingConvert: conversions to 32-bit integers clamp at the ends and give 0 for NaN.
#include <gtest/gtest.h>

#include <cstdint>
#include <limits>

#include "core/SaturatingConvert.h"

// ToInt32 cuts toward zero, while RoundToInt32 goes to the nearest integer and to the even one on
// a tie, so 2.5 gives 2 and 3.5 gives 4. Unsigned results stop at 0 below, so -2.5 gives 0. A
// plain cast of an out-of-range value or NaN would be undefined behaviour.
TEST(SaturatingConvertTest, ConversionsTruncateSaturateAndRoundHalvesToEven) {
    const double nan = std::numeric_limits<double>::quiet_NaN();
    const double inf = std::numeric_limits<double>::infinity();
    const struct {
        double v;
        int32_t toInt, rounded;
        uint32_t toUInt;
    } cases[] = {
        {0, 0, 0, 0},
        {2.5, 2, 2, 2},
        {3.5, 3, 4, 3},
        {-2.5, -2, -2, 0},
        {-0.7, 0, -1, 0},
        {1e10, INT32_MAX, INT32_MAX, UINT32_MAX},
        {-1e10, INT32_MIN, INT32_MIN, 0},
        {4294967295.5, INT32_MAX, INT32_MAX, UINT32_MAX},
        {inf, INT32_MAX, INT32_MAX, UINT32_MAX},
        {-inf, INT32_MIN, INT32_MIN, 0},
        {nan, 0, 0, 0},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(SaturatingConvert::ToInt32(c.v), c.toInt) << c.v;
        EXPECT_EQ(SaturatingConvert::RoundToInt32(c.v), c.rounded) << c.v;
        EXPECT_EQ(SaturatingConvert::ToUInt32(c.v), c.toUInt) << c.v;
    }
}

// The sum has to be formed in 64 bits before the call, since INT32_MAX + 1 would already overflow
// in 32.
TEST(SaturatingConvertTest, WideSumsClampToTheInt32Range) {
    EXPECT_EQ(SaturatingConvert::ClampToInt32(int64_t(INT32_MAX) + 1), INT32_MAX);
    EXPECT_EQ(SaturatingConvert::ClampToInt32(int64_t(INT32_MIN) - 1), INT32_MIN);
    EXPECT_EQ(SaturatingConvert::ClampToInt32(-5), -5);
}
