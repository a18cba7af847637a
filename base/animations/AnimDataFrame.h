// One 68-byte record of animdata.mul: the frames of an animated item graphic.
#pragma once

#include <cstdint>

struct AnimDataFrame {
    // Frame k shows graphic g + FrameData[k].
    std::int8_t FrameData[64] = {};
    std::uint8_t Unknown = 0;
    std::uint8_t FrameCount = 0;
    std::uint8_t FrameInterval = 0;
    std::uint8_t StartInterval = 0;
};
static_assert(sizeof(AnimDataFrame) == 68);
