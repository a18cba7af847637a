// YOffsets: how far the four corners of a stretched land tile are raised, in pixels (height x 4).
#pragma once

#include <cstdint>

struct YOffsets {
    std::int32_t Top = 0;
    std::int32_t Right = 0;
    std::int32_t Left = 0;
    std::int32_t Bottom = 0;

    bool operator==(const YOffsets&) const = default;
};
