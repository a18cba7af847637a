// Point: an integer point (x, y), such as a pixel on the screen or in the world.
#pragma once

#include <cstdint>

namespace Platform {

struct Point {
    int32_t x = 0;
    int32_t y = 0;

    constexpr bool operator==(const Point&) const = default;
};

} // namespace Platform
