// 4x4 float matrix in the row-vector convention: a point p maps to p · M, the translation
// lives in M41..M43 and a product A * B applies A first, then B.
#pragma once
#include "framework/vector2.h"

namespace framework {

struct Matrix {
    float M11 = 1, M12 = 0, M13 = 0, M14 = 0;
    float M21 = 0, M22 = 1, M23 = 0, M24 = 0;
    float M31 = 0, M32 = 0, M33 = 1, M34 = 0;
    float M41 = 0, M42 = 0, M43 = 0, M44 = 1;

    static constexpr Matrix Identity() { return {}; }
    static Matrix CreateTranslation(float x, float y, float z);
    static Matrix CreateScale(float s);
    static Matrix CreateScale(float x, float y, float z);
    // Positive angles turn +X towards +Y (clockwise on a y-down screen).
    static Matrix CreateRotationZ(float radians);
    // A singular matrix gives infinities or NaN, never an error.
    static Matrix Invert(const Matrix& m);

    friend Matrix operator*(const Matrix& a, const Matrix& b);
    friend bool operator==(const Matrix&, const Matrix&) = default;
};

inline Vector2 Vector2::Transform(Vector2 p, const Matrix& m) {
    return {p.X * m.M11 + p.Y * m.M21 + m.M41, p.X * m.M12 + p.Y * m.M22 + m.M42};
}

}  // namespace framework
