// PNG files in and out: pixels are premultiplied when read and un-premultiplied when written.
#pragma once
#include <string>
#include <vector>

#include "framework/color.h"

namespace framework::Png {

// Larger render targets and screenshots are refused: it bounds memory.
inline constexpr int MaxDimension = 16384;
// The largest side of a picture read from a file: no picture of the system comes near it, and a
// small file cannot ask for gigabytes.
inline constexpr int MaxPictureDimension = 8192;

struct Image {
    int Width = 0;
    int Height = 0;
    std::vector<Color> Pixels;  // premultiplied RGBA8, top row first
};

// A missing, truncated or corrupt file, one that is not a regular file, and an image with a
// side longer than maxSide are a std::runtime_error naming the file.
Image ReadFile(const std::string& path, int maxSide = MaxPictureDimension);
// Writes premultiplied pixels as an RGBA PNG; an unwritable file is an error naming it.
void WriteFile(const std::string& path, int width, int height, const Color* pixels);

// Exact premultiplication helpers (rounded to nearest), shared with the renderer's tests.
Color Premultiply(Color straight);
Color Unpremultiply(Color premultiplied);

}  // namespace framework::Png
