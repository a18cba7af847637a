// IWeatherAudio: the sound effects the weather plays around the player.
#pragma once

#include <cstdint>

class World;

class IWeatherAudio {
public:
    virtual ~IWeatherAudio() = default;

    // A sound at the map tile (x, y), attenuated by its distance from the player.
    virtual void PlaySoundWithDistance(World& world, int32_t sound, int32_t x, int32_t y) = 0;
};
