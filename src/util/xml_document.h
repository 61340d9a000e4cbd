// A parsed XML document that remembers its text and source name, so errors can name the file
// and the line of an element. Documents are parsed without DTD processing or entity expansion.
#pragma once
#include <memory>
#include <optional>
#include <stdexcept>
#include <string>
#include <string_view>

#include <pugixml.hpp>

namespace iPelmar {

class XmlDocument {
public:
    // Reads and parses a file; a missing file, one that is not a regular file or is larger than
    // 64 MiB, or malformed XML throws std::runtime_error naming the file (and the line of a
    // parse error).
    static XmlDocument LoadFile(const std::string& path);
    static XmlDocument Parse(std::string text, std::string sourceName);

    XmlDocument(XmlDocument&&) noexcept = default;
    XmlDocument& operator=(XmlDocument&&) noexcept = default;

    pugi::xml_node Root() const { return doc_->document_element(); }
    pugi::xml_document& Document() { return *doc_; }
    const std::string& SourceName() const { return source_; }
    // 1-based line of a node of this document (0 when unknown).
    int LineOf(pugi::xml_node node) const;
    // "file" or "file, line N".
    std::string Where(pugi::xml_node node) const;

private:
    XmlDocument() = default;
    std::unique_ptr<pugi::xml_document> doc_;
    std::string text_;
    std::string source_;
};

namespace Xml {
// The text of the first child element with this name, if there is one.
std::optional<std::string> ChildText(pugi::xml_node node, std::string_view name);
// The same, or std::runtime_error naming the element and the missing child.
std::string RequiredChildText(pugi::xml_node node, std::string_view name);
std::optional<std::string> Attribute(pugi::xml_node node, std::string_view name);
std::string RequiredAttribute(pugi::xml_node node, std::string_view name);
// The concatenated text and CDATA directly inside the element.
std::string Text(pugi::xml_node node);
bool HasChildElements(pugi::xml_node node);
}  // namespace Xml

}  // namespace iPelmar
