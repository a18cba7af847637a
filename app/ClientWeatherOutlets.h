// ClientWeatherOutlets: the weather's sounds through the world's audio and its messages into the world's
// journal.
#pragma once

#include "scenes/IWeatherAudio.h"
#include "scenes/IWeatherMessages.h"

// Holds nothing: each call reaches the world it is given.
class ClientWeatherOutlets final : public IWeatherAudio, public IWeatherMessages {
public:
    // The running controller's audio manager, by the world's services.
    void PlaySoundWithDistance(World& world, int32_t sound, int32_t x, int32_t y) override;
    // The world's messages: the journal and the system text.
    void Print(World& world, const std::u16string& text, uint16_t hue, uint8_t type, uint8_t font,
               bool unicode) override;
};
