/*
 * Packs the frames of a sheet onto pages, then paints them and records where each one went.
 * WriteSheet runs LayOut first, and both the page pictures and the XML are built from its result,
 * so the coordinates in the document match the pixels. Place i belongs to frame i throughout, so
 * the two lists must keep the same order and length. WriteTexture skips the layout and writes one
 * picture at its own size.
 */
#include "sheet_writer.h"

#include <pugixml.hpp>

#include <algorithm>
#include <cstring>
#include <stdexcept>

#include "pictures.h"

namespace iPelmar::ContentGen {

namespace fs = std::filesystem;

namespace {
// Space between frames, so that filtering at a frame's edge never reads its neighbour.
constexpr int Gap = 2;
}  // namespace

std::vector<FramePlace> LayOut(const SheetSpec& sheet, int* pageCount) {
    std::vector<FramePlace> places;
    int page = 1, x = 0, y = 0, shelf = 0;
    for (const FrameSpec& f : sheet.Frames) {
        // With PageWidth 100, frames of 40x20, 40x30 and 40x10 land at (0,0), (42,0) and (0,32):
        // the third would end at 124, so it moves below the tallest frame plus Gap. The x > 0 test
        // places an overwide frame at the shelf's start instead of wrapping forever.
        if (x > 0 && x + f.Width > sheet.PageWidth) {  // next shelf
            x = 0;
            y += shelf + Gap;
            shelf = 0;
        }
        if (y > 0 && y + f.Height > sheet.PageHeight) {  // next page
            ++page;
            x = y = shelf = 0;
        }
        places.push_back({page, x, y});
        x += f.Width + Gap;
        shelf = std::max(shelf, f.Height);
    }
    if (pageCount != nullptr) *pageCount = page;
    return places;
}

void WriteSheet(const SheetSpec& sheet, const fs::path& folder, TextPainter& text) {
    int pages = 1;
    const std::vector<FramePlace> places = LayOut(sheet, &pages);
    const fs::path document = folder / (sheet.Key + ".xml");
    fs::create_directories(document.parent_path());

    for (int page = 1; page <= pages; ++page) {
        // A page is cropped to the frames on it, not padded to the sheet's limits. Starting from 1
        // gives a sheet without frames a 1x1 transparent page.
        int width = 1, height = 1;
        for (std::size_t i = 0; i < places.size(); ++i) {
            if (places[i].Page != page) continue;
            width = std::max(width, places[i].X + sheet.Frames[i].Width);
            height = std::max(height, places[i].Y + sheet.Frames[i].Height);
        }
        std::vector<std::uint8_t> rgba(static_cast<std::size_t>(width) * height * 4, 0);
        for (std::size_t i = 0; i < places.size(); ++i) {
            if (places[i].Page != page) continue;
            const FrameSpec& f = sheet.Frames[i];
            const std::vector<std::uint8_t> frame = DrawPicture(f.Picture, f.Width, f.Height, text).ToRgba8();
            // Rows are copied one by one because a page row is usually longer than a frame row.
            for (int row = 0; row < f.Height; ++row)
                std::memcpy(&rgba[(static_cast<std::size_t>(places[i].Y + row) * width + places[i].X) * 4],
                            &frame[static_cast<std::size_t>(row) * f.Width * 4], static_cast<std::size_t>(f.Width) * 4);
        }
        WritePng(folder / PageFileName(sheet.Key, page), width, height, rgba.data());
    }

    pugi::xml_document doc;
    pugi::xml_node root = doc.append_child("spriteAtlas");
    root.append_attribute("name") = sheet.Name.c_str();
    pugi::xml_node textures = root.append_child("textures");
    for (int page = 1; page <= pages; ++page) {
        pugi::xml_node t = textures.append_child("texture");
        // Only the bare file name is stored, so the source carries no folder part from the key.
        t.append_attribute("source") = fs::path(PageFileName(sheet.Key, page)).filename().string().c_str();
        t.append_attribute("id") = page;
    }
    pugi::xml_node sprites = root.append_child("sprites");
    for (std::size_t i = 0; i < places.size(); ++i) {
        const FrameSpec& f = sheet.Frames[i];
        pugi::xml_node s = sprites.append_child("sprite");
        s.append_attribute("id") = f.Id.c_str();
        s.append_attribute("x") = places[i].X;
        s.append_attribute("y") = places[i].Y;
        s.append_attribute("width") = f.Width;
        s.append_attribute("height") = f.Height;
        s.append_attribute("pageIndex") = places[i].Page;
        // The flag decides, not the values, so an offset of 0,0 is still written when the frame
        // has one.
        if (f.HasOffset) {
            s.append_attribute("offsetX") = f.OffsetX;
            s.append_attribute("offsetY") = f.OffsetY;
        }
        if (!f.Event.empty()) s.append_attribute("event") = f.Event.c_str();
    }
    if (!doc.save_file(document.string().c_str(), "  "))
        throw std::runtime_error("cannot write '" + document.string() + "'");
}

void WriteTexture(const TextureSpec& texture, const fs::path& folder, TextPainter& text) {
    const std::vector<std::uint8_t> rgba = DrawPicture(texture.Picture, texture.Width, texture.Height, text).ToRgba8();
    WritePng(folder / (texture.Name + ".png"), texture.Width, texture.Height, rgba.data());
}

}  // namespace iPelmar::ContentGen
