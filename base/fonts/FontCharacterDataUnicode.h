// One glyph of a Unicode font: offsets, size and its 1-bit rows.
#pragma once

#include <cstdint>
#include <vector>

struct FontCharacterDataUnicode {
    std::int8_t OffsetX = 0;
    std::int8_t OffsetY = 0;
    std::int8_t Width = 0;
    std::int8_t Height = 0;
    // Height rows of (Width - 1) / 8 + 1 bytes, leftmost pixel in bit 7;
    // empty when the font has no glyph or its width or height is below 1.
    std::vector<std::uint8_t> Data;

    bool HasData() const { return !Data.empty(); }
    std::int32_t Stride() const { return (Width - 1) / 8 + 1; }
    bool Ink(std::int32_t column, std::int32_t row) const {
        return (Data[static_cast<std::size_t>(row * Stride() + column / 8)] & (0x80 >> (column % 8))) != 0;
    }
};
