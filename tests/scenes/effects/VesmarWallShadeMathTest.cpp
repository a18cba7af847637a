// VesmarWallShadeMath: wall edges of sprites, slabs, silhouettes, shadow quads, lit faces and clipping.
#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdint>
#include <initializer_list>
#include <span>
#include <stdexcept>
#include <vector>

#include "scenes/effects/VesmarWallShadeMath.h"

using Platform::Vector2;

namespace {

// A span of opaque pixels on one row; lo and hi are both included, so {26, 14, 14} is a single
// pixel.
struct Run {
    int row, lo, hi;
};

// A transparent sprite with opaque pixels on the given row spans.
std::vector<uint32_t> Sprite(int width, int height, std::initializer_list<Run> runs) {
    std::vector<uint32_t> pixels(static_cast<std::size_t>(width * height), 0);
    for (const Run& r : runs) {
        for (int x = r.lo; x <= r.hi; ++x) {
            pixels[static_cast<std::size_t>(r.row * width + x)] = 0xFF808080u;
        }
    }
    return pixels;
}

// Position along the wall in the low half, the wall's line in the high half: x and y for south
// edges, y and x for east edges. Sorting the numbers therefore groups by line and orders along it.
uint32_t Packed(uint32_t low, uint32_t high) {
    return low | high << 16;
}

// Slab of the tiles x 3 and 4 along their south edges in row 5.
const VesmarWallSlab wallRow5{1, 2.5f, 5.5f - 0.16f, 4.5f, 5.5f};

// Corners come from float arithmetic such as 5.5 - 0.16, so the comparison allows a few units in
// the last place.
void ExpectPoint(Vector2 actual, Vector2 expected) {
    EXPECT_FLOAT_EQ(actual.x, expected.x);
    EXPECT_FLOAT_EQ(actual.y, expected.y);
}

} // namespace

TEST(VesmarWallShadeMathTest, BaseEdgesLookAtTheRowsAboveTheLowestPixels) {
    // Width 44: the middle is column 22; the lowest pixels are on row 39, so rows 26 to 28 count.
    const struct {
        const char* name;
        std::vector<uint32_t> pixels;
        int width, height;
        uint8_t expected;
    } cases[] = {
        {"base on both edges", Sprite(44, 40, {{27, 10, 34}, {39, 20, 24}}), 44, 40, 3},
        {"exactly 8 each way", Sprite(44, 40, {{26, 14, 14}, {28, 30, 30}, {39, 22, 22}}), 44, 40, 3},
        {"only the middle", Sprite(44, 40, {{27, 15, 29}, {39, 22, 22}}), 44, 40, 0},
        {"left edge", Sprite(44, 40, {{28, 10, 25}, {39, 22, 22}}), 44, 40, 1},
        {"right edge", Sprite(44, 40, {{26, 20, 34}, {39, 22, 22}}), 44, 40, 2},
        {"wide rows outside the band", Sprite(44, 40, {{25, 0, 43}, {29, 0, 43}, {39, 22, 22}}), 44, 40, 0},
        {"short sprite uses row 0", Sprite(44, 6, {{0, 0, 43}, {5, 22, 22}}), 44, 6, 3},
        {"empty", Sprite(44, 40, {}), 44, 40, 0},
        {"no width", Sprite(44, 40, {{27, 10, 34}}), 0, 40, 0},
        {"too few pixels", Sprite(44, 39, {{27, 10, 34}, {38, 22, 22}}), 44, 40, 0},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(VesmarWallShadeMath::BaseEdges(c.pixels, c.width, c.height), c.expected) << c.name;
    }
}

