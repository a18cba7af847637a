// VesmarSkyMath: the stateless maths of the sky: daylight, ambient colour, fog, lightning, weather and lamps.
#include "scenes/effects/VesmarSkyMath.h"

#include <algorithm>
#include <cmath>
#include <numbers>

#include "core/SaturatingConvert.h"

using Platform::Vector3;
using Platform::Vector4;

namespace {

// Callers rely on this to accept inputs outside 0..1, so the formulas below need no range checks
// of their own.
float Clamp01(float v) {
    return std::clamp(v, 0.0f, 1.0f);
}

float MaxChannel(Vector3 c) {
    return std::max(std::max(c.x, c.y), c.z);
}

} // namespace

// --- Daylight, ambient colour and fog -------------------------------------------------------------

float VesmarSkyMath::Smooth(float edge0, float edge1, float x) {
    // The cubic is flat at both edges, so the ramp joins the constant 0 and 1 on either side
    // without a kink. edge0 and edge1 must differ because their difference is the divisor. An
    // edge0 above edge1 gives a falling ramp.
    const float t = Clamp01((x - edge0) / (edge1 - edge0));
    return t * t * (3.0f - 2.0f * t);
}

// duration is the time for a change of 1.0, not for the remaining gap. From 0.2 towards 1 with
// elapsed 500 and duration 2000 the step is 0.25, giving 0.45. The min and max stop the value from
// passing the target, and a zero or negative elapsed leaves it where it is.
float VesmarSkyMath::Towards(float current, float target, float elapsed, float duration) {
    const float step = elapsed <= 0 ? 0.0f : elapsed / duration;
    if (target > current) {
        return std::min(target, current + step);
    }
    return std::max(target, current - step);
}

// The count saturates at 70. Rain with count 35 has s = 0.5 and gives 0.675, while a fierce storm
// with the same count gives 0.925. A brewing storm ignores the count.
float VesmarSkyMath::CloudsFor(int32_t type, int32_t count) {
    const float s = Clamp01(static_cast<float>(count) / 70.0f);
    switch (type) {
    case Rain:
        return 0.55f + 0.25f * s;
    case FierceStorm:
        return 0.85f + 0.15f * s;
    case Snow:
        return 0.5f + 0.2f * s;
    case StormBrewing:
        return 0.45f;
    default:
        return 0.0f;
    }
}

// Returns degrees above the horizon, negative below it. The hour term peaks at minute 720, and the
// southern flag shifts the yearly wave by half a turn, which flips the sign of the declination.
// Day 172 at minute 720 gives about 73.4 in the north and 26.6 in the south.
double VesmarSkyMath::SunHeight(int32_t day, bool southern, double minute) {
    constexpr double pi = std::numbers::pi;
    const double declination =
        0.40910517666747087 * std::cos(2.0 * pi * (day - 172) / 365.2422 + (southern ? pi : 0.0));
    const double latitude = 0.6981317007977318;
    double s = std::sin(latitude) * std::sin(declination) +
               std::cos(latitude) * std::cos(declination) * std::cos(2.0 * pi * (minute - 720.0) / 1440.0);
    // Rounding can push the sum slightly past 1 or -1, where asin would return NaN.
    s = std::clamp(s, -1.0, 1.0);
    return std::asin(s) * 180.0 / pi;
}

// Rises between -12 and -3 degrees, stays at 1 up to 2 degrees and falls to 0 at 9. The result has
// no sign, yet Ambient and Fog read a negative twilight as dawn, so the caller must apply the
// sign.
float VesmarSkyMath::Twilight(double height) {
    const float h = static_cast<float>(height);
    const float a = Smooth(-12.0f, -3.0f, h);
    const float b = Smooth(2.0f, 9.0f, h);
    return (1.0f - b) * a;
}

