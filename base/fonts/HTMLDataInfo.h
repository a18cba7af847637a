// One record of the HTML style stack.
#pragma once

#include "base/fonts/FontStyle.h"
#include "base/fonts/HTML_TAG_TYPE.h"
#include "base/fonts/TEXT_ALIGN_TYPE.h"

#include <cstdint>

struct HTMLDataInfo {
    HTML_TAG_TYPE Tag = HTML_TAG_TYPE::None;
    TEXT_ALIGN_TYPE Align = TEXT_ALIGN_TYPE::Left;
    FontStyle Flags = FontStyle::None;
    // 0xFF = inherit.
    std::uint8_t Font = 0xFF;
    // BBGGRRAA; 0 = none.
    std::uint32_t Color = 0;
    std::uint16_t Link = 0;
};
