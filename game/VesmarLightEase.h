// VesmarLightEase: a light level that moves to a new value over 250 ms instead of jumping.
#pragma once

#include <cstdint>

class VesmarLightEase {
public:
    static constexpr std::uint32_t DurationMs = 250;
    // A change of more than this many levels applies at once.
    static constexpr float Jump = 6.0f;

    VesmarLightEase() = default;
    // Resting at `level`.
    explicit VesmarLightEase(float level) : From(level), Target(level) {}

    // A new target at `now` (frame-clock milliseconds); an ease in progress goes on from where it is.
    void To(std::int32_t level, std::uint32_t now);
    // The eased level at `now`; times compare by unsigned difference, so the clock may wrap.
    float Value(std::uint32_t now) const;

    float From = 9.0f;
    float Target = 9.0f;
    std::uint32_t Since = 0;
};
