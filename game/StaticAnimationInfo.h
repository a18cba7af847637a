// StaticAnimationInfo: the frame state of one animated static graphic.
#pragma once

#include <cstdint>

struct StaticAnimationInfo {
    // Frame-clock time of the next frame step.
    std::uint32_t Time = 0;
    std::uint16_t Index = 0;
    std::uint8_t Frame = 0;
    // Fire, poison, paralysis and energy fields, which the profile may show as one still tile.
    bool IsField = false;
};
