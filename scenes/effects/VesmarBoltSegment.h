// VesmarBoltSegment: one straight piece of a lightning bolt, in pixels.
#pragma once

struct VesmarBoltSegment {
    float x0 = 0;
    float y0 = 0;
    float x1 = 0;
    float y1 = 0;
    // 1 for the main channel, less for branches.
    float brightness = 0;
    bool main = false;

    constexpr bool operator==(const VesmarBoltSegment&) const = default;
};
