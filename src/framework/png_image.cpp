/*
 * Converts between PNG files and premultiplied RGBA pixels through libpng's simplified API.
 * Reading opens the file, checks the header's dimensions, decodes, then premultiplies in place;
 * writing un-premultiplies into a copy and encodes that. Failures in either direction are thrown
 * as std::runtime_error.
 */
#include "framework/png_image.h"

#include <png.h>

#include <algorithm>
#include <cstring>
#include <stdexcept>

#include "framework/regular_file.h"

namespace framework::Png {

namespace {

// round(a * b / 255) for bytes, exact over the whole range.
inline std::uint8_t MulDiv255(unsigned a, unsigned b) {
    // Divides by 255 with shifts: for 200 and 128, t is 25728, and (25728 + 100) >> 8 gives 100,
    // the rounding of 100.39.
    unsigned t = a * b + 128;
    return static_cast<std::uint8_t>((t + (t >> 8)) >> 8);
}

// Frees libpng's read state on the way out, including when a refused size or a decoding error
// throws.
struct ImageGuard {
    png_image* image;
    ~ImageGuard() { png_image_free(image); }
};

}  // namespace

Color Premultiply(Color c) {
    return {MulDiv255(c.R, c.A), MulDiv255(c.G, c.A), MulDiv255(c.B, c.A), c.A};
}

Color Unpremultiply(Color c) {
    // Avoids dividing by zero; whatever colour a fully transparent pixel held is dropped.
    if (c.A == 0) return {0, 0, 0, 0};
    auto channel = [a = unsigned{c.A}](unsigned v) {
        // Adding a / 2 rounds to nearest. The round trip loses precision: 200 at alpha 128 is
        // stored as 100 and comes back as 199.
        unsigned r = (v * 255 + a / 2) / a;
        return static_cast<int>(r > 255 ? 255 : r);  // additive colours can exceed their alpha
    };
    return {channel(c.R), channel(c.G), channel(c.B), c.A};
}

Image ReadFile(const std::string& path, int maxSide) {
    FilePtr file;
    try {
        file = OpenRegularFile(path);
    } catch (const std::runtime_error& e) {
        throw std::runtime_error(std::string("cannot read PNG file: ") + e.what());
    }
    png_image image;
    // libpng expects the structure zeroed, with the version set, before the first call.
    std::memset(&image, 0, sizeof image);
    image.version = PNG_IMAGE_VERSION;
    // Declared after file, so libpng's state is released before the file is closed.
    ImageGuard guard{&image};
    if (!png_image_begin_read_from_stdio(&image, file.get()))
        throw std::runtime_error("cannot read PNG file '" + path + "': " + image.message);
    // A caller can raise the default limit, but not past MaxDimension: 20000 becomes 16384.
    const int limit = std::min(maxSide, MaxDimension);
    // Checked before any pixel memory is taken.
    if (image.width == 0 || image.height == 0 || image.width > static_cast<png_uint_32>(limit) ||
        image.height > static_cast<png_uint_32>(limit))
        throw std::runtime_error("PNG file '" + path + "' has unsupported dimensions " +
                                 std::to_string(image.width) + " x " + std::to_string(image.height) +
                                 " (at most " + std::to_string(limit) + " per side)");
    // Makes libpng deliver 8-bit RGBA whatever layout the file uses; set after the header is read
    // and before decoding.
    image.format = PNG_FORMAT_RGBA;
    Image result;
    result.Width = static_cast<int>(image.width);
    result.Height = static_cast<int>(image.height);
    // At the default limit this is at most 8192 * 8192 * 4 bytes, 256 MiB.
    result.Pixels.resize(static_cast<std::size_t>(result.Width) * static_cast<std::size_t>(result.Height));
    // libpng writes raw bytes into the Color array, so a Color must be exactly four bytes.
    static_assert(sizeof(Color) == 4);
    if (!png_image_finish_read(&image, nullptr, result.Pixels.data(), 0, nullptr))
        throw std::runtime_error("cannot read PNG file '" + path + "': " + image.message);
    for (Color& c : result.Pixels) c = Premultiply(c);
    return result;
}

void WriteFile(const std::string& path, int width, int height, const Color* pixels) {
    // Comes before the casts below, which would turn a negative size into a huge one.
    if (width <= 0 || height <= 0 || width > MaxDimension || height > MaxDimension)
        throw std::runtime_error("cannot write PNG file '" + path + "': bad dimensions " + std::to_string(width) +
                                 " x " + std::to_string(height));
    // A copy, so the caller's pixels stay premultiplied; pixels must hold width * height entries.
    std::vector<Color> straight(static_cast<std::size_t>(width) * static_cast<std::size_t>(height));
    for (std::size_t i = 0; i < straight.size(); ++i) straight[i] = Unpremultiply(pixels[i]);
    png_image image;
    std::memset(&image, 0, sizeof image);
    image.version = PNG_IMAGE_VERSION;
    image.width = static_cast<png_uint_32>(width);
    image.height = static_cast<png_uint_32>(height);
    image.format = PNG_FORMAT_RGBA;
    ImageGuard guard{&image};
    if (!png_image_write_to_file(&image, path.c_str(), 0, straight.data(), 0, nullptr))
        throw std::runtime_error("cannot write PNG file '" + path + "': " + image.message);
}

}  // namespace framework::Png
