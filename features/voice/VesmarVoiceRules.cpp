// VesmarVoiceRules: distance, direction, party, death and houses.
#include "features/voice/VesmarVoiceRules.h"

#include <algorithm>
#include <cstdlib>

// Decides whether one speaker is heard and with what gain, pan and muffling. Compute applies the
// personal mute first, then death, distance and house, and last the personal volume; an early exit
// returns the default Result, which is inaudible.
std::int32_t VesmarVoiceRules::Distance(std::int32_t dx, std::int32_t dy) {
    return std::max(std::abs(dx), std::abs(dy));
}

float VesmarVoiceRules::DistanceGain(std::int32_t distance) {
    if (distance <= 3)
        return 1.0f;
    if (distance >= 18)
        return 0.0f;
    // The linear fall is squared: at 8 tiles f is 1 - 5/15 = 0.67 and the gain about 0.44.
    const float f = 1.0f - float(distance - 3) / 15.0f;
    return f * f;
}

float VesmarVoiceRules::Pan(std::int32_t dx, std::int32_t dy) {
    // The subtraction runs in 64 bits so that large offsets cannot overflow it.
    return std::clamp(float(std::int64_t(dx) - dy) / 10.0f, -1.0f, 1.0f);
}

VesmarVoiceRules::Result VesmarVoiceRules::Compute(const Listener& listener, const Speaker& speaker,
                                                   const Person& person) {
    if (person.Muted)
        return {};
    const float volume = float(std::clamp(person.Volume, 0, 100)) / 100.0f;
    float gain = 1.0f, pan = 0.0f;
    bool muffled = false;
    // Party members skip this whole block, so they sound centred, unmuffled and at full gain at
    // any distance, dead or alive.
    if (!speaker.PartyMember) {
        if (speaker.Dead && !listener.Dead && !listener.HearsDead)
            return {};
        const std::int32_t dx = speaker.X - listener.X;
        const std::int32_t dy = speaker.Y - listener.Y;
        gain = DistanceGain(Distance(dx, dy));
        if (gain <= 0)
            return {};
        pan = Pan(dx, dy);
        muffled = speaker.House != listener.House;
    }
    gain *= volume;
    // A volume of 0 ends here, so an audible result has a gain above 0.
    if (gain <= 0)
        return {};
    return {true, gain, pan, muffled};
}
