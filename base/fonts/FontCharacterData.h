// One glyph of an ASCII font: its size and 15-bit pixels (0 is transparent).
#pragma once

#include <cstdint>
#include <vector>

struct FontCharacterData {
    std::uint8_t Width = 0;
    std::uint8_t Height = 0;
    // Width x Height, row by row; empty for a glyph that was never read.
    std::vector<std::uint16_t> Data;
};
