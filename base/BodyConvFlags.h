// The feature bits that enable the columns of Bodyconv.def.
#pragma once

#include <cstdint>

enum class BodyConvFlags : std::uint32_t {
    None = 0,
    Anim1 = 0x1,
    Anim2 = 0x2,
    // Named by the server's feature set; columns from 3 on are always enabled.
    Anim3 = 0x4,
    Anim4 = 0x8,
    Anim5 = 0x10,
};

constexpr BodyConvFlags operator|(BodyConvFlags a, BodyConvFlags b) {
    return static_cast<BodyConvFlags>(static_cast<std::uint32_t>(a) | static_cast<std::uint32_t>(b));
}
