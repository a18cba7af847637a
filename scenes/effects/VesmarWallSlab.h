// VesmarWallSlab: a thin box along a run of tile edges that blocks light, in tile units.
#pragma once

#include <cstdint>

struct VesmarWallSlab {
    // 1: along the tiles' south edges, running in x; 2: along the east edges, running in y.
    uint8_t kind = 0;
    float minX = 0;
    float minY = 0;
    float maxX = 0;
    float maxY = 0;

    constexpr bool operator==(const VesmarWallSlab&) const = default;
};
