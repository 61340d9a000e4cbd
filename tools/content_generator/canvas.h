// A picture being drawn: premultiplied floating-point pixels, shapes filled from signed distance
// functions with smooth edges, and an optional affine placement of the shapes drawn.
#pragma once
#include <algorithm>
#include <cmath>
#include <cstdint>
#include <filesystem>
#include <vector>

namespace iPelmar::ContentGen {

struct Colour {
    float R = 0, G = 0, B = 0;  // 0..1, straight
    static Colour Of(int r, int g, int b) { return {r / 255.0f, g / 255.0f, b / 255.0f}; }
    Colour Mix(Colour o, float t) const { return {R + (o.R - R) * t, G + (o.G - G) * t, B + (o.B - B) * t}; }
    Colour Lighter(float t) const { return Mix({1, 1, 1}, t); }
    Colour Darker(float t) const { return Mix({0, 0, 0}, t); }
    float Luma() const { return 0.299f * R + 0.587f * G + 0.114f * B; }
};

struct Pixel {
    float R = 0, G = 0, B = 0, A = 0;  // premultiplied
};

// Maps design coordinates of a shape to pixels: p' = origin + scale * rotate(p - pivot) + pivot.
struct Placement {
    double Dx = 0, Dy = 0, Scale = 1, Angle = 0, PivotX = 0, PivotY = 0;
    bool Identity() const { return Dx == 0 && Dy == 0 && Scale == 1 && Angle == 0; }
};

class Canvas {
public:
    Canvas(int width, int height) : width_(width), height_(height), pixels_(static_cast<std::size_t>(width) * height) {}

    int Width() const { return width_; }
    int Height() const { return height_; }
    const Pixel& At(int x, int y) const { return pixels_[static_cast<std::size_t>(y) * width_ + x]; }

    void SetPlacement(const Placement& p) { placement_ = p; }
    void ResetPlacement() { placement_ = Placement{}; }

    // Lays colour over the pixel with the given coverage (0..1).
    void Blend(int x, int y, Colour c, float coverage) {
        if (x < 0 || y < 0 || x >= width_ || y >= height_ || coverage <= 0) return;
        coverage = std::min(coverage, 1.0f);
        Pixel& p = pixels_[static_cast<std::size_t>(y) * width_ + x];
        const float keep = 1 - coverage;
        p.R = c.R * coverage + p.R * keep;
        p.G = c.G * coverage + p.G * keep;
        p.B = c.B * coverage + p.B * keep;
        p.A = coverage + p.A * keep;
    }

    // Fills where sdf(x, y) < 0 in shape coordinates, inside the shape-space box; paint(x, y)
    // gives the colour there. Edges are smoothed over about one pixel.
    template <class Sdf, class Paint>
    void FillWith(double x0, double y0, double x1, double y1, Sdf sdf, Paint paint, float opacity = 1) {
        const Placement pl = placement_;
        const double cs = std::cos(pl.Angle), sn = std::sin(pl.Angle);
        auto toPixel = [&](double x, double y) {
            const double u = x - pl.PivotX, v = y - pl.PivotY;
            return std::pair<double, double>{pl.PivotX + pl.Dx + pl.Scale * (cs * u - sn * v),
                                             pl.PivotY + pl.Dy + pl.Scale * (sn * u + cs * v)};
        };
        double minX = 1e18, minY = 1e18, maxX = -1e18, maxY = -1e18;
        for (auto [cx, cy] : {toPixel(x0, y0), toPixel(x1, y0), toPixel(x0, y1), toPixel(x1, y1)}) {
            minX = std::min(minX, cx), maxX = std::max(maxX, cx);
            minY = std::min(minY, cy), maxY = std::max(maxY, cy);
        }
        const int ix0 = std::max(0, static_cast<int>(std::floor(minX)) - 1);
        const int iy0 = std::max(0, static_cast<int>(std::floor(minY)) - 1);
        const int ix1 = std::min(width_, static_cast<int>(std::ceil(maxX)) + 2);
        const int iy1 = std::min(height_, static_cast<int>(std::ceil(maxY)) + 2);
        const double inv = 1.0 / pl.Scale;
        for (int y = iy0; y < iy1; ++y) {
            for (int x = ix0; x < ix1; ++x) {
                // The pixel centre back in shape coordinates.
                const double px = x + 0.5 - pl.PivotX - pl.Dx, py = y + 0.5 - pl.PivotY - pl.Dy;
                const double sx = pl.PivotX + inv * (cs * px + sn * py);
                const double sy = pl.PivotY + inv * (-sn * px + cs * py);
                const double d = sdf(sx, sy) * pl.Scale;
                if (d >= 0.5) continue;
                const float coverage = static_cast<float>(std::clamp(0.5 - d, 0.0, 1.0)) * opacity;
                Blend(x, y, paint(sx, sy), coverage);
            }
        }
    }
    template <class Sdf>
    void Fill(double x0, double y0, double x1, double y1, Sdf sdf, Colour c, float opacity = 1) {
        FillWith(x0, y0, x1, y1, sdf, [c](double, double) { return c; }, opacity);
    }

    // Shapes in shape coordinates.
    void Circle(double cx, double cy, double r, Colour c, float opacity = 1) {
        Fill(cx - r, cy - r, cx + r, cy + r, [=](double x, double y) { return std::hypot(x - cx, y - cy) - r; }, c, opacity);
    }
    void Ellipse(double cx, double cy, double rx, double ry, Colour c, float opacity = 1);
    void Ring(double cx, double cy, double r, double thickness, Colour c, float opacity = 1);
    void RoundRect(double x, double y, double w, double h, double radius, Colour c, float opacity = 1);
    // A straight stroke with round ends.
    void Line(double ax, double ay, double bx, double by, double thickness, Colour c, float opacity = 1);
    // Any simple polygon, even-odd filled.
    void Polygon(const std::vector<std::pair<double, double>>& points, Colour c, float opacity = 1);
    // A vertical gradient over a rectangle (opaque).
    void VerticalGradient(int x, int y, int w, int h, Colour top, Colour bottom);

    // Straight 8-bit RGBA, top row first.
    std::vector<std::uint8_t> ToRgba8() const;

private:
    int width_, height_;
    std::vector<Pixel> pixels_;
    Placement placement_;
};

// Signed distances used by the shapes (negative inside).
double RoundRectDistance(double x, double y, double cx, double cy, double halfW, double halfH, double radius);
double SegmentDistance(double x, double y, double ax, double ay, double bx, double by);
double PolygonDistance(double x, double y, const std::vector<std::pair<double, double>>& points);

// Writes straight RGBA8 pixels as a PNG file; an unwritable file throws std::runtime_error.
void WritePng(const std::filesystem::path& file, int width, int height, const std::uint8_t* rgba);

}  // namespace iPelmar::ContentGen
