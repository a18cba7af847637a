// IWeatherSky: what the weather reads of the product sky; the defaults stand for a sky at full detail
// with no squall and no bolt.
#pragma once

#include <cstdint>
#include <span>

#include "platform/Vector2.h"
#include "scenes/effects/VesmarBoltSegment.h"

class IWeatherSky {
public:
    virtual ~IWeatherSky() = default;

    // Set only by the snapshot harness; the weather then uses its plain particles.
    virtual bool get_IsSwitchedOff() const { return false; }
    // 0 off, 1 light, 2 full.
    virtual int32_t get_DetailLevel() const { return 2; }
    // 0 to 1, negative when there is no squall.
    virtual float get_SquallStrength() const { return -1.0f; }
    virtual bool get_IsClockFixed() const { return false; }
    // The current lightning bolt for a view of the size: its segments (relative to the origin), their
    // brightness and the origin in view pixels; false when there is none.
    virtual bool Bolt(int32_t /*width*/, int32_t /*height*/, std::span<const VesmarBoltSegment>& /*segments*/,
                      float& /*brightness*/, Platform::Vector2& /*origin*/) {
        return false;
    }
};
