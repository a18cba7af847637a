// VesmarVoiceRules: how loud, from which side and how muffled one speaker sounds to the listener.
#pragma once

#include <cstdint>

class VesmarVoiceRules {
public:
    // A person's own mute and volume (0..100), for the run only.
    struct Person {
        bool Muted = false;
        std::int32_t Volume = 100;
        friend bool operator==(const Person&, const Person&) = default;
    };
    struct Listener {
        std::int32_t X = 0, Y = 0;
        bool Dead = false;
        bool HearsDead = false;
        std::uint32_t House = 0; // 0 outside
    };
    struct Speaker {
        std::int32_t X = 0, Y = 0;
        bool Dead = false;
        bool PartyMember = false;
        std::uint32_t House = 0;
    };
    struct Result {
        bool Audible = false;
        float Gain = 0;
        float Pan = 0;
        bool Muffled = false;
        friend bool operator==(const Result&, const Result&) = default;
    };

    // Tiles: max(|dx|, |dy|).
    static std::int32_t Distance(std::int32_t dx, std::int32_t dy);
    // 1 up to 3 tiles, falling to 0 at 18.
    static float DistanceGain(std::int32_t distance);
    // The screen's horizontal offset: (dx - dy) / 10 within -1..1.
    static float Pan(std::int32_t dx, std::int32_t dy);
    static Result Compute(const Listener& listener, const Speaker& speaker, const Person& person);
};
