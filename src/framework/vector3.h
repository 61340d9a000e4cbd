// Three-component float vector (hook offsets, curve points).
#pragma once

namespace framework {

// Adds, subtracts and compares three floats component by component, starting from zero by default.
// Equality is exact, with no tolerance: 0 equals -0, and a vector holding NaN differs even from
// itself.
struct Vector3 {
    float X = 0, Y = 0, Z = 0;
    constexpr Vector3() = default;
    constexpr Vector3(float x, float y, float z) : X(x), Y(y), Z(z) {}
    static constexpr Vector3 Zero() { return {}; }
    friend constexpr Vector3 operator+(Vector3 a, Vector3 b) { return {a.X + b.X, a.Y + b.Y, a.Z + b.Z}; }
    friend constexpr Vector3 operator-(Vector3 a, Vector3 b) { return {a.X - b.X, a.Y - b.Y, a.Z - b.Z}; }
    friend constexpr bool operator==(Vector3, Vector3) = default;
};

}  // namespace framework
