// VesmarSkyWorld: the sky's world inputs read from the world: its weather, eased light, the player's death.
#include "scenes/effects/VesmarSkyWorld.h"

#include <algorithm>

#include "game/PlayerMobile.h"
#include "game/World.h"
#include "scenes/Weather.h"

// Without a weather object the type is NoKind and the count below is 0, so callers need no null
// check.
int32_t VesmarSkyWorld::WeatherType(const World& world) const {
    return world.Weather ? world.Weather->LivingKind : Weather::NoKind;
}

int32_t VesmarSkyWorld::WeatherCount(const World& world) const {
    return world.Weather ? world.Weather->LivingCount : 0;
}

float VesmarSkyWorld::EasedOverallLevel(const World& world, uint32_t now) const {
    return world.IsometricLight.OverallEase.Value(now);
}

// A higher overall level means less light, and the personal light sets the floor. Personal 10 with
// an eased overall of 8 gives max(10, 24) / 32 = 0.75; at an overall of 30 the personal light wins
// with 0.3125.
float VesmarSkyWorld::IsometricLevel(const World& world, uint32_t now) const {
    const float eased = EasedOverallLevel(world, now);
    return std::max(static_cast<float>(world.IsometricLight.Personal), 32.0f - eased) * 0.03125f;
}

bool VesmarSkyWorld::IsPlayerDead(const World& world) const {
    return world.Player && world.Player->get_IsDead();
}

void VesmarSkyWorld::Thunder(World& world, float strength) {
    if (world.Weather)
        world.Weather->Thunder(strength);
}
