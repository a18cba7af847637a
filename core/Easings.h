// The easing curves of the camera's peek movement.
#pragma once

#include <cmath>

class Easings {
public:
    // x normally runs from 0 to 1.
    static float OutQuad(float x) { return 1.0f - (1.0f - x) * (1.0f - x); }
    static float OutQuart(float x) { return 1.0f - std::pow(1.0f - x, 4.0f); }
};
