// The time of one step and the pixel offset of a mobile part-way between two tiles.
#include "game/MovementSpeed.h"

#include "core/SaturatingConvert.h"

#include <array>
#include <cmath>
#include <limits>

namespace {

// Step times in ms by [mounted][run].
constexpr std::array<std::array<std::int32_t, 2>, 2> StepTimes = {{
    {400, 200},
    {200, 100},
}};

// Per direction: the factors of x and y in half-tile steps (22 / frames;
// 2 is a whole 44 / frames), and the limits of x and y in pixels.
struct OffsetRule {
    int xFactor;
    int yFactor;
    std::int32_t xLimit;
    std::int32_t yLimit;
};
constexpr std::array<OffsetRule, 8> OffsetRules = {{
    {1, -1, 22, 22},
    {2, 0, 44, 22},
    {1, 1, 22, 22},
    {0, 2, 22, 44},
    {-1, 1, 22, 22},
    {-2, 0, 44, 22},
    {-1, -1, 22, 22},
    {0, -2, 22, 44},
}};

float Scale(int factor, float step, float v) {
    // A factor of 0 is a plain 0, never -0 or NaN.
    return factor == 0 ? 0.0f : (static_cast<float>(factor) * step) * v;
}

float Clamp(float v, std::int32_t limit) {
    const std::int64_t whole = SaturatingConvert::ToInt32(v);
    if ((whole < 0 ? -whole : whole) > limit)
        return static_cast<float>(v < 0 ? -limit : limit);
    return v;
}

} // namespace

std::int32_t MovementSpeed::TimeToCompleteMovement(bool run, bool mounted) {
    return StepTimes[mounted ? 1 : 0][run ? 1 : 0];
}

void MovementSpeed::GetPixelOffset(std::uint8_t direction, float& x, float& y, float frames) {
    const OffsetRule& rule = OffsetRules[direction & 7];
    const float step = 22.0f / frames;
    x = Clamp(Scale(rule.xFactor, step, x), rule.xLimit);
    y = Clamp(Scale(rule.yFactor, step, y), rule.yLimit);
}