// The order of the steps matters: night colour, twilight tint and cloud grey shape the hue, then
// the light level scales it, and the flash is added last. Underground skips everything but the
// night colour and the light.
Vector3 VesmarSkyMath::Ambient(bool underground, float light, float twilight, float clouds, float flash) {
    const float a = Clamp01(light);
    // Reaches 1 at a light of 0.3, so darker scenes lose brightness but shift no further in hue.
    // Light 0.3 in the open without twilight or clouds gives about (0.213, 0.288, 0.474).
    const float p = std::pow(Clamp01((1.0f - a) / 0.7f), 0.8f);
    const Vector3 night = underground ? NightUnderground : NightOpen;
    Vector3 c{1.0f + (night.x - 1.0f) * p, 1.0f + (night.y - 1.0f) * p, 1.0f + (night.z - 1.0f) * p};
    if (!underground) {
        // The tint needs middling light: it is gone at 0.3 and at 1.0, and has its full weight
        // from 0.55 to 0.86. A wrong twilight value at noon or deep night therefore has no effect.
        const float w =
            (1.0f - Smooth(0.86f, 1.0f, a)) * Smooth(0.3f, 0.55f, a) * Clamp01(std::fabs(twilight));
        const Vector3 tint = twilight < 0 ? Dawn : Dusk;
        c = {c.x + (tint.x - c.x) * w, c.y + (tint.y - c.y) * w, c.z + (tint.z - c.z) * w};
        const float k = Clamp01(clouds);
        const float dim = 1.0f - 0.1f * k;
        const Vector3 grey{Overcast.x * dim, Overcast.y * dim, Overcast.z * dim};
        // Full clouds pull 55 percent of the way to grey in full light, but only about 19 percent
        // in the dark, so the night colour survives under cloud.
        const float g = (0.35f + 0.65f * a) * 0.55f * k;
        c = {c.x + (grey.x - c.x) * g, c.y + (grey.y - c.y) * g, c.z + (grey.z - c.z) * g};
    }
    c = {c.x * a, c.y * a, c.z * a};
    // Added after the light multiplication, so a flash brightens the scene even when the light is
    // 0.
    if (!underground && flash > 0) {
        const float f = Clamp01(flash);
        c = {c.x + Flash.x * f, c.y + Flash.y * f, c.z + Flash.z * f};
    }
    // The night and dusk colours hold channels above 1, and the flash adds more, so the limit
    // belongs here and not in the earlier steps.
    return {Clamp01(c.x), Clamp01(c.y), Clamp01(c.z)};
}

// Zero in full light and strongest from light 0.3 down: 0.25 underground, 0.55 under a clear open
// sky and 0.7 under full clouds. Full twilight halves the 0.55 part, which keeps its tint visible.
float VesmarSkyMath::Desaturation(bool underground, float light, float twilight, float clouds) {
    const float a = Clamp01(light);
    const float p = Clamp01((1.0f - a) / 0.7f);
    if (underground) {
        return p * 0.25f;
    }
    return Clamp01(((1.0f - 0.5f * Clamp01(std::fabs(twilight))) * 0.55f + 0.15f * Clamp01(clouds)) * p);
}

// The small margin treats an ambient within 0.005 of white as no change.
bool VesmarSkyMath::Changes(Vector3 ambient) {
    return ambient.x < 0.995f || ambient.y < 0.995f || ambient.z < 0.995f;
}

float VesmarSkyMath::Fog(bool underground, float clouds, float twilight) {
    if (underground) {
        return 0.0f;
    }
    const float k = Clamp01(clouds);
    // Cloud fog builds up between cover 0.15 and 0.45, then thins again from 0.75. Cover 0.6 gives
    // 0.8, while full cover gives 0.4.
    const float cloudFog = 0.8f * (1.0f - 0.5f * Smooth(0.75f, 1.0f, k)) * Smooth(0.15f, 0.45f, k);
    // Only dawn, the negative side of twilight, brings morning fog. The larger of the two fogs is
    // used, so they never add up.
    const float morningFog = twilight < 0 ? std::min(1.0f, -twilight) : 0.0f;
    return Clamp01(std::max(cloudFog, morningFog));
}

