// SwimState: how far a mobile has sunk into water and how it moves there, kept in the mobile.
#pragma once

#include <cstdint>

// Written and read only by the water drawing.
struct SwimState {
    // Pixels.
    float sink = 0;
    // Eased moving flag, 0..1.
    float motion = 0;
    bool inWater = false;
    // Shore distance at the mobile's tile in tiles.
    float shore = 0;
    // Draw depth of the water surface under the mobile.
    float depth = 0;
    std::int32_t lastX = 0;
    std::int32_t lastY = 0;
    std::uint32_t nextTest = 0;
    // 0 = never.
    std::uint32_t lastTime = 0;
};
