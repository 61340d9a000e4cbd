// Integer rectangle: left and top edges inside, right and bottom edges outside.
#pragma once
#include <algorithm>

namespace framework {

struct Rectangle {
    int X = 0, Y = 0, Width = 0, Height = 0;
    constexpr Rectangle() = default;
    constexpr Rectangle(int x, int y, int w, int h) : X(x), Y(y), Width(w), Height(h) {}
    static constexpr Rectangle Empty() { return {}; }

    constexpr int Left() const { return X; }
    constexpr int Top() const { return Y; }
    constexpr int Right() const { return X + Width; }
    constexpr int Bottom() const { return Y + Height; }
    constexpr bool IsEmpty() const { return X == 0 && Y == 0 && Width == 0 && Height == 0; }

    constexpr bool Contains(int x, int y) const { return x >= X && x < X + Width && y >= Y && y < Y + Height; }
    constexpr bool Contains(const Rectangle& r) const {
        return r.X >= X && r.Y >= Y && r.Right() <= Right() && r.Bottom() <= Bottom();
    }
    // Grows each side: X decreases by h and the width grows by 2h; the same for Y and v.
    constexpr void Inflate(int h, int v) { X -= h; Y -= v; Width += 2 * h; Height += 2 * v; }
    // Strict: rectangles that only touch along an edge do not intersect.
    constexpr bool Intersects(const Rectangle& o) const {
        return o.X < Right() && X < o.Right() && o.Y < Bottom() && Y < o.Bottom();
    }
    static constexpr Rectangle Intersect(const Rectangle& a, const Rectangle& b) {
        int l = std::max(a.X, b.X), t = std::max(a.Y, b.Y);
        int r = std::min(a.Right(), b.Right()), bo = std::min(a.Bottom(), b.Bottom());
        if (r > l && bo > t) return {l, t, r - l, bo - t};
        return {};
    }
    friend constexpr bool operator==(const Rectangle&, const Rectangle&) = default;
};

}  // namespace framework
