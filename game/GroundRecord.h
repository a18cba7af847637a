// GroundRecord: a land tile's cached ground-detail thresholds and when they are looked at again.
#pragma once

#include <cstdint>

// Thresholds are in 1/250 steps, packed per corner: byte 0 the tile (x, y), byte 1 (x + 1, y),
// byte 2 (x, y + 1), byte 3 (x + 1, y + 1).
struct GroundRecord {
    // Frame-clock time of the next look; 0 looks at once.
    std::uint32_t nextLook = 0;
    // No cover over the tile and not water.
    bool open = false;
    // Bit k: corner k may hold a puddle.
    std::uint8_t puddleMask = 0;
    std::uint8_t hashByte = 0;
    std::uint8_t dampMin = 0;
    // 255 without a puddle.
    std::uint8_t puddleMin = 255;
    std::uint8_t snowMin = 0;
    std::uint32_t damp = 0;
    std::uint32_t puddle = 0;
    std::uint32_t snow = 0;
};
