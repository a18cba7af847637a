// Directions from positions and from the held arrow keys.
#include "game/DirectionHelper.h"

#include <array>
#include <cstdlib>

namespace {

using D = Direction;

// By the signs of dx (rows) and dy (columns): negative, zero, positive.
constexpr std::array<std::array<Direction, 3>, 3> StepDirections = {{
    {D::Up, D::West, D::Left},
    {D::North, D::None, D::South},
    {D::Right, D::East, D::Down},
}};

constexpr int SignIndex(std::int64_t v) {
    return v < 0 ? 0 : v == 0 ? 1 : 2;
}

enum Arrow : unsigned { ArrowUp = 1, ArrowDown = 2, ArrowLeft = 4, ArrowRight = 8 };

// The first rule whose keys are all held wins.
struct ArrowRule {
    unsigned keys;
    Direction direction;
};
constexpr std::array<ArrowRule, 8> ArrowRules = {{
    {ArrowUp | ArrowLeft, D::West},
    {ArrowUp | ArrowRight, D::North},
    {ArrowUp, D::Up},
    {ArrowDown | ArrowLeft, D::South},
    {ArrowDown | ArrowRight, D::East},
    {ArrowDown, D::Down},
    {ArrowLeft, D::Left},
    {ArrowRight, D::Right},
}};

} // namespace

Direction DirectionHelper::GetDirectionAB(std::int32_t x1, std::int32_t y1, std::int32_t x2,
                                          std::int32_t y2) {
    // 64-bit, so that no pair of 32-bit points overflows.
    const std::int64_t dx = std::int64_t{x1} - x2;
    const std::int64_t dy = std::int64_t{y1} - y2;
    // Screen offsets of point 1 from point 2, doubled.
    const std::int64_t a = 44 * (dx - dy);
    const std::int64_t c = 44 * (dx + dy);
    const std::int64_t absA = std::llabs(a);
    const std::int64_t absC = std::llabs(c);

    if (absC / 2 >= absA)
        return c > 0 ? D::Up : D::Down;
    if (absA / 2 >= absC)
        return a > 0 ? D::Left : D::Right;
    if (a >= 0)
        return c >= 0 ? D::West : D::South;
    return c >= 0 ? D::North : D::East;
}

Direction DirectionHelper::CalculateDirection(std::int32_t x1, std::int32_t y1, std::int32_t x2,
                                              std::int32_t y2) {
    const std::int64_t dx = std::int64_t{x2} - x1;
    const std::int64_t dy = std::int64_t{y2} - y1;
    return StepDirections[SignIndex(dx)][SignIndex(dy)];
}

Direction DirectionHelper::DirectionFromKeyboardArrows(bool up, bool down, bool left, bool right) {
    const unsigned held =
        (up ? ArrowUp : 0u) | (down ? ArrowDown : 0u) | (left ? ArrowLeft : 0u) | (right ? ArrowRight : 0u);
    for (const ArrowRule& rule : ArrowRules) {
        if ((held & rule.keys) == rule.keys)
            return rule.direction;
    }
    return D::None;
}
