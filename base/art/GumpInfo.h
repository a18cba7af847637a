// The decoded pixels of one gump image.
#pragma once

#include <cstdint>
#include <vector>

struct GumpInfo {
    // Width × Height colours row by row: red in the lowest byte, alpha in the highest.
    std::vector<std::uint32_t> Pixels;
    std::int32_t Width = 0;
    std::int32_t Height = 0;

    bool IsEmpty() const { return Pixels.empty(); }
};
