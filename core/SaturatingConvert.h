// SaturatingConvert: conversions to 32-bit integers that clamp instead of overflowing (NaN gives 0).
#pragma once

#include <cmath>
#include <cstdint>

class SaturatingConvert {
public:
    // Truncates towards zero.
    static int32_t ToInt32(double v) {
        if (std::isnan(v)) {
            return 0;
        }
        if (v >= 2147483647.0) {
            return INT32_MAX;
        }
        if (v <= -2147483648.0) {
            return INT32_MIN;
        }
        return static_cast<int32_t>(v);
    }

    // Truncates towards zero; negative values give 0.
    static uint32_t ToUInt32(double v) {
        if (std::isnan(v) || v <= 0) {
            return 0;
        }
        if (v >= 4294967295.0) {
            return UINT32_MAX;
        }
        return static_cast<uint32_t>(v);
    }

    // A wide integer sum taken back to 32 bits.
    static int32_t ClampToInt32(int64_t v) {
        return static_cast<int32_t>(v < INT32_MIN ? INT32_MIN : v > INT32_MAX ? INT32_MAX : v);
    }

    // Nearest integer, halves to the even one.
    static int32_t RoundToInt32(double v) { return ToInt32(std::nearbyint(v)); }
};