TEST(VesmarWallShadeMathTest, MergeJoinsAdjacentEdgesIntoSlabs) {
    // Unsorted and with (3, 5) twice, since Merge has to order the edges and absorb duplicates
    // itself. The last two pack to 0x1FFFF and 0x20000, which are neighbours as numbers but not as
    // tiles.
    std::vector<uint32_t> south{Packed(6, 5), Packed(3, 5),      Packed(4, 5),
                                Packed(3, 5), Packed(0xFFFF, 1), Packed(0, 2)};
    std::vector<uint32_t> east{Packed(8, 2), Packed(7, 2)};
    // One element is too small for the result, so Merge has to enlarge the vector. The returned
    // count, not the size, tells how many slabs are valid.
    std::vector<VesmarWallSlab> slabs(1);
    ASSERT_EQ(VesmarWallShadeMath::Merge(south, east, slabs), 5);
    ASSERT_GE(slabs.size(), 5u);
    // South slabs come first, ordered by row, then the east ones. A tile reaches half a unit to
    // each side of its centre, so x 3 and 4 join to 2.5 to 4.5, while x 6 stays apart because 5 is
    // absent. The slab is 0.16 thick and lies inside the tile's edge.
    const VesmarWallSlab expected[] = {
        // Consecutive packed values on different rows stay apart.
        {1, 0xFFFF - 0.5f, 1.5f - 0.16f, 0xFFFF + 0.5f, 1.5f},
        {1, -0.5f, 2.5f - 0.16f, 0.5f, 2.5f},
        {1, 2.5f, 5.5f - 0.16f, 4.5f, 5.5f},
        {1, 5.5f, 5.5f - 0.16f, 6.5f, 5.5f},
        {2, 2.5f - 0.16f, 6.5f, 2.5f, 8.5f},
    };
    for (int i = 0; i < 5; ++i) {
        EXPECT_EQ(slabs[static_cast<std::size_t>(i)], expected[i]) << i;
    }
    EXPECT_FLOAT_EQ(slabs[2].minY, 5.34f);
    // Merge sorts the two lists it is given in place, so callers must not rely on their old order.
    EXPECT_TRUE(std::is_sorted(south.begin(), south.end()));
    EXPECT_TRUE(std::is_sorted(east.begin(), east.end()));

    // MergeOne takes a list that it cannot sort, so this one is already in ascending order.
    const std::vector<uint32_t> more{Packed(1, 1), Packed(9, 1)};
    // Writing starts at index 5 behind the existing slabs, and the return value is the new total:
    // 5 + 2 = 7.
    EXPECT_EQ(VesmarWallShadeMath::MergeOne(more, 2, 5, slabs), 7);
    EXPECT_EQ(slabs[6], (VesmarWallSlab{2, 1.5f - 0.16f, 8.5f, 1.5f, 9.5f}));
    std::vector<VesmarWallSlab> none;
    EXPECT_EQ(VesmarWallShadeMath::Merge({}, {}, none), 0);
}

TEST(VesmarWallShadeMathTest, FacesAreSeenFromTheirOwnSide) {
    const struct {
        int kind;
        float lx, ly;
        bool expected;
    } cases[] = {{1, 0, 0.421f, true}, {1, 9, 0.419f, false}, {2, 0.421f, 0, true}, {2, 0.419f, 9, false}};
    // The light has to lie beyond 0.42, the middle of the slab that spans 0.34 to 0.5 in tile 0.
    // The coordinate along the wall does not matter, as the 9 shows.
    for (const auto& c : cases) {
        EXPECT_EQ(VesmarWallShadeMath::Visible(c.kind, 0, 0, c.lx, c.ly), c.expected) << c.kind;
    }
}

TEST(VesmarWallShadeMathTest, SilhouetteTakesTheOuterCornersSeenFromTheLight) {
    // Point a is the corner on the left as seen from the light and b the one on the right, with y
    // pointing south. From the south a is the west corner, from the north the east one. A light
    // inside the slab or within 0.04 of it has no silhouette: 5.34 - 5.31 = 0.03 is refused, 5.34
    // - 5.29 = 0.05 is accepted.
    const struct {
        const char* name;
        float lx, ly;
        bool expected;
        Vector2 a, b;
    } cases[] = {
        {"from the south", 3.5f, 8, true, {2.5f, 5.5f}, {4.5f, 5.5f}},
        {"from the north", 3.5f, 2, true, {4.5f, 5.34f}, {2.5f, 5.34f}},
        {"from the east", 8, 5.42f, true, {4.5f, 5.5f}, {4.5f, 5.34f}},
        {"inside", 3, 5.45f, false, {0, 0}, {0, 0}},
        {"within 0.04", 3, 5.31f, false, {0, 0}, {0, 0}},
        {"just beyond 0.04", 3, 5.29f, true, {4.5f, 5.34f}, {2.5f, 5.34f}},
    };
    for (const auto& c : cases) {
        // Starting from 7 shows that a refusal writes zeros instead of leaving the points as they
        // were.
        Vector2 a{7, 7};
        Vector2 b{7, 7};
        EXPECT_EQ(VesmarWallShadeMath::Silhouette(wallRow5, a, b, c.lx, c.ly), c.expected) << c.name;
        ExpectPoint(a, c.a);
        ExpectPoint(b, c.b);
    }
}

