// DefaultVesmarSkyWorld: the sky's world inputs from what the world holds today: no weather, the eased light.
#pragma once

#include "scenes/effects/IVesmarSkyWorld.h"

// Clear weather (type 255, count 0), the overall level at its ease target, a living player and
// silent thunder.
class DefaultVesmarSkyWorld : public IVesmarSkyWorld {
public:
    static constexpr int32_t NoWeather = 255;

    int32_t WeatherType(const World& world) const override;
    int32_t WeatherCount(const World& world) const override;
    float EasedOverallLevel(const World& world, uint32_t now) const override;
    // max(personal, 32 - eased overall) / 32.
    float IsometricLevel(const World& world, uint32_t now) const override;
    bool IsPlayerDead(const World& world) const override;
    void Thunder(World& world, float strength) override;
};