// Judged by the brightest channel, so a strongly tinted night still counts by its blue. A maximum
// of 0.5 or less gives 1, 0.71 gives one half, and 0.92 or more gives 0.
float VesmarSkyMath::LampShare(Vector3 ambient) {
    return 1.0f - Smooth(0.5f, 0.92f, MaxChannel(ambient));
}

// The scale is 32 levels, so 16 gives 0.5, and levels from 32 up give 1.
float VesmarSkyMath::PersonalBrightness(int32_t level) {
    return Clamp01(static_cast<float>(level) * 0.03125f);
}

// --- Lightning -------------------------------------------------------------------------------------

uint32_t VesmarSkyMath::NextStrikeMs(int32_t count, float roll) {
    const float s = Clamp01(static_cast<float>(count) / 70.0f);
    const float r = Clamp01(roll);
    // A higher count shortens both ends of the wait: 14 to 45 seconds at count 0, 6 to 20 seconds
    // at 70. Count 35 with roll 0.5 gives 10000 + 0.5 * 22500 = 21250 ms.
    const float lo = 14000.0f - 8000.0f * s;
    const float hi = 45000.0f - 25000.0f * s;
    return SaturatingConvert::ToUInt32(lo + r * (hi - lo));
}

// Squaring favours low values: an even roll of 0.5 becomes 0.25, so weak, distant strikes are more
// common than near ones.
float VesmarSkyMath::StrikeNear(float roll) {
    const float r = Clamp01(roll);
    return r * r;
}

// Falls in a straight line from 1 at distance 0 to 0 at 60, so 15 gives 0.75. Negative distances
// count as 0.
float VesmarSkyMath::StrikeNearAt(float distance) {
    return Clamp01(1.0f - std::max(0.0f, distance) / 60.0f);
}

// Uses bits 8 to 15 of the seed, so seeds that differ only in their lowest byte share one result.
float VesmarSkyMath::StrikeShare(uint32_t seed) {
    return static_cast<float>((seed >> 8) & 0xFF) / 255.0f;
}

// With an even roll the chance grows from 20 percent at count 30 to 65 percent at 70. The limit of
// four flashes ends a burst whatever the roll.
bool VesmarSkyMath::BurstGoesOn(int32_t count, int32_t flashes, float roll) {
    if (count < 30 || flashes >= 4) {
        return false;
    }
    return roll < 0.2f + 0.45f * Clamp01(static_cast<float>(count - 30) / 40.0f);
}

uint32_t VesmarSkyMath::BurstGapMs(float roll) {
    return SaturatingConvert::ToUInt32(320.0f + 1100.0f * Clamp01(roll));
}

// Near strikes are heard sooner: strength 1 waits 150 to 400 ms, strength 0 waits 2650 to 2900 ms.
uint32_t VesmarSkyMath::ThunderDelayMs(float strength, float roll) {
    return SaturatingConvert::ToUInt32(150.0f + 2500.0f * (1.0f - Clamp01(strength)) +
                                       250.0f * Clamp01(roll));
}

// Runs from 18 at strength 0 down to 4 at strength 1, with 11 halfway.
int32_t VesmarSkyMath::ThunderTiles(float strength) {
    return SaturatingConvert::RoundToInt32(18.0f - 14.0f * Clamp01(strength));
}

float VesmarSkyMath::FlashAt(uint32_t ms) {
    if (ms >= 520) {
        return 0.0f;
    }
    const float t = static_cast<float>(ms);
    const float a = t < 40 ? t / 40.0f : std::max(0.0f, 1.0f - (t - 40.0f) / 150.0f);
    float b = 0.0f;
    if (t >= 240) {
        b = std::max(0.0f, 1.0f - (t - 240.0f) / 280.0f);
    } else if (t >= 210) {
        b = (t - 210.0f) / 30.0f;
    }
    return Clamp01(std::max(a, 0.65f * b));
}

