// TargetFlags: the kind of a target pick (and of a spell's target); Cancel closes an open pick.
#pragma once

#include <cstdint>

enum class TargetFlags : std::uint8_t {
    Neutral = 0,
    Harmful = 1,
    Beneficial = 2,
    Cancel = 3,
};
