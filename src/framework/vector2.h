// Two-component float vector: positions, sizes and offsets in design units or pixels.
#pragma once
#include <cmath>

namespace framework {

struct Matrix;

struct Vector2 {
    float X = 0, Y = 0;
    constexpr Vector2() = default;
    constexpr Vector2(float x, float y) : X(x), Y(y) {}
    explicit constexpr Vector2(float v) : X(v), Y(v) {}

    static constexpr Vector2 Zero() { return {}; }
    static constexpr Vector2 One() { return {1, 1}; }

    float Length() const { return std::sqrt(X * X + Y * Y); }
    float LengthSquared() const { return X * X + Y * Y; }
    // A zero vector gives NaN components, as the framework defines it.
    static Vector2 Normalize(Vector2 v) {
        float len = v.Length();
        return {v.X / len, v.Y / len};
    }
    static float Distance(Vector2 a, Vector2 b) { return (a - b).Length(); }
    // Maps the point p by m in the row-vector convention (p · m).
    static Vector2 Transform(Vector2 p, const Matrix& m);

    constexpr Vector2& operator+=(Vector2 o) { X += o.X; Y += o.Y; return *this; }
    constexpr Vector2& operator-=(Vector2 o) { X -= o.X; Y -= o.Y; return *this; }
    constexpr Vector2& operator*=(float s) { X *= s; Y *= s; return *this; }
    friend constexpr Vector2 operator+(Vector2 a, Vector2 b) { return {a.X + b.X, a.Y + b.Y}; }
    friend constexpr Vector2 operator-(Vector2 a, Vector2 b) { return {a.X - b.X, a.Y - b.Y}; }
    friend constexpr Vector2 operator-(Vector2 a) { return {-a.X, -a.Y}; }
    friend constexpr Vector2 operator*(Vector2 a, float s) { return {a.X * s, a.Y * s}; }
    friend constexpr Vector2 operator*(float s, Vector2 a) { return {a.X * s, a.Y * s}; }
    friend constexpr Vector2 operator*(Vector2 a, Vector2 b) { return {a.X * b.X, a.Y * b.Y}; }
    friend constexpr Vector2 operator/(Vector2 a, float s) { return {a.X / s, a.Y / s}; }
    friend constexpr Vector2 operator/(Vector2 a, Vector2 b) { return {a.X / b.X, a.Y / b.Y}; }
    friend constexpr bool operator==(Vector2, Vector2) = default;  // exact float equality
};

}  // namespace framework
