// VesmarShadowMath: the lean and strength of object shadows from the sun, and how far one may reach.
#pragma once

#include <cstdint>
#include <functional>

#include "platform/Vector2.h"

class VesmarShadowMath {
public:
    // Average land height of a tile; the smallest int when its block is not loaded.
    using GroundAt = std::function<int32_t(int32_t x, int32_t y)>;

    static constexpr Platform::Vector2 DefaultLean{0.5f, -0.5f};

    // sunHeight in degrees (NaN without a sun), minuteOfDay negative while the clock is not set.
    static void Shadow(bool underground, Platform::Vector2& lean, float& strength, float sunHeight,
                       double minuteOfDay, float clouds);
    static float Angle(double minute);
    static float NightAngle(double minute);
    static float Length(float sunHeight);
    static float Smooth(float a, float b, float x);
    // The share (0.2..1) of the full shadow length that may be drawn before a step in the ground cuts it.
    static float Reach(float height, int32_t tileX, int32_t tileY, const GroundAt& groundAt,
                       Platform::Vector2 lean);
};