TEST(VesmarWallShadeMathTest, ShadowQuadStartsAtTheCornersAndRunsAwayFromTheLight) {
    constexpr float s = 0.70710677f; // 1 / sqrt(2)
    std::array<Vector2, 4> quad{};
    // A wall across the light's view at 45 degrees to each corner: both rays run 2 / s = 2.83 tiles.
    VesmarWallShadeMath::Shadow(quad, {-1, 1}, {1, 1}, {0, 0}, 2, 0.1f);
    // The near corners are moved outward by 0.1, each at right angles to its own ray. Points 0 and
    // 1 are near, 2 and 3 far, so the four run around the quad without crossing.
    ExpectPoint(quad[0], {-1 - 0.1f * s, 1 - 0.1f * s});
    ExpectPoint(quad[1], {1 + 0.1f * s, 1 - 0.1f * s});
    ExpectPoint(quad[2], {1 + 0.1f * s + 2, 1 - 0.1f * s + 2});
    ExpectPoint(quad[3], {-1 - 0.1f * s - 2, 1 - 0.1f * s + 2});

    // Rays grazing the wall are capped at 300 tiles.
    VesmarWallShadeMath::Shadow(quad, {10, 0.1f}, {20, 0.1f}, {0, 0}, 20, 0);
    // The rays meet the wall at a cosine of about 0.01. Even with the divisor held at 0.04 the
    // reach would be 20 / 0.04 = 500, so the cap decides.
    EXPECT_FLOAT_EQ(std::hypot(quad[3].x - quad[0].x, quad[3].y - quad[0].y), 300);
    EXPECT_FLOAT_EQ(std::hypot(quad[2].x - quad[1].x, quad[2].y - quad[1].y), 300);

    // A wall seen end-on has no edge normal: the reach is the minimum over 0.04.
    VesmarWallShadeMath::Shadow(quad, {3, 4}, {3, 4}, {0, 0}, 2, 0);
    ExpectPoint(quad[0], {3, 4});
    // The reach is 2 / 0.04 = 50 along the direction (0.6, 0.8): (3, 4) + (30, 40).
    ExpectPoint(quad[3], {33, 44});

    EXPECT_NO_THROW(VesmarWallShadeMath::Shadow(quad, {-1, 1}, {1, 1}, {0, 0}, 300, 0));
    // A minimum reach equal to the cap is accepted; one above it contradicts the cap and throws.
    // An output span with fewer than four points throws as well.
    EXPECT_THROW(VesmarWallShadeMath::Shadow(quad, {-1, 1}, {1, 1}, {0, 0}, 301, 0), std::range_error);
    std::array<Vector2, 3> small{};
    EXPECT_THROW(VesmarWallShadeMath::Shadow(small, {-1, 1}, {1, 1}, {0, 0}, 2, 0), std::range_error);
}

