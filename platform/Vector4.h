// Vector4: four 32-bit floats.
#pragma once

namespace Platform {

struct Vector4 {
    float x = 0;
    float y = 0;
    float z = 0;
    float w = 0;

    constexpr bool operator==(const Vector4&) const = default;
};

} // namespace Platform
