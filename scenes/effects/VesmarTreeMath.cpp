// VesmarTreeMath: the smooth noise that gives each tree its sway strength, bend and phase.
#include "scenes/effects/VesmarTreeMath.h"

#include <algorithm>
#include <cmath>

#include "core/SaturatingConvert.h"

namespace {

// Flat at 0 and 1, so the noise passes from cell to cell without a visible crease.
float Ease(float f) {
    return f * f * (3.0f - 2.0f * f);
}

float Mix(float a, float b, float t) {
    return a + (b - a) * t;
}

} // namespace

float VesmarTreeMath::Lattice(uint32_t a, uint32_t b, uint32_t c) {
    uint32_t h = (a * 0x8DA6B343u) ^ (b * 0xD8163841u) ^ (c * 0xCB1AB31Fu);
    h ^= h >> 13;
    h *= 0x5BD1E995u;
    h ^= h >> 15;
    // Dividing by the largest 24-bit value makes 1.0 itself possible, which Step has to allow for.
    return static_cast<float>(h & 0xFFFFFFu) / 16777215.0f;
}

float VesmarTreeMath::Noise(double x, double y, double z) {
    // floor, unlike a cast, keeps the fractions in 0..1 for negative coordinates too.
    const double cx = std::floor(x), cy = std::floor(y), cz = std::floor(z);
    // Neighbouring cells wrap as the hash's unsigned arithmetic does.
    const auto ix = static_cast<uint32_t>(SaturatingConvert::ToInt32(cx));
    const auto iy = static_cast<uint32_t>(SaturatingConvert::ToInt32(cy));
    const auto iz = static_cast<uint32_t>(SaturatingConvert::ToInt32(cz));
    const float fx = Ease(static_cast<float>(x - cx));
    const float fy = Ease(static_cast<float>(y - cy));
    const float fz = Ease(static_cast<float>(z - cz));
    // Blends the four corners of one z layer; the two layers are then mixed by fz.
    auto plane = [&](uint32_t k) {
        const float near = Mix(Lattice(ix, iy, k), Lattice(ix + 1, iy, k), fx);
        const float far = Mix(Lattice(ix, iy + 1, k), Lattice(ix + 1, iy + 1, k), fx);
        return Mix(near, far, fy);
    };
    return Mix(plane(iz), plane(iz + 1), fz);
}

float VesmarTreeMath::Air(int32_t tileX, int32_t tileY, double t, float wind) {
    wind = std::clamp(wind, 0.0f, 1.0f);
    // The field drifts along the screen's horizontal by 7 tiles a second.
    const double e = (tileX - tileY) / 18.0 - t * 7.0 / 18.0;
    const double f = (tileX + tileY) / 18.0;
    const float g1 = Noise(e, f, t * 0.11);
    const float g2 = Noise(2.3 * e + 31.0, 2.3 * f - 17.0, t * 0.29);
    // The weights add up to 1, then the contrast is stretched around 0.5 and limited. If both
    // noises are 0.7 the result is 0.88.
    const float l = std::clamp((g2 * 0.35f + g1 * 0.65f - 0.5f) * 1.9f + 0.5f, 0.0f, 1.0f);
    const float calm = l * 0.44f + 0.06f;
    const float gust = l * 0.55f + 0.45f;
    return calm + (gust - calm) * wind;
}

// The strength both pushes the tree to the positive side and widens the swing. The scale grows
// from 0.5 at strength 0 to 3 at strength 1, so calm trees still move a little.
float VesmarTreeMath::Bend(int32_t tileX, int32_t tileY, double t, float strength) {
    const float s = std::clamp(strength, 0.0f, 1.0f);
    const double e = tileX / 3.2, f = tileY / 3.2;
    const float g = std::clamp((Noise(e, f, t / static_cast<double>(1.05f)) - 0.5f) * 3.2f, -1.0f, 1.0f);
    const float h = Noise(e + 17.3, f - 9.1, t / static_cast<double>(0.42f));
    const float scale = s * 2.5f * std::sqrt(s) + 0.5f;
    return (g * 0.8f + s * 0.55f + (h - 0.5f) * 2.0f * ((s + 0.4f) * 0.22f)) * scale;
}

int32_t VesmarTreeMath::Step(int32_t tileX, int32_t tileY) {
    const auto step = static_cast<int32_t>(
        Lattice(static_cast<uint32_t>(tileX), static_cast<uint32_t>(tileY), 7919) * 64.0f);
    // A lattice value of 1.0 gives 64, which the remainder brings back to 0.
    return step % 64;
}

float VesmarTreeMath::Clock(int64_t ms) {
    // Wrapping before the conversion keeps millisecond detail at large times. A negative time is
    // moved up, so -1000 gives 63 seconds.
    int64_t wrapped = ms % 64000;
    if (wrapped < 0) {
        wrapped += 64000;
    }
    return static_cast<float>(static_cast<double>(wrapped) * 0.001);
}
