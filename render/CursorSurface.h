// CursorSurface: the pixels of a colour cursor image, ready for the platform to make a system cursor of.
#pragma once

#include <cstdint>
#include <vector>

struct CursorSurface {
    std::int32_t width = 0;
    std::int32_t height = 0;
    // Width x Height packed colours (32-bit ABGR: red in the lowest byte), row by row.
    std::vector<std::uint32_t> pixels;
};
