// One visible character of an HTML text after parsing, with its style.
#pragma once

#include "base/fonts/FontStyle.h"
#include "base/fonts/TEXT_ALIGN_TYPE.h"

#include <cstdint>

struct HTMLChar {
    char16_t Char = 0;
    std::uint8_t Font = 0;
    TEXT_ALIGN_TYPE Align = TEXT_ALIGN_TYPE::Left;
    FontStyle Flags = FontStyle::None;
    // BBGGRRAA.
    std::uint32_t Color = 0;
    std::uint16_t Link = 0;
};
