// The font files of the font targets: fonts.mul as given, unifont.mul built around the given glyph bytes.
#pragma once

#include "support/FuzzFolder.h"

#include <cstdint>
#include <vector>

namespace Fuzz {

// unifont.mul's 65,536-entry offset table is 256 KB: too large for a seed.
// The table is made here: printable characters point into the glyph bytes
// that follow it (64 glyph headers 4 bytes apart), control characters have none.
inline void WriteFontFiles(const FuzzFolder& folder, const std::vector<std::uint8_t>& asciiFonts,
                           const std::vector<std::uint8_t>& unicodeGlyphs) {
    constexpr std::uint32_t tableSize = 65536 * 4;
    std::vector<std::uint8_t> unifont(tableSize, 0);
    for (std::uint32_t c = 0x20; c < 65536; ++c) {
        const std::uint32_t offset = tableSize + (c & 63) * 4;
        for (int b = 0; b < 4; ++b)
            unifont[c * 4 + b] = static_cast<std::uint8_t>(offset >> (8 * b));
    }
    unifont.insert(unifont.end(), unicodeGlyphs.begin(), unicodeGlyphs.end());
    folder.Write("fonts.mul", asciiFonts);
    folder.Write("unifont.mul", unifont);
    folder.Write("unifont1.mul", unifont);
}

} // namespace Fuzz
