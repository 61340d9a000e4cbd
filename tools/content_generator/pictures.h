// Draws one picture of the manifest: its shape in its colour, its pose for the frame of an
// animated sheet, and its label.
#pragma once
#include "canvas.h"
#include "manifest.h"
#include "text_painter.h"

namespace iPelmar::ContentGen {

Canvas DrawPicture(const PictureSpec& picture, int width, int height, TextPainter& text);

}  // namespace iPelmar::ContentGen