float VesmarSkyMath::FlashPower(float strength) {
    return 0.3f + 0.7f * Clamp01(strength);
}

float VesmarSkyMath::BoltAt(uint32_t ms) {
    if (ms >= 400) {
        return 0.0f;
    }
    const float t = static_cast<float>(ms);
    float a = 1.0f;
    if (t < 25) {
        a = t / 25.0f;
    } else if (t >= 110) {
        a = std::max(0.0f, 1.0f - (t - 110.0f) / 80.0f);
    }
    float b = 0.0f;
    if (t >= 290) {
        b = std::max(0.0f, 1.0f - (t - 290.0f) / 110.0f);
    } else if (t >= 230) {
        b = 1.0f;
    } else if (t >= 210) {
        b = (t - 210.0f) / 20.0f;
    }
    return Clamp01(std::max(a, 0.7f * b));
}

float VesmarSkyMath::BoltThickness(float length) {
    return std::clamp(length / 800.0f, 1.0f, 2.0f);
}

// The side margin widens with the depth of the point below the top edge, as a tall bolt can drift
// further sideways: 500 below gives 180. Points up to 440 under the bottom edge still count.
bool VesmarSkyMath::BoltInView(float x, float y, float left, float top, float right, float bottom) {
    const float margin = (y - top) * 0.2f + 80.0f;
    return y > top && y < bottom + 440.0f && x > left - margin && x < right + margin;
}

// A xorshift generator: the same state gives the same sequence on every run. A state of 0 would
// stay 0 for good, so callers must replace it first. The low 24 bits are scaled to 0 up to but not
// including 1, which a float holds exactly.
float VesmarSkyMath::Next(uint32_t& state) {
    uint32_t x = state;
    x ^= x << 13;
    x ^= x >> 17;
    x ^= x << 5;
    state = x;
    return static_cast<float>(x & 0xFFFFFFu) * 0x1p-24f;
}

