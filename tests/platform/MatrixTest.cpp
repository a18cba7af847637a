// Matrix: the projection the batcher uses and the inverse the camera uses.
#include <gtest/gtest.h>

#include "platform/Matrix.h"

using namespace Platform;

TEST(MatrixTest, OrthographicOffCenterMapsTheScreenCornersToClipCorners) {
    const Matrix m = Matrix::CreateOrthographicOffCenter(0, 800, 600, 0, -32768, 32767);
    // Screen y grows downwards and clip y upwards, so the top edge 0 maps to 1 and the bottom edge
    // 600 to -1.
    const struct {
        Vector2 in, out;
    } cases[] = {{{0, 0}, {-1, 1}}, {{800, 600}, {1, -1}}, {{400, 300}, {0, 0}}};
    for (const auto& c : cases) {
        const Vector2 r = Matrix::Transform(c.in, m);
        EXPECT_NEAR(r.x, c.out.x, 1e-6);
        EXPECT_NEAR(r.y, c.out.y, 1e-6);
    }
}

TEST(MatrixTest, InverseUndoesAndSingularGivesNothing) {
    const Matrix m = Matrix::CreateScale(2, 4, 1) * Matrix::CreateTranslation(10, -6, 0);
    const auto inv = Matrix::Invert(m);
    ASSERT_TRUE(inv.has_value());
    const Vector2 p = Matrix::Transform(Matrix::Transform(Vector2{3, 5}, m), *inv);
    EXPECT_NEAR(p.x, 3, 1e-5);
    EXPECT_NEAR(p.y, 5, 1e-5);
    // Pins the multiplication order: scaling first gives (2, 4), then the move gives (12, -2). The
    // other order would give (22, -20).
    EXPECT_EQ(Matrix::Transform(Vector2{1, 1}, m), (Vector2{12, -2}));
    // A zero scale flattens x, so no inverse can bring it back.
    EXPECT_FALSE(Matrix::Invert(Matrix::CreateScale(0, 1, 1)).has_value());
}
