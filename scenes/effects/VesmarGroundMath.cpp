// VesmarGroundMath: how wetness and snow rise and fall with the weather, the per-corner thresholds
// drawn from smooth map noise, and the shapes painted into the detail picture.
#include "scenes/effects/VesmarGroundMath.h"

#include <algorithm>
#include <cmath>

#include "game/GroundRecord.h"

namespace {

// Maps a count of 35 to 0.5; negative counts give 0 and those above 70 give 1.
float Intensity(int32_t count) {
    return std::clamp(float(count) / VesmarGroundMath::MaxCount, 0.0f, 1.0f);
}

bool Raining(int32_t kind) {
    return kind == 0 || kind == 1;
}

// Expects 0..1 and has zero slope at both ends, so joined pieces show no crease: 0.25 gives about
// 0.156.
float Ease(float s) {
    return s * s * (3.0f - 2.0f * s);
}

// Rounds down where C++ division rounds toward zero: -1 / 5 gives -1, not 0. Otherwise the noise
// cells around zero would merge into one of double width.
int32_t FloorDiv(int32_t a, int32_t b) {
    const int32_t q = a / b;
    return (a % b != 0 && (a < 0) != (b < 0)) ? q - 1 : q;
}

// Corner 0 goes into the lowest byte, the order CornerOf reads.
uint32_t Pack(const uint8_t (&v)[4]) {
    return uint32_t(v[0]) | uint32_t(v[1]) << 8 | uint32_t(v[2]) << 16 | uint32_t(v[3]) << 24;
}

} // namespace

// Zero doubles as "not raining" for the callers. Rain at count 70 gives 0.016, from dry to soaked
// in about 63 s.
float VesmarGroundMath::WetRise(int32_t kind, int32_t count) {
    if (!Raining(kind) || count <= 0) {
        return 0;
    }
    return (Intensity(count) * 0.012f + 0.004f) * (kind == 1 ? 1.3f : 1.0f);
}

float VesmarGroundMath::SnowRise(int32_t kind, int32_t count) {
    if (kind != 2 || count <= 0) {
        return 0;
    }
    return Intensity(count) * 0.0045f + 0.0025f;
}

// Without snowfall a full cover melts in 60 s under rain kinds and in 360 s otherwise. A negative
// dt changes nothing.
float VesmarGroundMath::Snow(int32_t kind, int32_t count, float snow, float dt) {
    float rate = SnowRise(kind, count);
    if (!(rate > 0)) {
        rate = Raining(kind) ? -1.0f / 60.0f : -1.0f / 360.0f;
    }
    return std::clamp(snow + rate * std::max(0.0f, dt), 0.0f, 1.0f);
}

float VesmarGroundMath::Wet(int32_t kind, int32_t count, float wet, float snow, float dt) {
    float rate = WetRise(kind, count);
    if (!(rate > 0)) {
        rate = -1.0f / 420.0f;
    }
    float w = wet + rate * std::max(0.0f, dt);
    if (kind != 2) {
        // Lying snow holds wetness up to 0.5: with snow 0.8 and wet 0.1 the result is 0.5. During
        // snow weather this floor is off.
        w = std::max(w, std::min(0.5f, std::clamp(snow, 0.0f, 1.0f)));
    }
    return std::clamp(w, 0.0f, 1.0f);
}

float VesmarGroundMath::WetOnArrival(int32_t kind, int32_t count) {
    return WetRise(kind, count) > 0 ? Intensity(count) * 0.4f + 0.45f : 0.0f;
}

float VesmarGroundMath::SnowOnArrival(int32_t kind, int32_t count) {
    return SnowRise(kind, count) > 0 ? Intensity(count) * 0.4f + 0.5f : 0.0f;
}

// The two inputs get different multipliers, so swapping them gives another value.
uint32_t VesmarGroundMath::Hash(int32_t a, int32_t b) {
    uint32_t h = uint32_t(a) * 0x9E3779B1u ^ uint32_t(b) * 0x85EBCA77u;
    h ^= h >> 15;
    h *= 0x2C1B3C6Du;
    h ^= h >> 12;
    h *= 0x297A2D39u;
    h ^= h >> 15;
    return h;
}

// The seed shifts the coordinates, which gives each layer its own pattern from one hash.
float VesmarGroundMath::Lattice(int32_t x, int32_t y, int32_t seed) {
    const uint32_t a = uint32_t(x) + uint32_t(seed) * 7919u;
    const uint32_t b = uint32_t(y) - uint32_t(seed) * 104729u;
    return float(Hash(int32_t(a), int32_t(b)) & 0xFFFFu) / 65535.0f;
}

// Blends the four lattice values around the point. For x = 7 and cell 5, cx is 1 and sx is
// Ease(0.4) = 0.352. The cell must be positive.
float VesmarGroundMath::Lay(int32_t x, int32_t y, int32_t cell, int32_t seed) {
    const int32_t cx = FloorDiv(x, cell), cy = FloorDiv(y, cell);
    const float sx = Ease(float(x - cx * cell) / float(cell));
    const float sy = Ease(float(y - cy * cell) / float(cell));
    const float a = Lattice(cx, cy, seed), b = Lattice(cx + 1, cy, seed);
    const float c = Lattice(cx, cy + 1, seed), d = Lattice(cx + 1, cy + 1, seed);
    const float top = a + (b - a) * sx, bottom = c + (d - c) * sx;
    return top + (bottom - top) * sy;
}