// Draws a main channel from just above the top edge to a landing point, with side branches hung on
// it as it goes. The shape depends on the order of the Next calls, so adding, removing or moving
// one changes the bolts of existing seeds. At most 30 channel pieces and 4 branches of 7 are
// written, so 58 entries are enough for any bolt.
int32_t VesmarSkyMath::Bolt(uint32_t seed, int32_t width, int32_t height,
                            std::span<VesmarBoltSegment> segments) {
    if (segments.empty() || width <= 0 || height <= 0) {
        return 0;
    }
    const int32_t capacity = static_cast<int32_t>(std::min<std::size_t>(segments.size(), INT32_MAX));
    uint32_t state = seed == 0 ? BoltSeedForZero : seed;
    const float w = static_cast<float>(width);
    const float h = static_cast<float>(height);

    // Small seeds start with small results, for example about 0.016 for seed 1, so the first two
    // draws are discarded.
    Next(state);
    Next(state);
    // Below 0.5 the landing point lies at 0.08 to 0.38 of the width, otherwise at 0.62 to 0.92.
    const float r1 = Next(state);
    // The bolt lands left or right of the middle band, never in it.
    const float fx = r1 < 0.5f ? 0.08f + 0.6f * r1 : 0.32f + 0.6f * r1;
    const float r2 = Next(state);
    const float bottomY = (0.3f + 0.5f * r2) * h;
    const float bottomX = w * fx;
    const float r3 = Next(state);
    const float topX = bottomX + (r3 - 0.5f) * 0.3f * w;
    const float topY = -12.0f;

    const float dx = bottomX - topX;
    // The 12 mirrors topY and must change with it. It also keeps length above zero, so the
    // divisions below are defined.
    const float dy = bottomY + 12.0f;
    const float length = std::sqrt(dx * dx + dy * dy);
    const float dirX = dx / length;
    const float dirY = dy / length;
    const float perpX = -dirY;
    const float perpY = dirX;
    // About one piece per 22 units: a length of 440 gives 20 pieces, while very short and very
    // long bolts stop at 8 and 30.
    const int32_t n = std::clamp(SaturatingConvert::ToInt32(length / 22.0f), 8, 30);

    float offset = 0.0f;
    float prevX = topX;
    float prevY = topY;
    int32_t branches = 0;
    int32_t written = 0;
    for (int32_t i = 1; i <= n && written < capacity; ++i) {
        const float f = static_cast<float>(i) / static_cast<float>(n);
        // A damped random walk: each piece keeps most of the previous offset, so the channel
        // wanders without drifting far from its line. At length 440 a draw adds at most 19.8 to
        // either side before damping.
        offset = 0.86f * (offset + (Next(state) - 0.5f) * 0.09f * length);
        float x = bottomX;
        float y = bottomY;
        if (i != n) {
            // The jitter fades out over the last fifth so the bolt ends on its landing point.
            const float fade = std::min(1.0f, (1.0f - f) / 0.2f);
            x = topX + dirX * length * f + perpX * fade * offset;
            y = topY + dirY * length * f + perpY * fade * offset;
        }
        segments[written++] = {prevX, prevY, x, y, 1.0f, true};

        // The draw comes last in the test, so it is taken only when a branch is still possible.
        // Reordering the conditions would shift the random sequence. With 20 pieces, branches can
        // start at pieces 2 to 14.
        if (i >= 2 && f < 0.72f && branches < 4 && Next(state) < 0.22f) {
            ++branches;
            const float sign = Next(state) < 0.5f ? -1.0f : 1.0f;
            const float angle = (0.35f + 0.5f * Next(state)) * sign;
            const float c = std::cos(angle);
            const float s = std::sin(angle);
            float bx = dirX * c - dirY * s;
            float by = dirX * s + dirY * c;
            // Gives 3 to 7 pieces, since Next stays below 1. The loop's limit holds back n - i
            // entries: with 30 entries, n = 20 and i = 5, branches may fill the span only up to
            // 15.
            const int32_t k = static_cast<int32_t>(Next(state) * 5.0f) + 3;
            const float step = (0.022f + 0.022f * Next(state)) * length;
            float cx = x;
            float cy = y;
            // Branches never take the room that the rest of the main channel needs.
            for (int32_t j = 0; j < k && written < capacity - (n - i); ++j) {
                const float jitter = Next(state) - 0.5f;
                bx = bx + perpX * jitter * 0.7f;
                by = by + perpY * jitter * 0.7f;
                // Restores unit length after the jitter, so each piece of a branch is exactly one
                // step long.
                const float len = std::sqrt(bx * bx + by * by);
                bx = bx / len;
                by = by / len;
                const float nx = cx + bx * step;
                const float ny = cy + by * step;
                // Branches start dimmer than the channel and fade towards the tip: with k = 4 the
                // pieces get about 0.62, 0.50, 0.39 and 0.27.
                const float brightness =
                    (1.0f - 0.75f * static_cast<float>(j) / static_cast<float>(k)) * 0.62f;
                segments[written++] = {cx, cy, nx, ny, brightness, false};
                cx = nx;
                cy = ny;
            }
        }
        prevX = x;
        prevY = y;
    }
    return written;
}

