// IWeatherSky: what the weather reads of the product sky.
#pragma once

#include <cstdint>
#include <span>

#include "platform/Vector2.h"
#include "scenes/effects/VesmarBoltSegment.h"

class IWeatherSky {
public:
    virtual ~IWeatherSky() = default;

    // Set only by the snapshot harness; the weather then uses its plain particles.
    virtual bool get_IsSwitchedOff() const = 0;
    // 0 off, 1 light, 2 full.
    virtual int32_t get_DetailLevel() const = 0;
    // 0 to 1; 0 without a squall.
    virtual float get_SquallStrength() const = 0;
    virtual bool get_IsClockFixed() const = 0;
    // The current lightning bolt for a view of the size: its segments (relative to the origin), their
    // brightness and the origin in view pixels; false when there is none.
    virtual bool Bolt(int32_t width, int32_t height, std::span<const VesmarBoltSegment>& segments,
                      float& brightness, Platform::Vector2& origin) = 0;
};
