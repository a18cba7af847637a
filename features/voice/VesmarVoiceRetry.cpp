// VesmarVoiceRetry: the bounded back-off of voice chat.
#include "features/voice/VesmarVoiceRetry.h"

#include <algorithm>
#include <cmath>
#include <limits>

// Computes a capped, doubling wait that jitter can shorten: without jitter, attempts 1, 2 and 4
// give 2000, 4000 and 16000 ms, and from attempt 5 on it stays at 30000.
std::int32_t VesmarVoiceRetry::DelayMs(std::int32_t attempt, double jitter) {
    // Attempts of 0 or below count as the first, and the upper bound keeps the 64-bit shift from
    // overflowing.
    const std::int32_t shift = std::clamp(attempt - 1, 0, 20);
    const std::int64_t base = std::int64_t(2000) << shift;
    const double capped = double(std::min<std::int64_t>(base, 30000));
    // std::clamp lets NaN through, and converting a NaN delay to an integer would be undefined.
    if (std::isnan(jitter))
        jitter = 0;
    const double delay = std::nearbyint(capped * (1.0 - 0.25 * std::clamp(jitter, 0.0, 1.0)));
    if (delay >= double(std::numeric_limits<std::int32_t>::max()))
        return std::numeric_limits<std::int32_t>::max();
    return std::int32_t(delay);
}
