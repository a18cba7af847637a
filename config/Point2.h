// A point of two signed 32-bit coordinates, as the settings and the profile store it.
#pragma once

#include <cstdint>

struct Point2 {
    std::int32_t X = 0;
    std::int32_t Y = 0;

    friend bool operator==(const Point2&, const Point2&) = default;
};
