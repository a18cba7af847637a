// One line of Anim1.def or Anim2.def: a group and the group used in its place.
#pragma once

#include <cstdint>

struct ObjectGroupReplacement {
    std::uint16_t From = 0;
    // 255 means no replacement.
    std::uint8_t To = 0;

    friend bool operator==(const ObjectGroupReplacement&, const ObjectGroupReplacement&) = default;
};
