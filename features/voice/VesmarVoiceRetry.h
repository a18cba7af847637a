// VesmarVoiceRetry: the wait before the next token request after a failure.
#pragma once

#include <cstdint>

class VesmarVoiceRetry {
public:
    // 2 s doubling per attempt up to 30 s, up to a quarter shorter by the jitter (0..1).
    static std::int32_t DelayMs(std::int32_t attempt, double jitter);
};