TEST(VesmarWallShadeMathTest, SegmentsAgainstSlabs) {
    // The slab covers x 2.5 to 4.5 and y 5.34 to 5.5. The first diagonal enters exactly at the
    // corner (2.5, 5.5) and goes on inside; the second ends at x 2.3 and never reaches the slab's
    // range.
    const struct {
        const char* name;
        Vector2 from, to;
        bool expected;
    } cases[] = {
        {"through the slab", {3.5f, 8}, {3.5f, 2}, true},
        {"parallel to y, beside it", {1, 8}, {1, 2}, false},
        {"stops short", {3.5f, 8}, {3.5f, 6}, false},
        {"along the slab", {0, 5.4f}, {10, 5.4f}, true},
        {"parallel to x, beside it", {0, 5.6f}, {10, 5.6f}, false},
        {"diagonal through a corner", {2, 6}, {3, 5}, true},
        {"diagonal past a corner", {1.5f, 5.8f}, {2.3f, 5}, false},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(VesmarWallShadeMath::Crosses(wallRow5, c.from, c.to), c.expected) << c.name;
    }

    // Slab narrows the part of a segment, as fractions of its length, that lies between two bounds
    // on one axis. From 0 with a length of 10, the bounds 2 and 4 are met at 0.2 and 0.4.
    float sMin = 0, sMax = 1;
    EXPECT_TRUE(VesmarWallShadeMath::Slab(sMin, sMax, 0, 10, 2, 4));
    EXPECT_FLOAT_EQ(sMin, 0.2f);
    EXPECT_FLOAT_EQ(sMax, 0.4f);
    // Run backwards from 10, bound 4 is met first at 0.6 and bound 2 at 0.8, so entry and exit
    // have to be swapped.
    sMin = 0, sMax = 1;
    EXPECT_TRUE(VesmarWallShadeMath::Slab(sMin, sMax, 10, -10, 2, 4));
    EXPECT_FLOAT_EQ(sMin, 0.6f);
    EXPECT_FLOAT_EQ(sMax, 0.8f);
    // With no movement on this axis there is nothing to divide by. The start point alone decides,
    // and the interval must stay as it was.
    sMin = 0.1f, sMax = 0.9f;
    EXPECT_TRUE(VesmarWallShadeMath::Slab(sMin, sMax, 3, 0, 2, 4));
    EXPECT_FALSE(VesmarWallShadeMath::Slab(sMin, sMax, 5, 0, 2, 4));
    EXPECT_EQ(sMin, 0.1f);
    EXPECT_EQ(sMax, 0.9f);
}

TEST(VesmarWallShadeMathTest, LightsDecidesWhetherAWallFaceIsLit) {
    // A second wall two rows south, at y 7.34 to 7.5, stands between the south face of row 5 and a
    // light at y 8.
    const VesmarWallSlab wallRow7{1, 2.5f, 7.5f - 0.16f, 4.5f, 7.5f};
    const VesmarWallSlab both[] = {wallRow5, wallRow7};
    const VesmarWallSlab own[] = {wallRow5};
    // Flag 1 is a south face and 2 an east face; without flags an ordinary wall is unlit. A wall's
    // own slab does not darken the face turned to the light. A window is also lit by a light on
    // its own tile, here (3.2, 5.3) on tile (3, 5), even without flags, but not by one behind it.
    const struct {
        const char* name;
        uint8_t flags;
        int tx, ty;
        std::span<const VesmarWallSlab> slabs;
        bool window;
        Vector2 light;
        bool expected;
    } cases[] = {
        {"south face, light in front", 1, 3, 5, own, false, {3.5f, 8}, true},
        {"south face, light behind", 1, 3, 5, own, false, {3.5f, 2}, false},
        {"south face, another wall between", 1, 3, 5, both, false, {3.5f, 8}, false},
        {"east face, light in front", 2, 6, 2, {}, false, {8, 2}, true},
        {"east face, light behind", 2, 6, 2, {}, false, {5, 2}, false},
        {"no edges", 0, 3, 5, own, false, {3.5f, 8}, false},
        {"window with the light on its tile", 0, 3, 5, both, true, {3.2f, 5.3f}, true},
        {"window with the light behind", 1, 3, 5, own, true, {3.5f, 2}, false},
        {"window lit from in front", 1, 3, 5, own, true, {3.5f, 8}, true},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(VesmarWallShadeMath::Lights(c.flags, c.tx, c.ty, c.slabs, c.window, c.light), c.expected)
            << c.name;
    }
    EXPECT_TRUE(VesmarWallShadeMath::Clear({}, {0, 0}, {5, 5}));
    // Unlike Lights, Clear knows no own wall: any slab given to it that the segment crosses blocks
    // the view.
    EXPECT_FALSE(VesmarWallShadeMath::Clear(own, {3.5f, 2}, {3.5f, 8}));
}

