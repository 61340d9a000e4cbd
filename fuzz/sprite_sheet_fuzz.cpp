// Sprite-sheet documents: both constructions (as stored and sorted), then every lookup of
// every frame the sheet holds and of names it lacks.
#include <exception>
#include <string>

#include "fuzz/fuzz_entries.h"
#include "fuzz/fuzz_support.h"
#include "graphics/sprite_sheet.h"
#include "util/xml_document.h"

namespace iPelmar::Fuzz {

int SpriteSheetDocument(const std::uint8_t* data, std::size_t size) {
    for (bool sorted : {false, true}) {
        try {
            XmlDocument doc = XmlDocument::Parse(AsText(data, size), "sheet.xml");
            Graphics::SpriteSheet sheet("Graphics/sheet", doc, sorted);
            for (const auto& frame : sheet.Frames()) {
                (void)sheet.GetFrameRectangle(frame.Name());
                (void)sheet.GetFrameSize(frame.Name());
                (void)sheet.GetFrameTexture(frame.Name());
                (void)sheet.GetPageTexture(frame.PageIndex());
            }
            (void)sheet.FindFrame("absent");
            (void)sheet.GetFrameTexture("absent");
            (void)sheet.GetPageTexture(-1);
            (void)sheet.GetPageTexture(static_cast<int>(sheet.Pages().size()));
        } catch (const std::exception&) {
        }
    }
    return 0;
}

}  // namespace iPelmar::Fuzz
