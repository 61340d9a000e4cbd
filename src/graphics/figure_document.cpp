/*
 * Turns a parsed figure document into Figure values. Read checks the root, then hands each child
 * element to ReadFigure, which collects the points before the lines because a line stores copies
 * of the points its ids name. The helpers at the top fetch attributes and children and raise
 * errors that carry the location and the element. Nothing is returned on failure: the first error
 * abandons the whole document.
 */
#include "graphics/figure_document.h"

#include <stdexcept>
#include <string_view>

#include "util/text.h"

namespace iPelmar::Graphics {

namespace {

std::string Describe(pugi::xml_node node) {
    std::string text = std::string("element '") + node.name() + "'";
    // The test is on the attribute's presence, so an empty ID still shows up as "(ID )".
    if (pugi::xml_attribute id = node.attribute("ID")) text += std::string(" (ID ") + id.value() + ")";
    return text;
}

int IntAttribute(const XmlDocument& doc, pugi::xml_node node, const char* name) {
    pugi::xml_attribute a = node.attribute(name);
    if (!a) {
        throw std::runtime_error(doc.Where(node) + ": figure document " + Describe(node) + " lacks its '" + name +
                                 "' attribute");
    }
    // The location is built only on failure: finding a line counts from the start of the text.
    auto context = [&] { return doc.Where(node) + ": attribute '" + name + "' of figure document " + Describe(node) + ": "; };
    // Both parse errors are rethrown under their own type, so callers can still tell a number out
    // of range from a malformed one.
    try {
        return Text::ParseInt(a.value());
    } catch (const std::out_of_range& e) {
        throw std::out_of_range(context() + e.what());
    } catch (const std::invalid_argument& e) {
        throw std::invalid_argument(context() + e.what());
    }
}

pugi::xml_node RequiredChild(const XmlDocument& doc, pugi::xml_node figure, const char* name) {
    pugi::xml_node child = figure.child(name);
    if (!child) {
        throw std::runtime_error(doc.Where(figure) + ": figure " + Describe(figure) + " lacks its '" + name +
                                 "' element");
    }
    return child;
}

template <class F>
void ForEachElement(pugi::xml_node parent, F&& f) {
    // Text and comments between elements are skipped, and an element's name is not checked, so any
    // tag counts as a point, line or figure.
    for (pugi::xml_node c = parent.first_child(); c; c = c.next_sibling())
        if (c.type() == pugi::node_element) f(c);
}

// The pointer leads into the vector, so it is good only until that vector grows; ReadFigure
// searches after the last point is added.
const FigurePoint* FindPoint(const std::vector<FigurePoint>& points, int id) {
    for (const FigurePoint& p : points)
        if (p.Id == id) return &p;
    return nullptr;
}

Figure ReadFigure(const XmlDocument& doc, pugi::xml_node element) {
    const int figureId = IntAttribute(doc, element, "ID");
    pugi::xml_node pointsElement = RequiredChild(doc, element, "points");
    pugi::xml_node linesElement = RequiredChild(doc, element, "lines");
    std::vector<FigurePoint> points;
    ForEachElement(pointsElement, [&](pugi::xml_node p) {
        // Braces evaluate left to right, so a point that lacks several attributes is reported for
        // ID first, then X.
        points.push_back({IntAttribute(doc, p, "ID"), IntAttribute(doc, p, "X"), IntAttribute(doc, p, "Y")});
    });
    std::vector<FigureLine> lines;
    ForEachElement(linesElement, [&](pugi::xml_node l) {
        auto end = [&](const char* name) {
            const int id = IntAttribute(doc, l, name);
            const FigurePoint* p = FindPoint(points, id);
            if (p == nullptr) {
                throw std::runtime_error(doc.Where(l) + ": line '" + l.name() + "' of figure " + std::to_string(figureId) +
                                         ": '" + name + "' names point " + std::to_string(id) +
                                         ", which the figure does not have");
            }
            return *p;
        };
        FigurePoint p1 = end("pt1");
        FigurePoint p2 = end("pt2");
        lines.push_back({p1, p2});
    });
    return Figure(figureId, std::move(points), std::move(lines));
}

}  // namespace

std::vector<Figure> FigureDocument::Read(const XmlDocument& document) {
    pugi::xml_node root = document.Root();
    if (!root || std::string_view(root.name()) != "picture") {
        throw std::runtime_error(document.Where(root) + ": a figure document's root element must be 'picture', not '" +
                                 std::string(root ? root.name() : "") + "'");
    }
    std::vector<Figure> figures;
    ForEachElement(root, [&](pugi::xml_node f) { figures.push_back(ReadFigure(document, f)); });
    return figures;
}

std::vector<Figure> FigureDocument::LoadFile(const std::string& path) { return Read(XmlDocument::LoadFile(path)); }

}  // namespace iPelmar::Graphics
