/*
 * Shapes become signed distances, negative inside, and Fill samples them at the pixel centres of a
 * bounding box, so a box that is too small cuts the shape off. VerticalGradient leaves that path
 * and blends whole rows, so the placement does not move it. ToRgba8 turns the premultiplied pixels
 * into the straight bytes that WritePng stores.
 */
#include "canvas.h"

#include <png.h>

#include <cstdio>
#include <memory>
#include <stdexcept>

namespace iPelmar::ContentGen {

double RoundRectDistance(double x, double y, double cx, double cy, double halfW, double halfH, double radius) {
    // A radius above half the shorter side would make the corner arcs overlap, so it is capped
    // there.
    radius = std::min({radius, halfW, halfH});
    const double qx = std::abs(x - cx) - halfW + radius, qy = std::abs(y - cy) - halfH + radius;
    // With half sizes 10 and 5 and radius 2, a point 12 to the right of the centre has qx 4 and qy
    // -3, giving 4 + 0 - 2 = 2 outside. The centre gives 0 - 3 - 2 = -5.
    return std::hypot(std::max(qx, 0.0), std::max(qy, 0.0)) + std::min(std::max(qx, qy), 0.0) - radius;
}

double SegmentDistance(double x, double y, double ax, double ay, double bx, double by) {
    const double dx = bx - ax, dy = by - ay;
    const double len2 = dx * dx + dy * dy;
    // Clamping t gives the round ends: from (0,0) to (10,0), the point (13,4) has t 1.3, held at
    // 1, and distance 5. A segment of no length counts as its start point.
    const double t = len2 > 0 ? std::clamp(((x - ax) * dx + (y - ay) * dy) / len2, 0.0, 1.0) : 0.0;
    return std::hypot(x - (ax + t * dx), y - (ay + t * dy));
}

double PolygonDistance(double x, double y, const std::vector<std::pair<double, double>>& points) {
    double best = 1e18;
    bool inside = false;
    for (std::size_t i = 0, j = points.size() - 1; i < points.size(); j = i++) {
        const auto [ax, ay] = points[i];
        const auto [bx, by] = points[j];
        best = std::min(best, SegmentDistance(x, y, ax, ay, bx, by));
        // Each edge crossed to the right of the point flips the state. The first test also rules
        // out horizontal edges, so by - ay is not zero in the division.
        if ((ay > y) != (by > y) && x < (bx - ax) * (y - ay) / (by - ay) + ax) inside = !inside;
    }
    return inside ? -best : best;
}

void Canvas::Ellipse(double cx, double cy, double rx, double ry, Colour c, float opacity) {
    Fill(cx - rx, cy - ry, cx + rx, cy + ry,
         [=](double x, double y) {
             const double u = (x - cx) / rx, v = (y - cy) / ry;
             const double k0 = std::hypot(u, v);
             const double k1 = std::hypot(u / rx, v / ry);
             // An estimate of the distance that is exact on the axes and, when rx equals ry,
             // everywhere. The centre would divide zero by zero, so it gets the shorter radius as
             // its depth.
             return k1 > 0 ? k0 * (k0 - 1) / k1 : -std::min(rx, ry);
         },
         c, opacity);
}

void Canvas::Ring(double cx, double cy, double r, double thickness, Colour c, float opacity) {
    // The band lies half inside and half outside r; the box is wider than its outer edge at r +
    // thickness / 2.
    Fill(cx - r - thickness, cy - r - thickness, cx + r + thickness, cy + r + thickness,
         [=](double x, double y) { return std::abs(std::hypot(x - cx, y - cy) - r) - thickness / 2; }, c, opacity);
}

void Canvas::RoundRect(double x, double y, double w, double h, double radius, Colour c, float opacity) {
    const double cx = x + w / 2, cy = y + h / 2;
    Fill(x, y, x + w, y + h, [=](double px, double py) { return RoundRectDistance(px, py, cx, cy, w / 2, h / 2, radius); },
         c, opacity);
}

void Canvas::Line(double ax, double ay, double bx, double by, double thickness, Colour c, float opacity) {
    const double r = thickness / 2;
    Fill(std::min(ax, bx) - r, std::min(ay, by) - r, std::max(ax, bx) + r, std::max(ay, by) + r,
         [=](double x, double y) { return SegmentDistance(x, y, ax, ay, bx, by) - r; }, c, opacity);
}

void Canvas::Polygon(const std::vector<std::pair<double, double>>& points, Colour c, float opacity) {
    if (points.size() < 3) return;
    double x0 = 1e18, y0 = 1e18, x1 = -1e18, y1 = -1e18;
    for (auto [x, y] : points) x0 = std::min(x0, x), y0 = std::min(y0, y), x1 = std::max(x1, x), y1 = std::max(y1, y);
    Fill(x0, y0, x1, y1, [&](double x, double y) { return PolygonDistance(x, y, points); }, c, opacity);
}

void Canvas::VerticalGradient(int x, int y, int w, int h, Colour top, Colour bottom) {
    for (int row = std::max(0, y); row < std::min(height_, y + h); ++row) {
        // The share is counted from y even when rows above the canvas are skipped, so clipping
        // does not shift the colours. With h 5 the rows get 0, 0.25, 0.5, 0.75 and 1.
        const Colour c = top.Mix(bottom, h > 1 ? static_cast<float>(row - y) / static_cast<float>(h - 1) : 0.0f);
        for (int col = std::max(0, x); col < std::min(width_, x + w); ++col) Blend(col, row, c, 1);
    }
}

std::vector<std::uint8_t> Canvas::ToRgba8() const {
    std::vector<std::uint8_t> out(pixels_.size() * 4);
    auto byte = [](float v) { return static_cast<std::uint8_t>(std::lround(std::clamp(v, 0.0f, 1.0f) * 255)); };
    for (std::size_t i = 0; i < pixels_.size(); ++i) {
        const Pixel& p = pixels_[i];
        // Such an alpha would round to 0, and skipping it also avoids dividing by zero below.
        if (p.A <= 0.5f / 255) continue;  // stays transparent black
        out[i * 4 + 0] = byte(p.R / p.A);
        out[i * 4 + 1] = byte(p.G / p.A);
        out[i * 4 + 2] = byte(p.B / p.A);
        out[i * 4 + 3] = byte(p.A);
    }
    return out;
}

void WritePng(const std::filesystem::path& file, int width, int height, const std::uint8_t* rgba) {
    std::filesystem::create_directories(file.parent_path());
    std::unique_ptr<std::FILE, int (*)(std::FILE*)> out(std::fopen(file.string().c_str(), "wb"), &std::fclose);
    if (!out) throw std::runtime_error("cannot write '" + file.string() + "'");
    png_structp png = png_create_write_struct(PNG_LIBPNG_VER_STRING, nullptr, nullptr, nullptr);
    png_infop info = png ? png_create_info_struct(png) : nullptr;
    if (info == nullptr) {
        png_destroy_write_struct(&png, nullptr);
        throw std::runtime_error("cannot write '" + file.string() + "': out of memory");
    }
    // Built before setjmp, so a jump back from libpng does not pass over the vector's
    // construction.
    std::vector<png_bytep> rows(static_cast<std::size_t>(height));
    for (int y = 0; y < height; ++y)
        rows[static_cast<std::size_t>(y)] = const_cast<png_bytep>(rgba + static_cast<std::size_t>(y) * width * 4);
    // libpng reports its errors by jumping back here, where the structs are freed before the
    // exception leaves; the file is closed by its owner.
    if (setjmp(png_jmpbuf(png))) {
        png_destroy_write_struct(&png, &info);
        throw std::runtime_error("cannot write '" + file.string() + "'");
    }
    png_init_io(png, out.get());
    // Fast compression: the pictures are regenerated on every build of fresh content.
    png_set_compression_level(png, 3);
    png_set_IHDR(png, info, static_cast<png_uint_32>(width), static_cast<png_uint_32>(height), 8, PNG_COLOR_TYPE_RGBA,
                 PNG_INTERLACE_NONE, PNG_COMPRESSION_TYPE_DEFAULT, PNG_FILTER_TYPE_DEFAULT);
    png_write_info(png, info);
    png_write_image(png, rows.data());
    png_write_end(png, nullptr);
    png_destroy_write_struct(&png, &info);
    // The deleter drops the result of fclose, so buffered data that cannot be written is noticed
    // here.
    if (std::fflush(out.get()) != 0) throw std::runtime_error("cannot write '" + file.string() + "'");
}

}  // namespace iPelmar::ContentGen
