// PNG files in and out: pixels are premultiplied when read and un-premultiplied when written.
#pragma once
#include <string>
#include <vector>

#include "framework/color.h"

namespace framework::Png {

// Larger images are refused: no texture of the system comes near this, and it bounds memory.
inline constexpr int MaxDimension = 16384;

struct Image {
    int Width = 0;
    int Height = 0;
    std::vector<Color> Pixels;  // premultiplied RGBA8, top row first
};

// A missing, truncated, corrupt or oversized file is a std::runtime_error naming the file.
Image ReadFile(const std::string& path);
// Writes premultiplied pixels as an RGBA PNG; an unwritable file is an error naming it.
void WriteFile(const std::string& path, int width, int height, const Color* pixels);

// Exact premultiplication helpers (rounded to nearest), shared with the renderer's tests.
Color Premultiply(Color straight);
Color Unpremultiply(Color premultiplied);

}  // namespace framework::Png
