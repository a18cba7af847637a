// VesmarShadowMath: the lean and strength of object shadows from the sun, and how far one may reach.
#include "scenes/effects/VesmarShadowMath.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <numbers>

#include "core/SaturatingConvert.h"

using Platform::Vector2;

// Computes how far and which way object shadows lean, how dark they are, and how much of one fits
// on uneven ground. Shadow mixes a night pose with a day pose: Smooth turns the sun's height into
// the mixing share, Angle and NightAngle supply the directions and Length the daytime length.
// Reach stands apart from that chain: it takes a lean from its caller and probes the land along it
// through groundAt. No state is kept between calls.
void VesmarShadowMath::Shadow(bool underground, Vector2& lean, float& strength, float sunHeight,
                              double minuteOfDay, float clouds) {
    if (underground || std::isnan(sunHeight) || minuteOfDay < 0) {
        lean = DefaultLean;
        strength = underground ? 0.26f : 0.4f;
        return;
    }
    clouds = std::clamp(clouds, 0.0f, 1.0f);
    // The share of day is 0 up to -5 degrees, 0.5 at 1 degree and 1 from 7 degrees up.
    const float day = Smooth(-5.0f, 7.0f, sunHeight);
    const float high = Smooth(7.0f, 30.0f, sunHeight);

    // By night the shadow takes the slowly swinging night angle; by day it follows the sun.
    const float night = NightAngle(minuteOfDay);
    const float angle = ((Angle(minuteOfDay) - night) * day + night) * (3.1415927f / 180.0f);
    // 0.70710677 is the length of DefaultLean, so the night length matches the fallback's.
    const float length = (Length(sunHeight) - 0.70710677f) * day + 0.70710677f;
    lean = {std::sin(angle) * length, -std::cos(angle) * length};

    const float base = (1.0f - clouds * 0.5f) * 0.1f;
    // Under a clear sky this gives 0.1 by night, about 0.26 with the sun at 7 degrees and 0.42
    // from 30 degrees up.
    strength = ((high * 0.38f + 0.62f) * ((1.0f - clouds * 0.7f) * 0.42f) - base) * day + base;
}

float VesmarShadowMath::Angle(double minute) {
    const float a = static_cast<float>((minute - 720.0) * 0.25) * 0.75f;
    return std::clamp(a, -58.0f, 58.0f);
}

float VesmarShadowMath::NightAngle(double minute) {
    const float a = static_cast<float>((minute - 720.0) * 0.25) * 0.75f;
    const float sign = a > 0 ? 1.0f : (a < 0 ? -1.0f : 0.0f);
    // Falls from 58 degrees, where Angle stops, to 0 at midnight, so the sign change there causes
    // no jump.
    return std::clamp(sign * 58.0f * (135.0f - std::fabs(a)) / 77.0f, -58.0f, 58.0f);
}

float VesmarShadowMath::Length(float sunHeight) {
    // The lower bound keeps the tangent away from zero and from negative heights.
    const double h = std::clamp(sunHeight, 1.0f, 89.0f);
    const float length = static_cast<float>(0.8 / std::tan(h * std::numbers::pi / 180.0));
    return std::clamp(length, 0.5f, 1.45f);
}

float VesmarShadowMath::Smooth(float a, float b, float x) {
    const float s = std::clamp((x - a) / (b - a), 0.0f, 1.0f);
    return s * s * (3.0f - 2.0f * s);
}

float VesmarShadowMath::Reach(float height, int32_t tileX, int32_t tileY, const GroundAt& groundAt,
                              Vector2 lean) {
    constexpr int32_t noValue = INT32_MIN;
    // The far end of the shadow, in tiles from the object's tile.
    const float dx = height * (lean.x + lean.y) / 44.0f;
    // Inverts the isometric projection: height 88 with DefaultLean ends at dx 0, dy -2.
    const float dy = height * (lean.y - lean.x) / 44.0f;
    const float span = std::max(std::fabs(dx), std::fabs(dy));
    const int32_t g0 = groundAt(tileX, tileY);
    if (span < 0.5f || g0 == noValue) {
        return 1.0f;
    }
    const int32_t steps = SaturatingConvert::ToInt32(std::ceil(span * 2.0f));
    int64_t previousHeight = g0;
    int64_t previousX = tileX;
    int64_t previousY = tileY;
    for (int32_t i = 1; i <= steps; ++i) {
        const float share = static_cast<float>(i) / static_cast<float>(steps);
        const int64_t x = tileX + static_cast<int64_t>(SaturatingConvert::RoundToInt32(share * dx));
        const int64_t y = tileY + static_cast<int64_t>(SaturatingConvert::RoundToInt32(share * dy));
        if (x == previousX && y == previousY) {
            continue;
        }
        if (x < INT32_MIN || x > INT32_MAX || y < INT32_MIN || y > INT32_MAX) {
            return 1.0f;
        }
        const int32_t g = groundAt(static_cast<int32_t>(x), static_cast<int32_t>(y));
        if (g == noValue) {
            return 1.0f;
        }
        // The second limit catches a slope whose single steps all stay within 7.
        if (std::llabs(g - previousHeight) > 7 || std::llabs(static_cast<int64_t>(g) - g0) > 15) {
            return std::max(0.2f, static_cast<float>(i - 1) / static_cast<float>(steps));
        }
        previousHeight = g;
        previousX = x;
        previousY = y;
    }
    return 1.0f;
}
