// WaterRecord: what the water drawing measured about the tile of a land tile or static, kept in the object.
#pragma once

#include <array>
#include <cstdint>

// Written and read only by the water drawing; a fresh record is due at once.
struct WaterRecord {
    bool isWater = false;
    // Statics: the tile has a water surface, this object or another.
    bool hasWater = false;
    // Sloped dry land under water, or a sunk shallow static.
    bool isBank = false;
    bool bankWet = false;
    // The Z of the water surface over a bank.
    std::int8_t level = 0;
    // At the corners (x, y), (x+1, y), (x, y+1), (x+1, y+1).
    std::array<std::int8_t, 4> cornerDepths{};
    std::uint8_t darkBed = 0;
    float depthBias = 0;
    float shorePack = 0;
    float tilePack = 0;
    float origin = 0;
    // Frame-clock time of the next measurement.
    std::uint32_t due = 0;
};
