// StandingAction: the action a body stands still with, by its animation type.
#pragma once

#include <cstdint>

#include "base/animations/AnimationGroupsType.h"

// Animals 2, people and equipment 4, every other type 1.
constexpr std::uint8_t StandingAction(AnimationGroupsType type) {
    switch (type) {
    case AnimationGroupsType::Animal:
        return 2;
    case AnimationGroupsType::Human:
    case AnimationGroupsType::Equipment:
        return 4;
    default:
        return 1;
    }
}
