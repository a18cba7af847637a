// One frame header of a packed animation entry, or a gap in its numbering.
#pragma once

#include <cstdint>

struct EOPFrameData {
    // Where the 16-byte header starts in the entry's data.
    std::int64_t DataStart = 0;
    // The frame's palette, counted from DataStart.
    std::uint32_t PixelDataOffset = 0;
    std::uint16_t FrameId = 0;
    std::uint16_t Group = 0;
    // False for the empty entries that fill gaps in the numbering.
    bool FromHeader = false;
};
