// The feature bits that enable the columns of Bodyconv.def.
#pragma once

#include "core/EnumFlags.h"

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

template <>
struct EnableFlags<BodyConvFlags> : std::true_type {};
