// The Latin-1 accent fallback of the ASCII fonts: accented letters drawn with their base letter.
#pragma once

#include "base/fonts/FontCharacterData.h"

#include <array>
#include <cstdint>
#include <vector>

class AsciiFontFallback {
public:
    // The base letter of code points 192 to 255, or 0 where the font's own glyph stays.
    static const std::array<char16_t, 64>& Table();

    // For every font, the glyph of each code point with a base letter becomes a
    // copy of that letter's glyph. `glyphs` holds fontCount x 224 records
    // starting at code point firstChar.
    static void Apply(std::vector<FontCharacterData>& glyphs, std::int32_t fontCount, std::int32_t firstChar);
};