// Coordinates are relative to the foot at (0, 0), with negative y going up, so the caller places
// the bolt. The channel is built upwards, the reverse of Bolt. At most 128 channel pieces and 9
// branches of 7 are written; branches reserve no room here, so 191 entries guarantee a complete
// channel.
int32_t VesmarSkyMath::BoltUp(uint32_t seed, std::span<VesmarBoltSegment> segments, int32_t height) {
    if (segments.empty() || height <= 0) {
        return 0;
    }
    const int32_t capacity = static_cast<int32_t>(std::min<std::size_t>(segments.size(), INT32_MAX));
    uint32_t state = seed == 0 ? BoltSeedForZero : seed;
    Next(state);
    Next(state);
    // Rounds up to pieces of 27: height 270 gives 10 pieces. Beyond 128 pieces they grow longer
    // instead, so height 5000 gives steps of about 39 and the bolt still reaches the top.
    const int32_t n = std::min(128, (height - 1) / 27 + 1);
    const float step = std::max(27.0f, static_cast<float>(height) / static_cast<float>(n));
    const float lean = (Next(state) - 0.5f) * 0.3f;

    float offset = 0.0f;
    float prevX = 0.0f;
    float prevY = 0.0f;
    int32_t branches = 0;
    int32_t written = 0;
    for (int32_t i = 1; i <= n && written < capacity; ++i) {
        const float fi = static_cast<float>(i);
        offset = (offset + (Next(state) - 0.5f) * 68.0f) * 0.86f;
        // The jitter fades in over the first six pieces, which keeps the foot close to its point.
        const float x = fi * lean * step + std::min(1.0f, fi / 6.0f) * offset;
        const float y = -fi * step;
        // Drawn from the new, higher point down to the previous one.
        segments[written++] = {x, y, prevX, prevY, 1.0f, true};

        if (i >= 5 && branches < 9 && Next(state) < 0.085f) {
            ++branches;
            const float sign = Next(state) < 0.5f ? -1.0f : 1.0f;
            const float angle = (0.45f + 0.5f * Next(state)) * sign;
            // The angle is measured from straight down, so branches start downwards although the
            // channel is built upwards.
            float bx = std::sin(angle);
            float by = std::cos(angle);
            const int32_t k = static_cast<int32_t>(Next(state) * 5.0f) + 3;
            const float len = 18.0f + 18.0f * Next(state);
            float cx = x;
            float cy = y;
            for (int32_t j = 0; j < k; ++j) {
                bx = bx + (Next(state) - 0.5f) * 0.7f;
                const float norm = std::sqrt(bx * bx + by * by);
                bx = bx / norm;
                by = by / norm;
                const float nx = cx + bx * len;
                const float ny = cy + by * len;
                // Pieces near the ground are left out; the random draws stay the same either way.
                if (ny < -54.0f && written < capacity) {
                    const float brightness =
                        (1.0f - 0.75f * static_cast<float>(j) / static_cast<float>(k)) * 0.62f;
                    segments[written++] = {cx, cy, nx, ny, brightness, false};
                }
                cx = nx;
                cy = ny;
            }
        }
        prevX = x;
        prevY = y;
    }
    return written;
}

// --- Weather, squalls and fog ----------------------------------------------------------------------

int32_t VesmarSkyMath::TurnOf(int32_t from, int32_t to) {
    // Codes 1 to 8 name the change and 0 means none. A brewing storm counts as clear, so going
    // between the two also gives 0, and rain that turns to either gives 6.
    if (from == to) {
        return 0;
    }
    switch (to) {
    case Rain:
        return from == FierceStorm ? 5 : 1;
    case FierceStorm:
        return from == Rain ? 4 : 2;
    case Snow:
        return 3;
    default: // storm brewing or clear
        switch (from) {
        case Rain:
            return 6;
        case FierceStorm:
            return 7;
        case Snow:
            return 8;
        default:
            return 0;
        }
    }
}

int32_t VesmarSkyMath::Drops(int32_t type, int32_t count, int32_t width, int32_t height, int32_t quality) {
    if ((type != Rain && type != FierceStorm && type != Snow) || count <= 0 || width <= 0 || height <= 0) {
        return 0;
    }
    const float k = type == FierceStorm ? 2.6f : type == Snow ? 1.6f : 2.0f;
    const float q = quality < 2 ? 0.5f : 1.0f;
    // Scales with the area relative to 640 by 480. At that size, rain with count 70 gives 140
    // drops, or 70 at a quality below 2.
    const float v = static_cast<float>(width) * static_cast<float>(height) / 307200.0f *
                    static_cast<float>(std::min(count, 70)) * k * q;
    const int32_t n = SaturatingConvert::RoundToInt32(v);
    // A tiny view still gets one drop while the weather is active.
    if (n <= 0) {
        return 1;
    }
    return std::min(n, 900);
}

