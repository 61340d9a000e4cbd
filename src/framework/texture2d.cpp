/*
 * Owns a texture's pixel array and the ways to load, copy, fill and save it. Rectangle reads and
 * writes pass through one check of level, bounds and buffer size, then copy row by row between the
 * full-width array and a tightly packed buffer. A record of the last fill lets a repeated fill
 * return at once, so code that writes pixels must clear it.
 */
#include "framework/texture2d.h"

#include <algorithm>
#include <cstring>
#include <stdexcept>
#include <string>

#include "framework/png_image.h"

namespace framework {

namespace {

std::string Describe(const Rectangle& r) {
    return "(" + std::to_string(r.X) + ", " + std::to_string(r.Y) + ", " + std::to_string(r.Width) + ", " +
           std::to_string(r.Height) + ")";
}

}  // namespace

Texture2D::Texture2D(GraphicsDevice* device, int width, int height)
    : device_(device), width_(width), height_(height) {
    // Runs before the resize, since a negative size cast to size_t would become a huge allocation.
    if (width < 1 || height < 1 || width > Png::MaxDimension || height > Png::MaxDimension)
        throw std::invalid_argument("texture size " + std::to_string(width) + " x " + std::to_string(height) +
                                    " is outside 1 .. " + std::to_string(Png::MaxDimension) + " per side");
    pixels_.resize(static_cast<std::size_t>(width) * static_cast<std::size_t>(height));
}

Texture2D::~Texture2D() = default;

std::shared_ptr<Texture2D> Texture2D::FromPngFile(GraphicsDevice* device, const std::string& path) {
    Png::Image image = Png::ReadFile(path);
    // The constructor applies its size check to the decoded image; its blank pixels are then
    // replaced by the moved ones.
    auto texture = std::make_shared<Texture2D>(device, image.Width, image.Height);
    texture->pixels_ = std::move(image.Pixels);
    return texture;
}

namespace {

// Checks a read or write of rect against a texture of size w x h and a buffer of count colours.
Rectangle CheckedArea(const char* operation, int level, std::optional<Rectangle> rect, std::size_t count, int w,
                      int h) {
    if (level != 0)
        throw std::out_of_range(std::string("Texture2D.") + operation + ": level " + std::to_string(level) +
                                " does not exist (textures have no mipmaps)");
    Rectangle area = rect.value_or(Rectangle{0, 0, w, h});
    // Negative sizes are ruled out first, and subtracting avoids the overflow that X + Width could
    // cause. With w 64 and Width 16, X may be at most 48. An empty rectangle passes if the buffer
    // is empty too.
    if (area.Width < 0 || area.Height < 0 || area.X < 0 || area.Y < 0 || area.X > w - area.Width ||
        area.Y > h - area.Height)
        throw std::out_of_range(std::string("Texture2D.") + operation + ": rectangle " + Describe(area) +
                                " is outside the " + std::to_string(w) + " x " + std::to_string(h) + " texture");
    std::size_t expected = static_cast<std::size_t>(area.Width) * static_cast<std::size_t>(area.Height);
    if (count != expected)
        throw std::invalid_argument(std::string("Texture2D.") + operation + ": " + std::to_string(count) +
                                    " colours given for a rectangle of " + std::to_string(expected));
    return area;
}

}  // namespace

void Texture2D::GetData(int level, std::optional<Rectangle> rect, std::span<Color> out) const {
    Rectangle area = CheckedArea("GetData", level, rect, out.size(), width_, height_);
    for (int y = 0; y < area.Height; ++y) {
        // In a texture 64 wide, row 1 of a rectangle at (8, 2) starts at index 3 * 64 + 8 = 200.
        const Color* row = pixels_.data() + static_cast<std::size_t>(area.Y + y) * width_ + area.X;
        std::copy(row, row + area.Width, out.data() + static_cast<std::size_t>(y) * area.Width);
    }
}

void Texture2D::SetData(int level, std::optional<Rectangle> rect, std::span<const Color> in) {
    Rectangle area = CheckedArea("SetData", level, rect, in.size(), width_, height_);
    // Cleared only after the check, so a rejected call leaves both pixels and fill record intact.
    filledWith_.reset();
    for (int y = 0; y < area.Height; ++y) {
        const Color* src = in.data() + static_cast<std::size_t>(y) * area.Width;
        std::copy(src, src + area.Width, pixels_.data() + static_cast<std::size_t>(area.Y + y) * width_ + area.X);
    }
}

void Texture2D::Fill(Color color) {
    // An empty record never equals a colour, so a new or written texture is filled in full.
    if (filledWith_ == color) return;
    // Whole blocks of eight colours: fixed-size copies become wide stores.
    Color block[8];
    std::fill_n(block, 8, color);
    auto* out = reinterpret_cast<unsigned char*>(pixels_.data());
    const std::size_t bytes = pixels_.size() * sizeof(Color);
    std::size_t at = 0;
    for (; at + sizeof block <= bytes; at += sizeof block) std::memcpy(out + at, block, sizeof block);
    // Copies the remainder, shorter than a block: a 3 x 3 texture takes one block of eight, then
    // one colour here.
    std::memcpy(out + at, block, bytes - at);
    filledWith_ = color;
}

void Texture2D::SaveAsPng(const std::string& path) const { Png::WriteFile(path, width_, height_, pixels_.data()); }

}  // namespace framework
