// PathNode: one node of the path search.
#pragma once

#include <cstdint>

struct PathNode {
    std::int32_t X = 0;
    std::int32_t Y = 0;
    std::int32_t Z = 0;
    // From the parent.
    std::uint8_t Direction = 0;
    std::int32_t F = 0;
    std::int32_t G = 0;
    std::int32_t H = 0;
    bool Closed = false;
    // Index of the parent among the search's nodes; -1 for the start.
    std::int32_t Parent = -1;
};
