// Lays the frames of a sheet out on pages, draws them and writes the sheet document and its
// page pictures; writes single textures.
#pragma once
#include <filesystem>
#include <vector>

#include "manifest.h"
#include "text_painter.h"

namespace iPelmar::ContentGen {

struct FramePlace {
    int Page = 1;  // from 1
    int X = 0, Y = 0;
};

// Shelf layout within the sheet's page limits; frames keep their manifest order.
std::vector<FramePlace> LayOut(const SheetSpec& sheet, int* pageCount);

// Writes folder/KEY.xml and the page pictures beside it.
void WriteSheet(const SheetSpec& sheet, const std::filesystem::path& folder, TextPainter& text);
// Writes folder/NAME.png.
void WriteTexture(const TextureSpec& texture, const std::filesystem::path& folder, TextPainter& text);

}  // namespace iPelmar::ContentGen
