// VesmarVoiceAvailability: what the voice tab shows instead of its controls.
#pragma once

#include <cstdint>

enum class VoiceState : std::int32_t {
    Off = 0,
    Unavailable = 1,
    Requesting = 2,
    Joining = 3,
    Connected = 4,
    Retrying = 5,
    Muted = 6,
    ServerOff = 7,
    Waiting = 8,
    GaveUp = 9,
};

enum class VoiceBlock : std::int32_t { None = 0, ServerOff = 1, Unavailable = 2, GaveUp = 3 };

class VesmarVoiceAvailability {
public:
    static VoiceBlock Decide(bool available, VoiceState state, bool serverOff);
};
