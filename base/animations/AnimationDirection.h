// One stored frame block of a body (one group and direction, or one packed group).
#pragma once

#include <cstdint>

struct AnimationDirection {
    std::uint32_t Position = 0;
    std::uint32_t Size = 0;
    // MUL: the index record's third value; packed: the decompressed length.
    std::uint32_t Extra = 0;
    // 0 for MUL blocks, else the packed entry's method.
    std::uint16_t Compression = 0;
    bool FromVerdata = false;

    friend bool operator==(const AnimationDirection&, const AnimationDirection&) = default;
};
