/*
 * Parses XML with pugixml and offers lookups that turn missing parts into errors naming the
 * element. XmlDocument keeps the source text beside the parsed tree, because line numbers are
 * worked out on demand by counting line breaks up to a node's offset. The Xml helpers work on bare
 * nodes and know no file, so a caller that wants the place in a message asks Where.
 */
#include "util/xml_document.h"

#include <algorithm>
#include <memory>

#include "framework/regular_file.h"

namespace iPelmar {

namespace {
int LineAt(const std::string& text, std::ptrdiff_t offset) {
    if (offset < 0 || static_cast<std::size_t>(offset) > text.size()) return 0;
    return 1 + static_cast<int>(std::count(text.begin(), text.begin() + offset, '\n'));
}
}  // namespace

XmlDocument XmlDocument::LoadFile(const std::string& path) {
    return Parse(framework::ReadRegularFile(path), path);
}

XmlDocument XmlDocument::Parse(std::string text, std::string sourceName) {
    XmlDocument d;
    d.doc_ = std::make_unique<pugi::xml_document>();
    // load_buffer parses a private copy, so text_ stays unchanged and node offsets can later be
    // counted in it.
    d.text_ = std::move(text);
    d.source_ = std::move(sourceName);
    // No parse_doctype: a DOCTYPE is skipped, entities are never expanded.
    pugi::xml_parse_result r = d.doc_->load_buffer(d.text_.data(), d.text_.size(), pugi::parse_default,
                                                   pugi::encoding_auto);
    if (!r) {
        throw std::runtime_error(d.source_ + ", line " + std::to_string(LineAt(d.text_, r.offset)) +
                                 ": malformed XML: " + r.description());
    }
    if (!d.doc_->document_element()) throw std::runtime_error(d.source_ + ": the document has no root element");
    return d;
}

int XmlDocument::LineOf(pugi::xml_node node) const {
    if (!node) return 0;
    // A node that did not come from the parsed buffer has offset -1, so it yields 0 and Where
    // names just the source.
    return LineAt(text_, node.offset_debug());
}

std::string XmlDocument::Where(pugi::xml_node node) const {
    int line = LineOf(node);
    return line > 0 ? source_ + ", line " + std::to_string(line) : source_;
}

namespace Xml {

std::optional<std::string> ChildText(pugi::xml_node node, std::string_view name) {
    // Looks at direct children only. An element that is present but empty gives an empty string,
    // not nullopt, and so satisfies RequiredChildText.
    for (pugi::xml_node c = node.first_child(); c; c = c.next_sibling())
        if (c.type() == pugi::node_element && name == c.name()) return Text(c);
    return std::nullopt;
}

std::string RequiredChildText(pugi::xml_node node, std::string_view name) {
    auto t = ChildText(node, name);
    if (!t) {
        throw std::runtime_error("element '" + std::string(node.name()) + "' lacks its '" + std::string(name) +
                                 "' element");
    }
    return *t;
}

std::optional<std::string> Attribute(pugi::xml_node node, std::string_view name) {
    for (pugi::xml_attribute a = node.first_attribute(); a; a = a.next_attribute())
        if (name == a.name()) return std::string(a.value());
    return std::nullopt;
}

std::string RequiredAttribute(pugi::xml_node node, std::string_view name) {
    auto a = Attribute(node, name);
    if (!a) {
        throw std::runtime_error("element '" + std::string(node.name()) + "' lacks its '" + std::string(name) +
                                 "' attribute");
    }
    return *a;
}

std::string Text(pugi::xml_node node) {
    std::string out;
    // Text may be split over several nodes: "a", a CDATA section "b" and "c" join to "abc". Text
    // inside nested elements is left out.
    for (pugi::xml_node c = node.first_child(); c; c = c.next_sibling())
        if (c.type() == pugi::node_pcdata || c.type() == pugi::node_cdata) out += c.value();
    return out;
}

bool HasChildElements(pugi::xml_node node) {
    for (pugi::xml_node c = node.first_child(); c; c = c.next_sibling())
        if (c.type() == pugi::node_element) return true;
    return false;
}

}  // namespace Xml
}  // namespace iPelmar
