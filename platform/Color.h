// Color: an RGBA colour of four bytes, packed with red in the lowest byte.
#pragma once

#include <cstdint>

namespace Platform {

struct Color {
    uint8_t r = 0;
    uint8_t g = 0;
    uint8_t b = 0;
    uint8_t a = 0;

    constexpr Color() = default;
    constexpr Color(uint8_t red, uint8_t green, uint8_t blue, uint8_t alpha = 255)
        : r(red), g(green), b(blue), a(alpha) {}

    // The 32-bit form that textures store: bytes R, G, B, A in memory order.
    constexpr uint32_t PackedValue() const {
        return uint32_t(r) | uint32_t(g) << 8 | uint32_t(b) << 16 | uint32_t(a) << 24;
    }
    static constexpr Color FromPacked(uint32_t v) {
        return Color(uint8_t(v), uint8_t(v >> 8), uint8_t(v >> 16), uint8_t(v >> 24));
    }

    constexpr bool operator==(const Color&) const = default;

    static constexpr Color Black() { return Color(0, 0, 0, 255); }
    static constexpr Color White() { return Color(255, 255, 255, 255); }
    static constexpr Color Transparent() { return Color(0, 0, 0, 0); }
};

} // namespace Platform
