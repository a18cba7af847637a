// Matrix: a 4x4 float matrix for row vectors (v' = v x M), translation in the fourth row.
#pragma once

#include <optional>

#include "platform/Vector2.h"
#include "platform/Vector3.h"

namespace Platform {

struct Matrix {
    float m11 = 1, m12 = 0, m13 = 0, m14 = 0;
    float m21 = 0, m22 = 1, m23 = 0, m24 = 0;
    float m31 = 0, m32 = 0, m33 = 1, m34 = 0;
    float m41 = 0, m42 = 0, m43 = 0, m44 = 1;

    static constexpr Matrix Identity() { return {}; }
    static Matrix CreateTranslation(float x, float y, float z);
    static Matrix CreateScale(float x, float y, float z);
    // Depth maps near..far to 0..1, as the effects expect.
    static Matrix CreateOrthographicOffCenter(float left, float right, float bottom, float top, float zNear,
                                              float zFar);
    // Nothing when the matrix is singular.
    static std::optional<Matrix> Invert(const Matrix& m);
    static Vector2 Transform(Vector2 v, const Matrix& m);
    static Vector3 Transform(Vector3 v, const Matrix& m);

    // The sixteen values in row order, as uniforms take them.
    const float* Data() const { return &m11; }

    friend Matrix operator*(const Matrix& a, const Matrix& b);
    bool operator==(const Matrix&) const = default;
};

} // namespace Platform
