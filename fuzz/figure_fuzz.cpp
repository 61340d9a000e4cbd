// Figure documents of the line-drawing component: the reader, then every point and line read.
#include <exception>

#include "fuzz/fuzz_entries.h"
#include "fuzz/fuzz_support.h"
#include "graphics/figure_document.h"
#include "util/xml_document.h"

namespace iPelmar::Fuzz {

int FigureDocument(const std::uint8_t* data, std::size_t size) {
    try {
        const auto figures = Graphics::FigureDocument::Read(XmlDocument::Parse(AsText(data, size), "figures.xml"));
        (void)figures.size();
    } catch (const std::exception&) {
    }
    return 0;
}

}  // namespace iPelmar::Fuzz
