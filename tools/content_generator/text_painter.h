// Writes labels on pictures with FreeType and a DejaVu Sans face; one painter per thread.
#pragma once
#include <string>
#include <vector>

#include "canvas.h"

typedef struct FT_LibraryRec_* FT_Library;
typedef struct FT_FaceRec_* FT_Face;
typedef struct FT_GlyphSlotRec_* FT_GlyphSlot;

namespace iPelmar::ContentGen {

class TextPainter {
public:
    // Opens the first font file of the list that exists; throws std::runtime_error when none does.
    explicit TextPainter(const std::vector<std::string>& fontFiles);
    ~TextPainter();
    TextPainter(const TextPainter&) = delete;
    TextPainter& operator=(const TextPainter&) = delete;

    // The fonts the generator looks for, bold first.
    static std::vector<std::string> DefaultFonts();

    // Width and height (ascent + descent) of the text at a pixel size.
    std::pair<double, double> Measure(const std::string& utf8, int pixelSize);
    // The largest pixel size (at most maxSize, at least minSize) at which the text fits the box.
    int FitSize(const std::string& utf8, double boxWidth, double boxHeight, int maxSize, int minSize = 7);
    // Draws the text centred on (cx, cy), with an outline of the given width (0: none).
    void Draw(Canvas& canvas, const std::string& utf8, double cx, double cy, int pixelSize, Colour fill,
              Colour outline, double outlineWidth);
    // Fits and draws: label text centred in the box, in a colour that stands out from the ground.
    void Label(Canvas& canvas, const std::string& utf8, double x, double y, double w, double h, Colour ground,
               int maxSize = 200);

private:
    FT_Library library_ = nullptr;
    FT_Face face_ = nullptr;
    int size_ = 0;
    void SetSize(int pixelSize);
    // Loads the text's glyphs with the flags, kerned and advanced from pen, calls
    // onGlyph(pen, glyph) for each glyph that loads and returns the pen after the last.
    template <class OnGlyph>
    double Walk(const std::string& utf8, int loadFlags, double pen, OnGlyph onGlyph);
};

std::vector<char32_t> DecodeUtf8(const std::string& text);

}  // namespace iPelmar::ContentGen