TEST(VesmarWallShadeMathTest, ClipCutsPolygonsToTheRectangle) {
    const struct {
        const char* name;
        std::vector<Vector2> in;
        std::vector<Vector2> expected;
    } cases[] = {
        {"inside", {{1, 1}, {5, 1}, {1, 5}}, {{1, 1}, {5, 1}, {1, 5}}},
        {"outside", {{20, 20}, {25, 20}, {20, 25}}, {}},
        {"over the left edge", {{-1, 0}, {1, 0}, {1, 2}, {-1, 2}}, {{0, 0}, {1, 0}, {1, 2}, {0, 2}}},
        // The corner on both bounds is inside, so the last crossing repeats it.
        {"over the right and bottom edges",
         {{5, 5}, {15, 5}, {5, 15}},
         {{5, 10}, {5, 5}, {10, 5}, {10, 10}, {10, 10}}},
        {"nothing", {}, {}},
    };
    for (const auto& c : cases) {
        std::array<Vector2, 12> out{};
        const int n = VesmarWallShadeMath::Clip(c.in, out, 0, 0, 10, 10);
        ASSERT_EQ(n, static_cast<int>(c.expected.size())) << c.name;
        for (int i = 0; i < n; ++i) {
            EXPECT_EQ(out[static_cast<std::size_t>(i)], c.expected[static_cast<std::size_t>(i)])
                << c.name << " " << i;
        }
    }

    std::array<Vector2, 2> two{};
    // Clipping this square gives four points. With room for two, the first two are kept and the
    // count is 2, so nothing is written past the span.
    const std::vector<Vector2> square{{-1, 0}, {1, 0}, {1, 2}, {-1, 2}};
    ASSERT_EQ(VesmarWallShadeMath::Clip(square, two, 0, 0, 10, 10), 2);
    EXPECT_EQ(two[0], (Vector2{0, 0}));
    EXPECT_EQ(two[1], (Vector2{1, 0}));

    // Twelve points are the input limit; a thirteenth throws even though these points lie inside
    // the rectangle and would need no cutting.
    const std::vector<Vector2> thirteen(13, Vector2{1, 1});
    std::array<Vector2, 12> out{};
    EXPECT_THROW(VesmarWallShadeMath::Clip(thirteen, out, 0, 0, 10, 10), std::range_error);
}

TEST(VesmarWallShadeMathTest, ClipOfATwelveGonCutOnAllSidesKeepsEveryPoint) {
    // Each cut takes one corner and puts two points in its place: sixteen, more than the twelve put in.
    std::vector<Vector2> gon;
    // Corners stand every 30 degrees at radius 10. The four on the axes lie beyond 9 and their
    // neighbours reach only 8.66, so each side cuts off one corner: 12 - 4 + 8 = 16.
    for (int i = 0; i < 12; ++i) {
        const double a = i * 3.141592653589793 / 6;
        gon.push_back({static_cast<float>(10 * std::cos(a)), static_cast<float>(10 * std::sin(a))});
    }
    std::array<Vector2, 16> out{};
    const int n = VesmarWallShadeMath::Clip(gon, out, -9, -9, 9, 9);
    EXPECT_EQ(n, 16);
    for (int i = 0; i < n; ++i) {
        // Compared without tolerance, so a cut point must not overshoot the bound even by
        // rounding.
        EXPECT_GE(out[static_cast<std::size_t>(i)].x, -9);
        EXPECT_LE(out[static_cast<std::size_t>(i)].x, 9);
        EXPECT_GE(out[static_cast<std::size_t>(i)].y, -9);
        EXPECT_LE(out[static_cast<std::size_t>(i)].y, 9);
    }
}

// One tile step is 22 pixels on each screen axis and one unit of height is 4 pixels up: x' = 22 (x
// - y), y' = 22 (x + y) - 4z. For height 5 at (2, 3) that gives -22 and 110 - 20 = 90.
TEST(VesmarWallShadeMathTest, ProjectGoesFromTileSpaceToTheWorldTarget) {
    EXPECT_EQ(VesmarWallShadeMath::Project(0, {1, 0}), (Vector2{22, 22}));
    EXPECT_EQ(VesmarWallShadeMath::Project(5, {2, 3}), (Vector2{-22, 90}));
    EXPECT_EQ(VesmarWallShadeMath::Project(-10, {0.5f, 0.5f}), (Vector2{0, 62}));
}