// A level of 1 becomes 250, which leaves 255 free for NoPuddle. Readers must divide by 250 again.
uint8_t VesmarGroundMath::Byte(float v) {
    return uint8_t(std::clamp(v, 0.0f, 1.0f) * 250.0f + 0.5f);
}

// The wetness at which this corner starts to show, 0.04 to 0.66.
uint8_t VesmarGroundMath::DampAt(int32_t x, int32_t y) {
    return Byte((1.0f - (Lay(x, y, 5, 1) * 0.7f + Lattice(x, y, 101) * 0.3f)) * 0.62f + 0.04f);
}

// Gives 0.3 to 0.8; the corner falls below PuddleLimit where the noise n exceeds about 0.73.
uint8_t VesmarGroundMath::PuddleAt(int32_t x, int32_t y) {
    const float n = Lay(x, y, 4, 3) * 0.8f + Lattice(x, y, 103) * 0.2f;
    return Byte(std::clamp((0.9f - n) * 2.0f, 0.0f, 1.0f) * 0.5f + 0.3f);
}

uint8_t VesmarGroundMath::SnowAt(int32_t x, int32_t y) {
    return Byte((1.0f - (Lay(x, y, 7, 2) * 0.65f + Lattice(x, y, 102) * 0.35f)) * 0.45f + 0.03f);
}

// Ramps up over 0.22 above the threshold: t = 50 is 0.2, so wet 0.31 gives 0.5.
float VesmarGroundMath::DampShare(float wet, uint8_t t) {
    return std::clamp((wet - float(t) / 250.0f) / 0.22f, 0.0f, 1.0f);
}

float VesmarGroundMath::PuddleShare(float wet, uint8_t t) {
    return std::clamp((wet - float(t) / 250.0f) / 0.15f, 0.0f, 1.0f);
}

float VesmarGroundMath::SnowShare(float snow, uint8_t t) {
    return Ease(std::clamp((snow - float(t) / 250.0f) / 0.16f, 0.0f, 1.0f));
}

// Tests the tile's lowest thresholds, so it is true as soon as one corner has a share above zero.
bool VesmarGroundMath::Shows(uint8_t dampMin, uint8_t puddleMin, uint8_t snowMin, float wet, float snow) {
    return wet > float(dampMin) / 250.0f || (puddleMin != NoPuddle && wet > float(puddleMin) / 250.0f) ||
           snow > float(snowMin) / 250.0f;
}

void VesmarGroundMath::Tile(int32_t x, int32_t y, bool allowPuddles, GroundRecord& record) {
    // Neighbouring tiles compute a common corner from the same map point, so their fades meet. The
    // order is top, right, left, bottom.
    const int32_t corners[4][2] = {{x, y}, {x + 1, y}, {x, y + 1}, {x + 1, y + 1}};
    uint8_t damp[4], snow[4], puddle[4];
    for (size_t k = 0; k < 4; ++k) {
        damp[k] = DampAt(corners[k][0], corners[k][1]);
        snow[k] = SnowAt(corners[k][0], corners[k][1]);
    }
    record.damp = Pack(damp);
    record.snow = Pack(snow);
    record.dampMin = *std::min_element(damp, damp + 4);
    record.snowMin = *std::min_element(snow, snow + 4);
    record.hashByte = uint8_t(Hash(x, y) >> 24);
    record.puddle = 0;
    record.puddleMask = 0;
    record.puddleMin = NoPuddle;
    if (!allowPuddles) {
        return;
    }
    uint8_t mask = 0;
    for (size_t k = 0; k < 4; ++k) {
        puddle[k] = PuddleAt(corners[k][0], corners[k][1]);
        if (puddle[k] < PuddleLimit) {
            mask = uint8_t(mask | 1u << k);
        }
    }
    if (mask != 0) {
        record.puddleMask = mask;
        // All four thresholds are kept, including corners outside the mask.
        record.puddle = Pack(puddle);
        record.puddleMin = *std::min_element(puddle, puddle + 4);
    }
}

float VesmarGroundMath::Smooth(float a, float b, float x) {
    return Ease(std::clamp((x - a) / (b - a), 0.0f, 1.0f));
}

// Zero on the border, 1 from a fifth of the cell inward.
float VesmarGroundMath::Inside(float u, float v) {
    return std::clamp(std::min({u, 1.0f - u, v, 1.0f - v}) * 5.0f, 0.0f, 1.0f);
}

// Blends the mask's corner bits and roughens the result by up to 0.15 inside. On a border it
// depends on that side's two bits alone, so matching sides join.
float VesmarGroundMath::Water(int32_t mask, int32_t seed, float u, float v) {
    const float m0 = float(mask & 1), m1 = float(mask >> 1 & 1), m2 = float(mask >> 2 & 1),
                m3 = float(mask >> 3 & 1);
    const float top = m0 + (m1 - m0) * u, bottom = m2 + (m3 - m2) * u;
    return top + (bottom - top) * v +
           (Lay(int32_t(u * 32.0f), int32_t(v * 32.0f), 9, seed + 50) - 0.5f) * 0.3f * Inside(u, v);
}

// Frame k has radius 1.5 + 1.25k texels and fades as it grows: k = 4 gives radius 6.5 at half
// strength.
float VesmarGroundMath::Ring(int32_t k, float u, float v) {
    const float du = u - 0.5f, dv = v - 0.5f;
    const float r = std::sqrt(du * du + dv * dv) * 32.0f;
    const float b = 1.0f - std::fabs(r - (float(k) * 1.25f + 1.5f)) / 0.9f;
    return std::clamp(b, 0.0f, 1.0f) * (1.0f - float(k) * 0.125f);
}
