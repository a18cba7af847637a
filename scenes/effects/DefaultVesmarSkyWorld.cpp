// DefaultVesmarSkyWorld: the sky's world inputs from what the world holds today: no weather, the eased light.
#include "scenes/effects/DefaultVesmarSkyWorld.h"

#include <algorithm>

#include "game/World.h"

int32_t DefaultVesmarSkyWorld::WeatherType(const World& /*world*/) const {
    return NoWeather;
}

int32_t DefaultVesmarSkyWorld::WeatherCount(const World& /*world*/) const {
    return 0;
}

float DefaultVesmarSkyWorld::EasedOverallLevel(const World& world, uint32_t now) const {
    return world.IsometricLight.OverallEase.Value(now);
}

float DefaultVesmarSkyWorld::IsometricLevel(const World& world, uint32_t now) const {
    const float eased = EasedOverallLevel(world, now);
    return std::max(static_cast<float>(world.IsometricLight.Personal), 32.0f - eased) * 0.03125f;
}

bool DefaultVesmarSkyWorld::IsPlayerDead(const World& /*world*/) const {
    return false;
}

void DefaultVesmarSkyWorld::Thunder(World& /*world*/, float /*strength*/) {}
