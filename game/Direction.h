// The eight facings of the game, 0 to 7 clockwise from north (up and right on screen).
#pragma once

#include <cstdint>

enum class Direction : std::uint8_t {
    North = 0, // Y - 1
    Right = 1, // X + 1, Y - 1
    East = 2,  // X + 1
    Down = 3,  // X + 1, Y + 1
    South = 4, // Y + 1
    Left = 5,  // X - 1, Y + 1
    West = 6,  // X - 1
    Up = 7,    // X - 1, Y - 1
    // Higher bits carry other meanings; the facing is the low three.
    Mask = 7,
    None = 0xED,
};
