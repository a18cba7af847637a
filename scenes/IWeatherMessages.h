// IWeatherMessages: where the weather's messages to the player go.
#pragma once

#include <cstdint>
#include <string>

class World;

class IWeatherMessages {
public:
    virtual ~IWeatherMessages() = default;

    // A system message (no speaking object).
    virtual void Print(World& world, const std::u16string& text, uint16_t hue, uint8_t type, uint8_t font,
                       bool unicode) = 0;
};
