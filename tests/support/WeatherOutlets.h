// WeatherOutlets: a recording sound and message outlet for a weather under test.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "scenes/IWeatherAudio.h"
#include "scenes/IWeatherMessages.h"

namespace TestSupport {

class RecordingWeatherAudio : public IWeatherAudio {
public:
    struct Played {
        int32_t sound;
        int32_t x;
        int32_t y;
    };
    std::vector<Played> played;

    void PlaySoundWithDistance(World&, int32_t sound, int32_t x, int32_t y) override {
        played.push_back({sound, x, y});
    }
    // "T" for a thunder clap, "W" for a gust of wind, "?" for anything else, in order.
    std::string Kinds() const {
        std::string kinds;
        for (const Played& p : played) {
            kinds += p.sound == 40 || p.sound == 518 ? 'T' : p.sound >= 20 && p.sound <= 22 ? 'W' : '?';
        }
        return kinds;
    }
};

class RecordingWeatherMessages : public IWeatherMessages {
public:
    struct Printed {
        std::u16string text;
        uint16_t hue;
        uint8_t type;
        uint8_t font;
        bool unicode;
    };
    std::vector<Printed> printed;

    void Print(World&, const std::u16string& text, uint16_t hue, uint8_t type, uint8_t font,
               bool unicode) override {
        printed.push_back({text, hue, type, font, unicode});
    }
    std::vector<std::u16string> Texts() const {
        std::vector<std::u16string> texts;
        for (const Printed& p : printed) {
            texts.push_back(p.text);
        }
        return texts;
    }
};

} // namespace TestSupport
