// VesmarSkyWorld: the sky's world inputs read from the world: its weather, eased light, the player's death.
#pragma once

#include "scenes/effects/IVesmarSkyWorld.h"

// The thunder is the world's weather's; a world without a weather is clear and silent.
class VesmarSkyWorld final : public IVesmarSkyWorld {
public:
    int32_t WeatherType(const World& world) const override;
    int32_t WeatherCount(const World& world) const override;
    float EasedOverallLevel(const World& world, uint32_t now) const override;
    // max(personal, 32 - eased overall) / 32.
    float IsometricLevel(const World& world, uint32_t now) const override;
    bool IsPlayerDead(const World& world) const override;
    void Thunder(World& world, float strength) override;
};
