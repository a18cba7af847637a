// Vector3: three 32-bit floats.
#pragma once

namespace Platform {

struct Vector3 {
    float x = 0;
    float y = 0;
    float z = 0;

    constexpr bool operator==(const Vector3&) const = default;
};

} // namespace Platform
