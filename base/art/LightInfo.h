// The decoded grey picture of one light.
#pragma once

#include <cstdint>
#include <vector>

struct LightInfo {
    // Width × Height colours row by row: red in the lowest byte, alpha in the highest.
    std::vector<std::uint32_t> Pixels;
    std::int32_t Width = 0;
    std::int32_t Height = 0;
};
