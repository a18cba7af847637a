// One conversion of Bodyconv.def: which MUL pair holds a body, under which number.
#pragma once

#include "base/animations/AnimationGroupsType.h"

#include <cstdint>

struct BodyConvInfo {
    // 1 to 9: the slot of the MUL pair (anim2.mul ... anim10.mul).
    std::int32_t FileIndex = 0;
    AnimationGroupsType AnimType = AnimationGroupsType::Unknown;
    std::uint16_t Graphic = 0;
    std::uint16_t Hue = 0;

    friend bool operator==(const BodyConvInfo&, const BodyConvInfo&) = default;
};
