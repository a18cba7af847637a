// MoveStep: one movement step of a mobile, received or requested but not yet shown.
#pragma once

#include <cstdint>

struct MoveStep {
    std::int32_t X = 0;
    std::int32_t Y = 0;
    std::int8_t Z = 0;
    std::uint8_t Direction = 0;
    bool Run = false;
};
