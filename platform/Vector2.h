// Vector2: two 32-bit floats.
#pragma once

namespace Platform {

struct Vector2 {
    float x = 0;
    float y = 0;

    constexpr bool operator==(const Vector2&) const = default;
};

} // namespace Platform
