// The scissor stack: intersection of nested regions, restoring on pop, rectangles through a matrix.
#include <gtest/gtest.h>

#include <limits>

#include "platform/GraphicsFixture.h"
#include "render/ScissorStack.h"

using namespace Platform;

using ScissorStackTest = GraphicsFixture;

// Each push stores the intersection with the region on top and returns false, storing nothing,
// when that is empty. Callers must pop after a successful push only.
TEST_F(ScissorStackTest, PushedRegionsIntersectAndPopsRestoreTheEnclosingOneOrTheViewport) {
    GraphicsDevice& device = Device();
    ASSERT_TRUE(ScissorStack::PushScissors(device, {0, 0, 100, 100}));
    EXPECT_EQ(device.ScissorRectangle(), (Rectangle{0, 0, 100, 100}));
    ASSERT_TRUE(ScissorStack::PushScissors(device, {50, 50, 100, 100}));
    // The second region spans 50 to 150 and is cut at 100, leaving 50.
    EXPECT_EQ(device.ScissorRectangle(), (Rectangle{50, 50, 50, 50}));
    EXPECT_FALSE(ScissorStack::PushScissors(device, {200, 200, 10, 10}));
    EXPECT_FALSE(ScissorStack::PushScissors(device, {100, 50, 10, 10})); // touching is empty
    EXPECT_EQ(ScissorStack::Count(), 2);
    EXPECT_EQ(ScissorStack::PopScissors(device), (Rectangle{50, 50, 50, 50}));
    EXPECT_EQ(device.ScissorRectangle(), (Rectangle{0, 0, 100, 100}));
    EXPECT_EQ(ScissorStack::PopScissors(device), (Rectangle{0, 0, 100, 100}));
    EXPECT_EQ(device.ScissorRectangle(), device.GetViewport().Bounds());
    // An unmatched pop throws instead of returning an empty region.
    EXPECT_THROW(ScissorStack::PopScissors(device), std::runtime_error);
}

TEST_F(ScissorStackTest, RegionsFarOutDoNotOverflowTheIntersection) {
    GraphicsDevice& device = Device();
    constexpr int32_t Max = std::numeric_limits<int32_t>::max();
    // The right edge, Max - 10 + Max, does not fit in 32 bits; wrapped to a negative number, it
    // would make the region look empty.
    ASSERT_TRUE(ScissorStack::PushScissors(device, {Max - 10, 0, Max, 10}));
    EXPECT_TRUE(ScissorStack::PushScissors(device, {Max - 5, 0, 100, 5}));
    EXPECT_EQ(device.ScissorRectangle(), (Rectangle{Max - 5, 0, 100, 5}));
    // The stack is static, so the regions are popped to leave it empty.
    ScissorStack::PopScissors(device);
    ScissorStack::PopScissors(device);
}

TEST_F(ScissorStackTest, CalculatedRectanglesGoThroughTheMatrixAndSaturate) {
    const Matrix m = Matrix::CreateScale(1.5f, 2, 1) * Matrix::CreateTranslation(0.75f, -3, 0);
    // Both corners are transformed and truncated: x from 1.5 + 0.75 = 2.25 to 2, the right edge
    // from 6.75 to 6, so the width is 4.
    EXPECT_EQ(ScissorStack::CalculateScissors(m, 1, 2, 3, 4), (Rectangle{2, 1, 4, 8}));
    EXPECT_EQ(ScissorStack::CalculateScissors(Matrix::Identity(), -3, 0, 2, 1), (Rectangle{-3, 0, 2, 1}));
    const Matrix huge = Matrix::CreateScale(1e10f, 1, 1);
    EXPECT_EQ(ScissorStack::CalculateScissors(huge, 1, 0, 1, 1).x, std::numeric_limits<int32_t>::max());
    Matrix nan = Matrix::Identity();
    nan.m41 = std::numeric_limits<float>::quiet_NaN();
    // The translation makes both x edges NaN, and these become 0; y is unaffected.
    EXPECT_EQ(ScissorStack::CalculateScissors(nan, 5, 5, 5, 5), (Rectangle{0, 5, 0, 5}));
}
