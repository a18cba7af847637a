// VesmarLightView: what the dry-area and wall-shading passes read of the game scene's current frame.
#pragma once

#include <cstdint>

class World;

struct VesmarLightView {
    World* world = nullptr;
    std::int32_t MaxZ = 127;
    std::int32_t MaxGroundZ = 127;
    bool NoDrawRoofs = false;
    // The visited tile window, both ends included.
    std::int32_t TileMinX = 0;
    std::int32_t TileMinY = 0;
    std::int32_t TileMaxX = 0;
    std::int32_t TileMaxY = 0;
    std::int32_t ViewOffsetX = 0;
    std::int32_t ViewOffsetY = 0;
    float CullMinX = 0;
    float CullMinY = 0;
    float CullMaxX = 0;
    float CullMaxY = 0;
    // Frame clock, ms.
    std::uint32_t Now = 0;
};
