// The decoded pixels of one land tile or static.
#pragma once

#include <cstdint>
#include <vector>

struct ArtInfo {
    // Width × Height colours row by row: red in the lowest byte, alpha in the highest.
    std::vector<std::uint32_t> Pixels;
    std::int16_t Width = 0;
    std::int16_t Height = 0;

    bool IsEmpty() const { return Pixels.empty(); }
};
