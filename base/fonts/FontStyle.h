// The style flags passed with every text drawn in the game's fonts.
#pragma once

#include "core/EnumFlags.h"

#include <cstdint>

enum class FontStyle : std::uint16_t {
    None = 0x0000,
    Bold = 0x0001,
    Italic = 0x0002,
    // A left-aligned line that begins after a wrap is indented 14 pixels.
    Indentation = 0x0004,
    Outline = 0x0008,
    Underline = 0x0010,
    // One line only; the character that overflows stays on it.
    CutAtWidth = 0x0020,
    // One line only, cut to the width and followed by "...".
    CutWithDots = 0x0040,
    Quote = 0x0080,
    TallLines = 0x0100,
    // Cut into width-wide pieces until a given height is filled.
    FillHeight = 0x0200,
};

template <>
struct EnableFlags<FontStyle> : std::true_type {};
