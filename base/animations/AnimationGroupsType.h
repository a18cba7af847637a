// The animation type of a body: which stored layout its groups follow.
#pragma once

#include <cstdint>

enum class AnimationGroupsType : std::int32_t {
    Monster = 0,
    SeaMonster = 1,
    Animal = 2,
    Human = 3,
    Equipment = 4,
    // Not given by mobtypes.txt: decided from the body number.
    Unknown = 5,
};
