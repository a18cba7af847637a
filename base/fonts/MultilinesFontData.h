// One laid-out character: its colour (BBGGRRAA), style, font, code unit and link number.
#pragma once

#include "base/fonts/FontStyle.h"

#include <cstdint>

struct MultilinesFontData {
    // 0xFFFFFFFF means not set.
    std::uint32_t Color = 0xFFFFFFFFu;
    FontStyle Flags = FontStyle::None;
    std::uint8_t Font = 0;
    char16_t Char = 0;
    // 0 = none.
    std::uint16_t Link = 0;
};
