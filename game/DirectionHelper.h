// Directions from positions and from the held arrow keys.
#pragma once

#include "game/Direction.h"

#include <cstdint>

class DirectionHelper {
public:
    // From point 1 toward point 2 by the angle on the isometric screen.
    static Direction GetDirectionAB(std::int32_t x1, std::int32_t y1, std::int32_t x2, std::int32_t y2);
    // The tile step from (x1, y1) to (x2, y2) by the signs of the
    // differences; None when both points are the same.
    static Direction CalculateDirection(std::int32_t x1, std::int32_t y1, std::int32_t x2, std::int32_t y2);
    // None when no arrow is held.
    static Direction DirectionFromKeyboardArrows(bool up, bool down, bool left, bool right);
};
