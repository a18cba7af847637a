// VesmarLightEase: the eased light level.
#include "game/VesmarLightEase.h"

#include <cmath>

void VesmarLightEase::To(std::int32_t level, std::uint32_t now) {
    const float target = float(level);
    // A change larger than Jump is taken at once, with no easing.
    if (std::fabs(target - Target) > Jump) {
        From = Target = target;
        return;
    }
    if (target == Target)
        return;
    // Starts from the value shown now, read before Target and Since change, so a retarget midway
    // does not jump.
    From = Value(now);
    Target = target;
    Since = now;
}

float VesmarLightEase::Value(std::uint32_t now) const {
    const std::uint32_t elapsed = now - Since;
    if (elapsed < DurationMs && From != Target)
        return From + float(elapsed) / float(DurationMs) * (Target - From);
    return Target;
}
