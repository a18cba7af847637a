// A text rendered into 32-bit pixels (red in the lowest byte, alpha in the highest; 0 is transparent).
#pragma once

#include "base/fonts/WebLinkRect.h"

#include <cstdint>
#include <vector>

struct FontInfo {
    // Width x Height, row by row.
    std::vector<std::uint32_t> Pixels;
    std::vector<WebLinkRect> Links;
    std::int32_t Width = 0;
    std::int32_t Height = 0;
    std::int32_t LineCount = 0;
    // In the pixel format; 0 when the text has no background.
    std::uint32_t BackgroundColor = 0;

    bool IsEmpty() const { return Pixels.empty(); }
    // The pixel at (x, y); 0 outside the buffer.
    std::uint32_t At(std::int32_t x, std::int32_t y) const {
        if (x < 0 || y < 0 || x >= Width || y >= Height)
            return 0;
        return Pixels[static_cast<std::size_t>(y) * static_cast<std::size_t>(Width) +
                      static_cast<std::size_t>(x)];
    }
};
