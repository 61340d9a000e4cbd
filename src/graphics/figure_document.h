// Reads figure documents: a `picture` root holding one element per figure (attribute `ID`),
// each with a `points` element (children with `ID`, `X`, `Y`) and a `lines` element (children
// with `pt1`, `pt2`, the ids of the points they join).
#pragma once
#include <string>
#include <vector>

#include "graphics/figure.h"
#include "util/xml_document.h"

namespace iPelmar::Graphics {

class FigureDocument {
public:
    // Every figure in document order. A line end is the first point of its figure with that
    // id. Errors (std::runtime_error, or std::invalid_argument / std::out_of_range for a
    // malformed number) name the document, the line in it and the element at fault.
    static std::vector<Figure> Read(const XmlDocument& document);
    // Reads and parses the file first.
    static std::vector<Figure> LoadFile(const std::string& path);
};

}  // namespace iPelmar::Graphics