// Without wind the lean stays at 0.16. In full wind it swings between 0.51 and 0.65.
float VesmarSkyMath::RainLean(float wind, float seconds) {
    return 0.42f * wind + 0.16f + std::sin(0.9f * seconds) * 0.07f * wind;
}

float VesmarSkyMath::Squall(int32_t type, int32_t count, double seconds) {
    if (type != FierceStorm || count < 50) {
        return 0.0f;
    }
    // The peak grows from 0.6 at count 50 to 1 at count 70.
    const float e = Clamp01(static_cast<float>(count - 50) / 20.0f);
    // A 26-second beat that a 71-second wave speeds up and slows down.
    const double wave = std::sin(std::sin(seconds * 0.08849556770675474) * 1.7 + seconds * 0.241660973353061);
    // The lower part of the wave maps to exactly 0, which leaves pauses between squalls.
    return Smooth(0.45f, 0.85f, static_cast<float>(0.5 + 0.5 * wave)) * (0.6f + 0.4f * e);
}

// This and the next three functions turn a squall into factors that are 1 without one. At full
// squall there are 1.4 times the drops, falling 1.15 times as fast, in 0.86 of the light, with
// 0.45 of the wait.
float VesmarSkyMath::SquallDrops(float squall) {
    return 1.0f + 0.4f * Clamp01(squall);
}

float VesmarSkyMath::SquallFall(float squall) {
    return 1.0f + 0.15f * Clamp01(squall);
}

float VesmarSkyMath::SquallLight(float squall) {
    return 1.0f - 0.14f * Clamp01(squall);
}

float VesmarSkyMath::SquallWait(float squall) {
    return 1.0f - 0.55f * Clamp01(squall);
}

float VesmarSkyMath::FogSpeed(float wind) {
    return 0.012f + 0.06f * Clamp01(wind);
}

// Wrapping in double before the conversion keeps the fraction exact after long drifts. fmod keeps
// the sign, so -130 first gives -2 and then 62.
float VesmarSkyMath::FogWrapped(double x) {
    double r = std::fmod(x, 64.0);
    if (r < 0) {
        r += 64.0;
    }
    return static_cast<float>(r);
}

// Returns the span in fog tiles and then the start, zoomed about the centre of the view. For x 0,
// width 760 and zoom 2 the span is 4 and the start is -1, wrapped to 63, so the centre stays at 1
// as it does at zoom 1.
Vector4 VesmarSkyMath::FogPlace(int32_t x, int32_t y, int32_t width, int32_t height, float zoom) {
    const double z = zoom;
    return {static_cast<float>(width) * zoom / 380.0f, static_cast<float>(height) * zoom / 190.0f,
            FogWrapped((x + width * 0.5 * (1.0 - z)) / 380.0),
            FogWrapped((y + height * 0.5 * (1.0 - z)) / 190.0)};
}

// Holds the offsets of two layers that move at different speeds. The second pair is doubled after
// wrapping, so its jump is a whole 128. A drift of 10 gives 54, 60.5, 102 and 9.
Vector4 VesmarSkyMath::FogDrift(double drift) {
    return {FogWrapped(-drift), FogWrapped(-0.35 * drift), 2.0f * FogWrapped(-1.3 * drift),
            2.0f * FogWrapped(0.45 * drift)};
}

// --- Light sources and shades ----------------------------------------------------------------------

bool VesmarSkyMath::GivesLight(bool lightFlag, uint16_t graphic) {
    // These glow without the tile data's flag.
    return lightFlag || graphic == 4017 || graphic == 11736 || graphic == 7979;
}

