// IVesmarSkyWorld: what the sky reads from the world beyond the player and the map, and its thunder.
#pragma once

#include <cstdint>

class World;

// The weather state, the eased world light and the player's death are read through this until the
// world carries them itself.
class IVesmarSkyWorld {
public:
    virtual ~IVesmarSkyWorld() = default;

    // The product weather: 0 rain, 1 fierce storm, 2 snow, 3 storm brewing, other values clear.
    virtual int32_t WeatherType(const World& world) const = 0;
    // The weather's intensity, 0..70.
    virtual int32_t WeatherCount(const World& world) const = 0;
    // The overall light level eased at a frame-clock time (0 brightest, 32 and above darkest).
    virtual float EasedOverallLevel(const World& world, uint32_t now) const = 0;
    // The world's light level as 0..1, used while the profile keeps its own light level.
    virtual float IsometricLevel(const World& world, uint32_t now) const = 0;
    virtual bool IsPlayerDead(const World& world) const = 0;
    // Plays a thunder of the flash's strength around the player.
    virtual void Thunder(World& world, float strength) = 0;
};
