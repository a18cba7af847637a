// Matrix: construction, product, inverse and point transforms.
#include "platform/Matrix.h"

#include <cmath>

namespace Platform {

// Builds, multiplies and inverts 4x4 matrices and applies them to points. The factories start from
// the identity that a default Matrix holds and overwrite just the entries that differ. The product
// and the inverse treat the members as a flat array of sixteen floats in row order, so the order
// of the fields must not change.
Matrix Matrix::CreateTranslation(float x, float y, float z) {
    Matrix m;
    m.m41 = x;
    m.m42 = y;
    m.m43 = z;
    return m;
}

Matrix Matrix::CreateScale(float x, float y, float z) {
    Matrix m;
    m.m11 = x;
    m.m22 = y;
    m.m33 = z;
    return m;
}

// Maps left..right and bottom..top to -1..1. With left 0 and right 800, m11 is 0.0025 and m41 is
// -1, so x = 800 lands on 1. With bottom 480 and top 0, y = 0 lands on 1 and y = 480 on -1, which
// puts the origin at the top. The two bounds of each pair must differ, or the division has a zero
// divisor.
Matrix Matrix::CreateOrthographicOffCenter(float left, float right, float bottom, float top, float zNear,
                                           float zFar) {
    Matrix m;
    m.m11 = 2.0f / (right - left);
    m.m22 = 2.0f / (top - bottom);
    // Depth looks down negative z: z = -zNear gives 0 and z = -zFar gives 1.
    m.m33 = 1.0f / (zNear - zFar);
    m.m41 = (left + right) / (left - right);
    m.m42 = (top + bottom) / (bottom - top);
    m.m43 = zNear / (zNear - zFar);
    return m;
}

// With row vectors a * b applies a first: scaling by 2 and then moving by 5 takes x = 1 to 7,
// while the other order gives 12.
Matrix operator*(const Matrix& a, const Matrix& b) {
    const float* x = a.Data();
    const float* y = b.Data();
    Matrix r;
    float* o = &r.m11;
    for (int row = 0; row < 4; ++row) {
        for (int col = 0; col < 4; ++col) {
            float sum = 0;
            for (int k = 0; k < 4; ++k) {
                sum += x[row * 4 + k] * y[k * 4 + col];
            }
            o[row * 4 + col] = sum;
        }
    }
    return r;
}

// Divides the adjugate by the determinant. The inv entries are cofactors stored already
// transposed, which is why they are filled column by column.
std::optional<Matrix> Matrix::Invert(const Matrix& mat) {
    const float* m = mat.Data();
    float inv[16];
    inv[0] = m[5] * m[10] * m[15] - m[5] * m[11] * m[14] - m[9] * m[6] * m[15] + m[9] * m[7] * m[14] +
             m[13] * m[6] * m[11] - m[13] * m[7] * m[10];
    inv[4] = -m[4] * m[10] * m[15] + m[4] * m[11] * m[14] + m[8] * m[6] * m[15] - m[8] * m[7] * m[14] -
             m[12] * m[6] * m[11] + m[12] * m[7] * m[10];
    inv[8] = m[4] * m[9] * m[15] - m[4] * m[11] * m[13] - m[8] * m[5] * m[15] + m[8] * m[7] * m[13] +
             m[12] * m[5] * m[11] - m[12] * m[7] * m[9];
    inv[12] = -m[4] * m[9] * m[14] + m[4] * m[10] * m[13] + m[8] * m[5] * m[14] - m[8] * m[6] * m[13] -
              m[12] * m[5] * m[10] + m[12] * m[6] * m[9];
    inv[1] = -m[1] * m[10] * m[15] + m[1] * m[11] * m[14] + m[9] * m[2] * m[15] - m[9] * m[3] * m[14] -
             m[13] * m[2] * m[11] + m[13] * m[3] * m[10];
    inv[5] = m[0] * m[10] * m[15] - m[0] * m[11] * m[14] - m[8] * m[2] * m[15] + m[8] * m[3] * m[14] +
             m[12] * m[2] * m[11] - m[12] * m[3] * m[10];
    inv[9] = -m[0] * m[9] * m[15] + m[0] * m[11] * m[13] + m[8] * m[1] * m[15] - m[8] * m[3] * m[13] -
             m[12] * m[1] * m[11] + m[12] * m[3] * m[9];
    inv[13] = m[0] * m[9] * m[14] - m[0] * m[10] * m[13] - m[8] * m[1] * m[14] + m[8] * m[2] * m[13] +
              m[12] * m[1] * m[10] - m[12] * m[2] * m[9];
    inv[2] = m[1] * m[6] * m[15] - m[1] * m[7] * m[14] - m[5] * m[2] * m[15] + m[5] * m[3] * m[14] +
             m[13] * m[2] * m[7] - m[13] * m[3] * m[6];
    inv[6] = -m[0] * m[6] * m[15] + m[0] * m[7] * m[14] + m[4] * m[2] * m[15] - m[4] * m[3] * m[14] -
             m[12] * m[2] * m[7] + m[12] * m[3] * m[6];
    inv[10] = m[0] * m[5] * m[15] - m[0] * m[7] * m[13] - m[4] * m[1] * m[15] + m[4] * m[3] * m[13] +
              m[12] * m[1] * m[7] - m[12] * m[3] * m[5];
    inv[14] = -m[0] * m[5] * m[14] + m[0] * m[6] * m[13] + m[4] * m[1] * m[14] - m[4] * m[2] * m[13] -
              m[12] * m[1] * m[6] + m[12] * m[2] * m[5];
    inv[3] = -m[1] * m[6] * m[11] + m[1] * m[7] * m[10] + m[5] * m[2] * m[11] - m[5] * m[3] * m[10] -
             m[9] * m[2] * m[7] + m[9] * m[3] * m[6];
    inv[7] = m[0] * m[6] * m[11] - m[0] * m[7] * m[10] - m[4] * m[2] * m[11] + m[4] * m[3] * m[10] +
             m[8] * m[2] * m[7] - m[8] * m[3] * m[6];
    inv[11] = -m[0] * m[5] * m[11] + m[0] * m[7] * m[9] + m[4] * m[1] * m[11] - m[4] * m[3] * m[9] -
              m[8] * m[1] * m[7] + m[8] * m[3] * m[5];
    inv[15] = m[0] * m[5] * m[10] - m[0] * m[6] * m[9] - m[4] * m[1] * m[10] + m[4] * m[2] * m[9] +
              m[8] * m[1] * m[6] - m[8] * m[2] * m[5];
    // Expands along the first row, reusing the cofactors in the first column of inv. For a scale
    // of (2, 4, 1) the determinant is 8 and inv[0] is 4, so the result's m11 is 0.5.
    const float det = m[0] * inv[0] + m[1] * inv[4] + m[2] * inv[8] + m[3] * inv[12];
    // Exactly zero counts as singular, and so does a determinant that overflowed or became NaN. A
    // tiny nonzero one still passes and gives very large entries.
    if (det == 0 || !std::isfinite(det)) {
        return std::nullopt;
    }
    Matrix r;
    float* o = &r.m11;
    for (int i = 0; i < 16; ++i) {
        o[i] = inv[i] / det;
    }
    return r;
}

// Takes the point as (x, y, 0, 1), so the translation row applies and the third row has no part.
Vector2 Matrix::Transform(Vector2 v, const Matrix& m) {
    return {v.x * m.m11 + v.y * m.m21 + m.m41, v.x * m.m12 + v.y * m.m22 + m.m42};
}

// Takes w as 1 and neither computes nor divides by a resulting w, so a matrix with a perspective
// fourth column is not projected.
Vector3 Matrix::Transform(Vector3 v, const Matrix& m) {
    return {v.x * m.m11 + v.y * m.m21 + v.z * m.m31 + m.m41, v.x * m.m12 + v.y * m.m22 + v.z * m.m32 + m.m42,
            v.x * m.m13 + v.y * m.m23 + v.z * m.m33 + m.m43};
}

} // namespace Platform