uint8_t VesmarSkyMath::LightShape(uint8_t explicitShape, bool useWide, uint8_t narrow, uint16_t wide) {
    if (explicitShape != 0) {
        return explicitShape;
    }
    // Capping comes before the cast, since 256 would otherwise turn into 0. A shape of 0 becomes
    // 1, so the result is never 0.
    const uint8_t shape = useWide ? static_cast<uint8_t>(std::min<uint16_t>(wide, 255)) : narrow;
    return shape == 0 ? 1 : shape;
}

// Overrides the given shape for these graphics only; 7979, which GivesLight also accepts, keeps
// its own.
uint8_t VesmarSkyMath::ForgeShape(uint16_t graphic, uint8_t shape) {
    if (graphic == 4017 || graphic == 11736 || (graphic >= 6522 && graphic <= 6569)) {
        return 29;
    }
    return shape;
}

uint16_t VesmarSkyMath::FullFlame(uint16_t colour) {
    if (colour == 31) {
        return 30;
    }
    if (colour == 60) {
        return 61;
    }
    return colour;
}

// Accepts both colours of each pair that FullFlame maps, so the answer is the same before and
// after that mapping.
bool VesmarSkyMath::IsFlame(uint16_t colour) {
    return colour == 30 || colour == 31 || colour == 40 || colour == 60 || colour == 61;
}

// The three wave weights add up to 1, so the result stays between 0.86 and 1. Only the low 10 bits
// of the seed set the phase, which keeps neighbouring lamps out of step.
float VesmarSkyMath::Flicker(uint32_t seed, uint32_t ticks) {
    const float t = static_cast<float>(ticks) * 0.001f;
    const float p = static_cast<float>(seed & 0x3FF) * 0.37f;
    return 0.93f + 0.07f * (0.5f * std::sin(7.3f * t + p) + 0.3f * std::sin(12.7f * t + 1.7f * p) +
                            0.2f * std::sin(23.1f * t + 2.9f * p));
}

// The result lies between z + 1 and z + 15: z 20 with top 10 gives 25, and a top above z gives 35.
// The 64-bit steps avoid overflow at the ends of the range.
int32_t VesmarSkyMath::ShadeFrom(int32_t z, int32_t top) {
    const int64_t lo = static_cast<int64_t>(z) - 14;
    const int64_t v = std::clamp<int64_t>(top, lo, z) + 15;
    return static_cast<int32_t>(std::min<int64_t>(v, INT32_MAX));
}

// Steps 0 to 5 give 0, 6, 12, 18, 24 and 30. Multiplying before dividing keeps the whole-number
// result exact.
int32_t VesmarSkyMath::ShadeStepDown(int32_t step) {
    return std::clamp(step, 0, 5) * 30 / 5;
}

float VesmarSkyMath::ShadeStepLight(int32_t step) {
    // The lowest step keeps a trace of light instead of 0. Step 3 gives 0.5, and steps above 5
    // give full light.
    if (step <= 0) {
        return 0.005098039f; // 1.3 / 255
    }
    if (step <= 5) {
        return static_cast<float>(step) / 6.0f;
    }
    return 1.0f;
}

void VesmarSkyMath::ShadeTiles(int32_t a, int32_t b, int32_t c, int32_t& reach, int32_t& first,
                               int32_t& last) {
    reach = static_cast<int32_t>(
        std::clamp<int64_t>((static_cast<int64_t>(a) + 132) / 22 + 1, INT32_MIN, INT32_MAX));
    // first rounds down and last rounds up, so partly covered tiles are included. For b 220 and c
    // 110 they are 4 and 47.
    first = SaturatingConvert::ToInt32(std::floor((4.0 * c - b - 132.0) / 22.0));
    last = SaturatingConvert::ToInt32(std::ceil((b + 4.0 * c + 372.0) / 22.0));
}
