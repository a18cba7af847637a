// One glyph rendered into 32-bit pixels for the glyph atlas.
#pragma once

#include <cstdint>
#include <vector>

struct SingleGlyphInfo {
    std::vector<std::uint32_t> Pixels;
    std::int32_t Width = 0;
    std::int32_t Height = 0;
    std::int32_t OffsetX = 0;
    std::int32_t OffsetY = 0;
    std::int32_t Advance = 0;
};
