// VesmarCaveMath: the flood of the cave mask, its order and limits, and the roof window.
#include <gtest/gtest.h>

#include <set>
#include <stdexcept>
#include <utility>
#include <vector>

#include "scenes/effects/VesmarCaveMath.h"

namespace {

// Small height functions stand in for a map, and the tests read the byte mask the flood fill
// leaves. They get map positions and subtract this centre, which lies far from zero so that a
// mix-up of offsets and positions would show. The roof lookup is tested apart, on a mask filled by
// hand.
constexpr int32_t Cx = 1000, Cy = 2000;

// A byte the fill neither marks nor clears stays at 0xEE, which fails the checks on single tiles
// and spoils the sum of the mask.
std::vector<uint8_t> Mask() {
    return std::vector<uint8_t>(VesmarCaveMath::Cells, 0xEE);
}

// The centre sits at row and column 48, so offsets reach from -48 to 47. (3, 3) becomes 51 * 96 +
// 51 = 4947.
uint8_t At(const std::vector<uint8_t>& mask, int32_t dx, int32_t dy) {
    return mask[size_t((dy + 48) * 96 + dx + 48)];
}

} // namespace

TEST(VesmarCaveMathTest, TheRoofIsTheHighGroundConnectedToTheCentre) {
    // High ground 3 tiles around the centre, a hole without land in it, a higher island apart.
    const auto ground = [](int32_t x, int32_t y) {
        const int32_t dx = x - Cx, dy = y - Cy;
        // The hole stops the fill on this tile only: (3, 0) behind it is still reached through (2,
        // 1) and (3, 1).
        if (dx == 2 && dy == 0)
            return VesmarCaveMath::NoGround;
        if (std::abs(dx) <= 3 && std::abs(dy) <= 3)
            return 40;
        if (dx >= 10 && dx <= 12 && dy == 0)
            return 90;
        return dx == 4 && dy == 0 ? 30 : 10; // 30 is the limit itself: not above it
    };
    std::vector<uint8_t> mask = Mask();
    std::vector<int32_t> stack(VesmarCaveMath::Cells);
    VesmarCaveMath::Roof(ground, Cx, Cy, 30, mask, stack);
    struct Case {
        int32_t dx, dy;
        uint8_t expected;
    };
    const Case cases[] = {{0, 0, 1},  {3, 3, 1}, {-3, -3, 1},   {2, 0, 0},  {4, 0, 0},
                          {11, 0, 0}, {0, 4, 0}, {-48, -48, 0}, {47, 47, 0}};
    for (const Case& c : cases)
        EXPECT_EQ(At(mask, c.dx, c.dy), c.expected) << c.dx << "," << c.dy;
    int32_t marked = 0;
    for (uint8_t v : mask)
        marked += v;
    EXPECT_EQ(marked, 48) << "7 x 7 less the hole, every other byte cleared";
}

TEST(VesmarCaveMathTest, TheFloodAsksEastWestSouthNorthFromTheLastPushedCell) {
    std::vector<std::pair<int32_t, int32_t>> asked;
    // The centre itself would answer 0 here, below the limit of 20, yet the fill starts from it
    // without asking.
    const auto ground = [&asked](int32_t x, int32_t y) {
        asked.emplace_back(x - Cx, y - Cy);
        return (x - Cx == 1 || x - Cx == -1) && y == Cy ? 50 : 0;
    };
    std::vector<uint8_t> mask = Mask();
    std::vector<int32_t> stack(16);
    VesmarCaveMath::Roof(ground, Cx, Cy, 20, mask, stack);
    // Tiles already marked are not asked about again, so west and east both leave out the centre.
    const std::vector<std::pair<int32_t, int32_t>> expected = {
        {1, 0},  {-1, 0}, {0, 1},   {0, -1}, // the centre
        {-2, 0}, {-1, 1}, {-1, -1},          // west, pushed last, comes first
        {2, 0},  {1, 1},  {1, -1}};
    EXPECT_EQ(asked, expected);
}

TEST(VesmarCaveMathTest, TheFillStaysInsideItsWindowAndRefusesTooSmallBuffers) {
    std::set<std::pair<int32_t, int32_t>> asked;
    const auto everywhere = [&asked](int32_t x, int32_t y) {
        asked.emplace(x - Cx, y - Cy);
        return 100;
    };
    std::vector<uint8_t> mask = Mask();
    std::vector<int32_t> stack(VesmarCaveMath::Cells);
    VesmarCaveMath::Roof(everywhere, Cx, Cy, 0, mask, stack);
    for (uint8_t v : mask)
        ASSERT_EQ(v, 1);
    // Pairs sort by x first, so the two ends of the set give the lowest and highest x offset, not
    // y.
    EXPECT_EQ(asked.begin()->first, -48);
    EXPECT_EQ(asked.rbegin()->first, 47);

    // All four neighbours of the centre are roof here and wait on the stack together, one more
    // than it holds.
    std::vector<int32_t> small(3);
    EXPECT_THROW(VesmarCaveMath::Roof(everywhere, Cx, Cy, 0, mask, small), std::runtime_error) << "overflow";
    std::vector<int32_t> none;
    EXPECT_THROW(VesmarCaveMath::Roof(everywhere, Cx, Cy, 0, mask, none), std::runtime_error);
    // Centre is also the index of the middle tile, so a mask of that many bytes ends just before
    // it.
    std::vector<uint8_t> shortMask(VesmarCaveMath::Centre);
    EXPECT_THROW(VesmarCaveMath::Roof(everywhere, Cx, Cy, 0, shortMask, stack), std::runtime_error);
    // A mask just holding the centre fills what it has and nothing beyond.
    std::vector<uint8_t> half(VesmarCaveMath::Centre + 1);
    VesmarCaveMath::Roof(everywhere, Cx, Cy, 0, half, stack);
    EXPECT_EQ(half.back(), 1);
}

TEST(VesmarCaveMathTest, TilesOutsideTheWindowAreRoofAndInsideTheMaskAnswers) {
    std::vector<uint8_t> mask(VesmarCaveMath::Cells, 0);
    // The last column inside the window: 47 is answered by this byte, 48 by the window's edge.
    mask[size_t(48 * 96 + 47 + 48)] = 1;    // 47 east
    mask[size_t((-48 + 48) * 96 + 48)] = 1; // 48 north
    struct Case {
        int32_t dx, dy;
        bool expected;
    };
    const Case cases[] = {{48, 0, true},  {47, 0, true},  {46, 0, false}, {-48, 0, false}, {-49, 0, true},
                          {0, -48, true}, {0, -49, true}, {0, 47, false}, {0, 48, true},   {0, 0, false}};
    for (const Case& c : cases)
        EXPECT_EQ(VesmarCaveMath::IsRoof(mask, Cx, Cy, Cx + c.dx, Cy + c.dy), c.expected)
            << c.dx << "," << c.dy;
}
