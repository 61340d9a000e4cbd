// A 2D texture held in memory as premultiplied RGBA8 pixels, top row first.
#pragma once
#include <memory>
#include <optional>
#include <span>
#include <string>
#include <vector>

#include "framework/color.h"
#include "framework/rectangle.h"

namespace framework {

class GraphicsDevice;

class Texture2D {
public:
    // A new texture is transparent black. A size below 1 x 1 is an error.
    Texture2D(GraphicsDevice* device, int width, int height);
    virtual ~Texture2D();
    Texture2D(const Texture2D&) = delete;
    Texture2D& operator=(const Texture2D&) = delete;

    // Reads a PNG file and premultiplies its colours; a missing, corrupt or absurdly large
    // file is an error that names it.
    static std::shared_ptr<Texture2D> FromPngFile(GraphicsDevice* device, const std::string& path);

    int Width() const { return width_; }
    int Height() const { return height_; }
    Rectangle Bounds() const { return {0, 0, width_, height_}; }
    GraphicsDevice* Device() const { return device_; }

    // Copies the colours of rect (the whole texture when absent), row by row; a rectangle
    // outside the texture or an output of another size is an error.
    void GetData(int level, std::optional<Rectangle> rect, std::span<Color> out) const;
    void GetData(std::span<Color> out) const { GetData(0, std::nullopt, out); }
    void SetData(int level, std::optional<Rectangle> rect, std::span<const Color> in);
    void SetData(std::span<const Color> in) { SetData(0, std::nullopt, in); }

    // Direct pixel access for the renderer and the hosts. Writable access forgets a fill.
    Color* Pixels() {
        filledWith_.reset();
        return pixels_.data();
    }
    const Color* Pixels() const { return pixels_.data(); }
    // Sets every pixel to color at fill speed; nothing to do when the texture was filled with
    // that colour and has not been written since.
    void Fill(Color color);

    // Writes the pixels as PNG (un-premultiplied), for screenshots and tools.
    void SaveAsPng(const std::string& path) const;

private:
    GraphicsDevice* device_;
    int width_;
    int height_;
    std::vector<Color> pixels_;
    std::optional<Color> filledWith_;  // every pixel is this colour
};

}  // namespace framework
