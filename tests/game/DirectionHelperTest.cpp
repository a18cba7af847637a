/*
 * Checks three ways of getting a Direction: from the signs of a step between two tiles, from the
 * angle of that step on the screen, and from the arrow keys held. The first two share one table of
 * neighbouring tiles, where they must agree; their own cases then cover longer steps, equal points
 * and the ends of the 32-bit range. The tests share constants only, so their order does not
 * matter.
 */
#include "game/DirectionHelper.h"

#include <gtest/gtest.h>

#include <limits>

namespace {

// Max - Min is 4294967295, which does not fit in 32 bits, so these two show whether a difference
// is taken in a wider type.
constexpr std::int32_t Min = std::numeric_limits<std::int32_t>::min();
constexpr std::int32_t Max = std::numeric_limits<std::int32_t>::max();

// Holds just the second point; both tests that use it start from (10, 10).
struct StepCase {
    std::int32_t x2, y2;
    Direction expected;
};

// Point 2 on each tile around (10, 10), with the direction a step there takes.
const StepCase Neighbours[] = {
    {10, 9, Direction::North}, {11, 9, Direction::Right},  {11, 10, Direction::East},
    {11, 11, Direction::Down}, {10, 11, Direction::South}, {9, 11, Direction::Left},
    {9, 10, Direction::West},  {9, 9, Direction::Up},
};

TEST(DirectionHelperTest, CalculateDirectionFollowsTheSignsOfTheStep) {
    for (const StepCase& c : Neighbours)
        EXPECT_EQ(DirectionHelper::CalculateDirection(10, 10, c.x2, c.y2), c.expected) << c.x2 << "," << c.y2;
    // Equal points give None here, while GetDirectionAB answers Down for them.
    EXPECT_EQ(DirectionHelper::CalculateDirection(5, 5, 5, 5), Direction::None);
    EXPECT_EQ(DirectionHelper::CalculateDirection(5, 5, 6, 4), Direction::Right);
    EXPECT_EQ(DirectionHelper::CalculateDirection(0, 0, 100, -3), Direction::Right);
    // Differences beyond 32 bits keep their sign.
    EXPECT_EQ(DirectionHelper::CalculateDirection(Min, Max, Max, Min), Direction::Right);
    // The x difference is -4294967295; wrapped to 32 bits it would be 1 and read as East.
    EXPECT_EQ(DirectionHelper::CalculateDirection(Max, Min, Min, Min), Direction::West);
}

TEST(DirectionHelperTest, GetDirectionABFollowsTheScreenAngle) {
    for (const StepCase& c : Neighbours)
        EXPECT_EQ(DirectionHelper::GetDirectionAB(10, 10, c.x2, c.y2), c.expected) << c.x2 << "," << c.y2;
    struct Case {
        std::int32_t x1, y1, x2, y2;
        Direction expected;
    };
    // In the remarks below a is dx - dy and c is dx + dy. For (13, 9) they are 4 and 2, so half of
    // |a| just reaches |c| and the result is Right; for (14, 11) they are 3 and 5, and neither
    // half reaches the other.
    const Case cases[] = {
        {10, 10, 10, 9, Direction::North},
        {10, 10, 11, 10, Direction::East},
        {10, 10, 11, 9, Direction::Right},
        {10, 10, 10, 10, Direction::Down}, // no offset: the first rule holds
        {10, 10, 13, 9, Direction::Right}, // half of |a| equals |c|
        {10, 10, 12, 9, Direction::Right},
        {10, 10, 12, 11, Direction::Down},
        {10, 10, 14, 11, Direction::East}, // neither half reaches
        {10, 10, 9, 14, Direction::South},
        {10, 10, 7, 11, Direction::Left},
        {10, 10, 6, 9, Direction::West},
        {10, 10, 11, 6, Direction::North},
        {Min, Min, Max, Max, Direction::Down},
        {Max, Min, Min, Max, Direction::Left},
        {Min, Max, Max, Min, Direction::Right},
    };
    for (const Case& c : cases)
        EXPECT_EQ(DirectionHelper::GetDirectionAB(c.x1, c.y1, c.x2, c.y2), c.expected)
            << c.x1 << "," << c.y1 << " -> " << c.x2 << "," << c.y2;
}

// Opposite keys do not cancel: up wins over down, and left over right. Index 12 (up and down)
// gives Up like index 8, and index 3 (left and right) gives Left like index 2. One key alone gives
// a diagonal of the map, two neighbouring keys a straight direction: up and right, index 9, is
// North.
TEST(DirectionHelperTest, DirectionFromKeyboardArrowsForEveryCombination) {
    // Index: up 8, down 4, left 2, right 1.
    const Direction expected[16] = {
        Direction::None, Direction::Right, Direction::Left,  Direction::Left,
        Direction::Down, Direction::East,  Direction::South, Direction::South,
        Direction::Up,   Direction::North, Direction::West,  Direction::West,
        Direction::Up,   Direction::North, Direction::West,  Direction::West,
    };
    for (int keys = 0; keys < 16; ++keys) {
        const bool up = keys & 8, down = keys & 4, left = keys & 2, right = keys & 1;
        EXPECT_EQ(DirectionHelper::DirectionFromKeyboardArrows(up, down, left, right), expected[keys])
            << keys;
    }
}

} // namespace
