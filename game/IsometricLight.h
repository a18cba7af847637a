// IsometricLight: the world's light levels (0 light to 30 dark) as the server sets them.
//
// Only the levels and the two values of the overall ease so far; the ease
// itself and the light level the lighting reads come with the effects work.
#pragma once

#include <cstdint>

class IsometricLight {
public:
    std::int32_t Overall = 9;
    std::int32_t RealOverall = 9;
    std::int32_t Personal = 9;
    std::int32_t RealPersonal = 9;
    // Start and target of the eased overall level.
    float OverallEaseStart = 9.0f;
    float OverallEaseTarget = 9.0f;
    float Height = -0.75f;
};
