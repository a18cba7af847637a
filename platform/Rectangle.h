// Rectangle: an integer rectangle (x, y, width, height) with its top-left corner at (x, y).
#pragma once

#include <algorithm>
#include <cstdint>

namespace Platform {

struct Rectangle {
    int32_t x = 0;
    int32_t y = 0;
    int32_t width = 0;
    int32_t height = 0;

    constexpr int32_t Left() const { return x; }
    constexpr int32_t Top() const { return y; }
    constexpr int32_t Right() const { return x + width; }
    constexpr int32_t Bottom() const { return y + height; }
    constexpr bool IsEmpty() const { return width <= 0 || height <= 0; }
    constexpr bool Contains(int32_t px, int32_t py) const {
        return px >= x && px < x + width && py >= y && py < y + height;
    }

    // The overlap of two rectangles; empty (all zero) when they do not overlap.
    static constexpr Rectangle Intersect(const Rectangle& a, const Rectangle& b) {
        const int32_t left = std::max(a.x, b.x);
        const int32_t top = std::max(a.y, b.y);
        const int32_t right = std::min(a.Right(), b.Right());
        const int32_t bottom = std::min(a.Bottom(), b.Bottom());
        if (right <= left || bottom <= top) {
            return {};
        }
        return {left, top, right - left, bottom - top};
    }

    constexpr bool operator==(const Rectangle&) const = default;
};

} // namespace Platform
