// Connect-the-dots figures: numbered points of a picture and the lines that join pairs of them.
#pragma once
#include <cstddef>
#include <cstdint>
#include <functional>
#include <vector>

namespace iPelmar::Graphics {

// A point of a picture in its local pixel coordinates.
struct FigurePoint {
    std::int32_t Id = 0;
    std::int32_t X = 0;
    std::int32_t Y = 0;
    friend constexpr bool operator==(const FigurePoint&, const FigurePoint&) = default;
};

// A line between two points. Lines are equal when they join the same two point ids, in either
// order; coordinates are not compared.
struct FigureLine {
    FigurePoint P1;
    FigurePoint P2;
    friend constexpr bool operator==(const FigureLine& a, const FigureLine& b) {
        return (a.P1.Id == b.P1.Id && a.P2.Id == b.P2.Id) || (a.P1.Id == b.P2.Id && a.P2.Id == b.P1.Id);
    }
};

class Figure {
public:
    Figure() = default;
    Figure(std::int32_t id, std::vector<FigurePoint> points, std::vector<FigureLine> lines)
        : id_(id), points_(std::move(points)), lines_(std::move(lines)) {}

    std::int32_t Id() const { return id_; }
    void SetId(std::int32_t id) { id_ = id; }
    // Document order.
    const std::vector<FigurePoint>& Points() const { return points_; }
    void SetPoints(std::vector<FigurePoint> points) { points_ = std::move(points); }
    const std::vector<FigureLine>& Lines() const { return lines_; }
    void SetLines(std::vector<FigureLine> lines) { lines_ = std::move(lines); }

private:
    std::int32_t id_ = 0;
    std::vector<FigurePoint> points_;
    std::vector<FigureLine> lines_;
};

}  // namespace iPelmar::Graphics

template <>
struct std::hash<iPelmar::Graphics::FigurePoint> {
    std::size_t operator()(const iPelmar::Graphics::FigurePoint& p) const noexcept {
        std::size_t h = std::hash<std::int32_t>{}(p.Id);
        h = h * 31 + std::hash<std::int32_t>{}(p.X);
        return h * 31 + std::hash<std::int32_t>{}(p.Y);
    }
};

// Hashes the two ids alone, order-free, so lines that compare equal hash alike even when the
// same id stands for points at other coordinates.
template <>
struct std::hash<iPelmar::Graphics::FigureLine> {
    std::size_t operator()(const iPelmar::Graphics::FigureLine& l) const noexcept {
        return std::hash<std::int32_t>{}(l.P1.Id) + std::hash<std::int32_t>{}(l.P2.Id);
    }
};
