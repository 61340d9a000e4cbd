/*
 * Turns UTF-8 text into antialiased, outlined lettering blended onto a canvas. A label is first
 * fitted by measuring it at shrinking sizes, then drawn into a coverage buffer from which both
 * outline and fill are blended. Measuring and drawing share one glyph walk, so kerning and
 * advances agree between them. The open face carries the current pixel size from call to call, so
 * a size must be set before glyphs or metrics are read.
 */
#include "text_painter.h"

#include <ft2build.h>
#include FT_FREETYPE_H

#include <cmath>
#include <filesystem>
#include <stdexcept>

namespace iPelmar::ContentGen {

// Bad input never stops decoding: a stray or cut-off lead byte gives '?' and moves on one byte,
// while a sequence with a wrong continuation byte gives one '?' and is passed over whole.
std::vector<char32_t> DecodeUtf8(const std::string& text) {
    std::vector<char32_t> out;
    for (std::size_t i = 0; i < text.size();) {
        const auto c = static_cast<unsigned char>(text[i]);
        // The lead byte's high bits tell how many bytes follow; -1 marks a byte that cannot start
        // a character.
        int extra = c < 0x80 ? 0 : c >> 5 == 6 ? 1 : c >> 4 == 14 ? 2 : c >> 3 == 30 ? 3 : -1;
        if (extra < 0 || i + static_cast<std::size_t>(extra) >= text.size() + (extra == 0 ? 1u : 0u)) {
            out.push_back(U'?');
            ++i;
            continue;
        }
        // Keeps the payload bits of the lead byte. For C3 A9, extra is 1 and the mask 0x1F,
        // leaving 3; then (3 << 6) | 0x29 gives U+00E9.
        char32_t cp = extra == 0 ? c : c & (0x3F >> extra);
        bool ok = true;
        for (int k = 1; k <= extra; ++k) {
            const auto next = static_cast<unsigned char>(text[i + static_cast<std::size_t>(k)]);
            if ((next & 0xC0) != 0x80) ok = false;
            cp = (cp << 6) | (next & 0x3F);
        }
        out.push_back(ok ? cp : U'?');
        i += static_cast<std::size_t>(extra) + 1;
    }
    return out;
}

std::vector<std::string> TextPainter::DefaultFonts() {
    return {"/usr/share/fonts/truetype/dejavu/DejaVuSans-Bold.ttf", "/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf"};
}

TextPainter::TextPainter(const std::vector<std::string>& fontFiles) {
    if (FT_Init_FreeType(&library_) != 0) throw std::runtime_error("FreeType cannot start");
    for (const auto& file : fontFiles) {
        // A file that exists but that FreeType cannot open is passed over for the next one.
        if (std::filesystem::exists(file) && FT_New_Face(library_, file.c_str(), 0, &face_) == 0) return;
    }
    // The destructor does not run when a constructor throws, so the library is released here.
    FT_Done_FreeType(library_);
    std::string list;
    for (const auto& f : fontFiles) list += (list.empty() ? "" : ", ") + f;
    throw std::runtime_error("no font found (" + list + "): install fonts-dejavu-core");
}

TextPainter::~TextPainter() {
    // The face belongs to the library, so it must go first.
    if (face_ != nullptr) FT_Done_Face(face_);
    FT_Done_FreeType(library_);
}

void TextPainter::SetSize(int pixelSize) {
    if (pixelSize == size_) return;
    FT_Set_Pixel_Sizes(face_, 0, static_cast<FT_UInt>(pixelSize));
    size_ = pixelSize;
}

// FreeType reports kerning and advances in 1/64 pixel, hence the divisions. Each load overwrites
// the face's one glyph slot, so onGlyph must use the glyph before it returns.
template <class OnGlyph>
double TextPainter::Walk(const std::string& utf8, int loadFlags, double pen, OnGlyph onGlyph) {
    FT_UInt previous = 0;
    for (char32_t cp : DecodeUtf8(utf8)) {
        const FT_UInt index = FT_Get_Char_Index(face_, cp);
        // Index 0 means the font lacks the character, so no kerning follows it.
        if (previous != 0 && FT_HAS_KERNING(face_)) {
            FT_Vector k;
            FT_Get_Kerning(face_, previous, index, FT_KERNING_DEFAULT, &k);
            pen += k.x / 64.0;
        }
        previous = index;
        if (FT_Load_Glyph(face_, index, loadFlags) != 0) continue;
        onGlyph(pen, face_->glyph);
        pen += face_->glyph->advance.x / 64.0;
    }
    return pen;
}

std::pair<double, double> TextPainter::Measure(const std::string& utf8, int pixelSize) {
    SetSize(pixelSize);
    const double width = Walk(utf8, FT_LOAD_DEFAULT, 0, [](double, FT_GlyphSlot) {});
    // Taken from the face, not the text, so every string has the same height at a given size.
    const double height = (face_->size->metrics.ascender - face_->size->metrics.descender) / 64.0;
    return {width, height};
}

int TextPainter::FitSize(const std::string& utf8, double boxWidth, double boxHeight, int maxSize, int minSize) {
    int size = std::max(minSize, std::min(maxSize, static_cast<int>(boxHeight)));
    // The minimum size is returned unmeasured, so text may still overflow a very small box.
    while (size > minSize) {
        const auto [w, h] = Measure(utf8, size);
        if (w <= boxWidth && h * 0.8 <= boxHeight) break;
        // Shrink in proportion, at least by one.
        const double ratio = std::min(boxWidth / std::max(w, 1.0), boxHeight / std::max(h * 0.8, 1.0));
        // With a 100 by 40 box, size 40 and a text 160 wide and 47 high, the ratio is min(0.625,
        // 1.06), so 25 is tried next. The size - 1 bound guarantees the loop ends.
        size = std::max(minSize, std::min(size - 1, static_cast<int>(size * ratio)));
    }
    return size;
}

void TextPainter::Draw(Canvas& canvas, const std::string& utf8, double cx, double cy, int pixelSize, Colour fill,
                       Colour outline, double outlineWidth) {
    // Also sets the face to pixelSize, which the ascent and the walk below depend on.
    const auto [width, height] = Measure(utf8, pixelSize);
    const double ascent = face_->size->metrics.ascender / 64.0;
    // Coverage of the text in a box around it, then an outline grown from it.
    const int margin = static_cast<int>(std::ceil(outlineWidth)) + 2;
    const int boxW = static_cast<int>(std::ceil(width)) + 2 * margin;
    const int boxH = static_cast<int>(std::ceil(height)) + 2 * margin;
    const int left = static_cast<int>(std::lround(cx - width / 2)) - margin;
    // Centre the capitals and digits, which carry most labels: about 0.72 of the ascent.
    const double baseline = cy + 0.36 * ascent;
    const int top = static_cast<int>(std::lround(baseline - ascent)) - margin;
    std::vector<float> cover(static_cast<std::size_t>(boxW) * boxH, 0.0f);
    Walk(utf8, FT_LOAD_RENDER, margin, [&](double pen, FT_GlyphSlot g) {
        const FT_Bitmap& bm = g->bitmap;
        const int gx = static_cast<int>(std::lround(pen)) + g->bitmap_left;
        const int gy = margin + static_cast<int>(std::lround(ascent)) - g->bitmap_top;
        for (unsigned row = 0; row < bm.rows; ++row)
            for (unsigned col = 0; col < bm.width; ++col) {
                const int x = gx + static_cast<int>(col), y = gy + static_cast<int>(row);
                if (x < 0 || y < 0 || x >= boxW || y >= boxH) continue;
                float& c = cover[static_cast<std::size_t>(y) * boxW + x];
                // Neighbouring glyphs can overlap, so coverage adds up but stops at 1. Rows are
                // stepped by pitch, which may exceed the width.
                c = std::min(1.0f, c + bm.buffer[row * static_cast<unsigned>(bm.pitch) + col] / 255.0f);
            }
    });
    if (outlineWidth > 0) {
        std::vector<std::pair<int, int>> disk;
        const int r = static_cast<int>(std::ceil(outlineWidth));
        for (int dy = -r; dy <= r; ++dy)
            for (int dx = -r; dx <= r; ++dx)
                if (dx * dx + dy * dy <= outlineWidth * outlineWidth + 0.5) disk.emplace_back(dx, dy);
        for (int y = 0; y < boxH; ++y)
            for (int x = 0; x < boxW; ++x) {
                // The strongest coverage within the disk becomes the outline's, which thickens the
                // letters and keeps their soft edges.
                float best = 0;
                for (auto [dx, dy] : disk) {
                    const int sx = x + dx, sy = y + dy;
                    if (sx >= 0 && sy >= 0 && sx < boxW && sy < boxH)
                        best = std::max(best, cover[static_cast<std::size_t>(sy) * boxW + sx]);
                    if (best >= 1) break;
                }
                canvas.Blend(left + x, top + y, outline, best);
            }
    }
    // The fill comes last because the outline also covers the letters' inside.
    for (int y = 0; y < boxH; ++y)
        for (int x = 0; x < boxW; ++x) canvas.Blend(left + x, top + y, fill, cover[static_cast<std::size_t>(y) * boxW + x]);
}

void TextPainter::Label(Canvas& canvas, const std::string& utf8, double x, double y, double w, double h, Colour ground,
                        int maxSize) {
    if (utf8.empty() || w < 4 || h < 4) return;
    const int size = FitSize(utf8, w, h, maxSize);
    const bool darkGround = ground.Luma() < 0.6f;
    const Colour fill = darkGround ? Colour{1, 1, 1} : Colour::Of(25, 25, 40);
    const Colour outline = darkGround ? Colour::Of(20, 20, 35) : Colour{1, 1, 1};
    // The outline grows with the text: 1 pixel up to size 14, 2 at size 28, and 4 from size 56.
    Draw(canvas, utf8, x + w / 2, y + h / 2, size, fill, outline, std::clamp(size / 14.0, 1.0, 4.0));
}

}  // namespace iPelmar::ContentGen
