// The land fold: which diagonal splits a quad, the vertex turn and points on the split quad.
#include <gtest/gtest.h>

#include "render/VesmarLandFold.h"

using Platform::Vector3;

TEST(VesmarLandFoldTest, FoldsWhenTheSideCornersDifferMoreThanTopAndBottom) {
    const struct {
        int top, right, left, bottom;
        bool down;
    } cases[] = {{0, 10, 0, 0, true},
                 {10, 0, 0, 0, false},
                 {0, 5, 0, 5, false}, // equal differences keep the default split
                 {3, -4, 4, 0, true},
                 {INT32_MIN, INT32_MAX, INT32_MIN, INT32_MIN, true}};
    for (const auto& c : cases) {
        EXPECT_EQ(VesmarLandFold::Down(c.top, c.right, c.left, c.bottom), c.down)
            << c.top << "," << c.right << "," << c.left << "," << c.bottom;
    }
    VesmarLandFold::set_FoldingOff(true);
    EXPECT_FALSE(VesmarLandFold::Down(0, 10, 0, 0));
    VesmarLandFold::set_FoldingOff(false);
    EXPECT_TRUE(VesmarLandFold::Down(0, 10, 0, 0));
}

TEST(VesmarLandFoldTest, TurningMovesWholeVerticesOnePlace) {
    SpriteQuad q;
    for (size_t i = 0; i < 4; ++i) {
        const float f = float(i);
        q.vertices[i] = {{f, 0, 0}, {0, f, 0}, {0, 0, f}, {f, f, f}};
    }
    VesmarLandFold::Turn(q);
    const float from[4] = {1, 3, 0, 2};
    for (size_t i = 0; i < 4; ++i) {
        EXPECT_EQ(q.vertices[i].position.x, from[i]) << i;
        EXPECT_EQ(q.vertices[i].normal.y, from[i]) << i;
        EXPECT_EQ(q.vertices[i].textureCoordinate.z, from[i]) << i;
        EXPECT_EQ(q.vertices[i].hue, (Vector3{from[i], from[i], from[i]})) << i;
    }
}

TEST(VesmarLandFoldTest, PointsLieOnTheTriangleOfTheActualSplit) {
    // A diamond with the right corner raised.
    const Vector3 top{22, 0, 0}, right{44, 22, 10}, left{0, 22, 0}, bottom{22, 44, 0};
    auto at = [&](bool fold, float s, float t) {
        return VesmarLandFold::At(fold, s, t, top, right, left, bottom);
    };
    EXPECT_EQ(at(false, 0, 0), top);
    EXPECT_EQ(at(false, 1, 0), right);
    EXPECT_EQ(at(false, 0, 1), left);
    EXPECT_EQ(at(false, 1, 1), bottom);
    EXPECT_EQ(at(true, 1, 1), bottom);
    EXPECT_EQ(at(true, 1, 0), right);
    // The middle lies on the split diagonal: right-left unfolded, top-bottom folded.
    EXPECT_EQ(at(false, 0.5f, 0.5f), (Vector3{22, 22, 5}));
    EXPECT_EQ(at(true, 0.5f, 0.5f), (Vector3{22, 22, 0}));
    // Off the diagonal the two splits agree on the triangle they share.
    EXPECT_EQ(at(false, 0.25f, 0.5f), (Vector3{16.5f, 16.5f, 2.5f}));
    EXPECT_EQ(at(true, 0.25f, 0.5f), (Vector3{16.5f, 16.5f, 0}));
    EXPECT_EQ(at(true, 0.75f, 0.25f), (Vector3{33, 22, 5}));
}
