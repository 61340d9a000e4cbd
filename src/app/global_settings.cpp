/*
 * Keeps the settings of the process as text in one map and converts a value afresh on each typed
 * read. Load walks the document into a separate map and swaps it in at the end, while a second
 * static holds the path for error messages. Reads go through Lookup, typed ones by way of Convert,
 * which adds the key and the document to a parse failure. Load must come before reads, since a key
 * that is not in the map throws.
 */
#include "app/global_settings.h"

#include <cmath>
#include <stdexcept>
#include <unordered_map>

#include "app/string_key_comparer.h"
#include "util/text.h"
#include "util/xml_document.h"

namespace iPelmar {

namespace {

using Store = std::unordered_map<std::string, std::string, StringKeyComparer, StringKeyComparer>;

Store& TheStore() {
    static Store store;
    return store;
}

// The document the store was filled from, so a missing key names the file to mend.
std::string& SourcePath() {
    static std::string path;
    return path;
}

// " in the settings document 'path'", or the same without a path before any load.
std::string InDocument() {
    const std::string& source = SourcePath();
    return " in the settings document" + (source.empty() ? std::string() : " '" + source + "'");
}

// The reference points into the store and holds until the next Load or Reset; GetString hands out
// a copy.
const std::string& Lookup(const std::string& key) {
    const Store& store = TheStore();
    auto it = store.find(key);
    if (it == store.end()) throw std::out_of_range("setting '" + key + "' is not" + InDocument());
    return it->second;
}

// Rethrows a conversion failure with the key and the document in front, keeping its kind.
template <class F>
auto Convert(const std::string& key, const char* what, F parse) {
    // The lookup stays outside the try: its out_of_range for a missing key would otherwise be
    // caught below and reported as an invalid value.
    const std::string& text = Lookup(key);
    try {
        return parse(text);
    } catch (const std::out_of_range& e) {
        throw std::out_of_range("setting '" + key + "'" + InDocument() + " is not a valid " + what + ": " + e.what());
    } catch (const std::invalid_argument& e) {
        throw std::invalid_argument("setting '" + key + "'" + InDocument() + " is not a valid " + what + ": " +
                                    e.what());
    }
}

// The key is the bare element name without its parents, so an x under a and another x under b
// clash and fail the load.
void AddLeaf(const XmlDocument& doc, pugi::xml_node element, Store& out) {
    std::string key = element.name();
    if (!out.emplace(key, Xml::Text(element)).second)
        throw std::runtime_error(doc.Where(element) + ": setting '" + key + "' occurs more than once");
}

// Document order without recursion, so deep nesting cannot exhaust the stack.
void Collect(const XmlDocument& doc, Store& out) {
    pugi::xml_node root = doc.Root();
    pugi::xml_node node = root;
    while (node) {
        pugi::xml_node child = node.first_child();
        while (child && child.type() != pugi::node_element) child = child.next_sibling();
        if (child) {
            node = child;
            continue;
        }
        // An element without child elements is a leaf, the root included. For a root holding b and
        // then c, with d inside c, the walk adds b, goes down through c to add d, then climbs back
        // to the root and stops.
        AddLeaf(doc, node, out);
        // Climb until a later sibling element exists.
        while (node && node != root) {
            pugi::xml_node next = node.next_sibling();
            while (next && next.type() != pugi::node_element) next = next.next_sibling();
            if (next) break;
            node = node.parent();
        }
        if (!node || node == root) break;
        node = node.next_sibling();
        while (node.type() != pugi::node_element) node = node.next_sibling();
    }
}

}  // namespace

void GlobalSettings::Load(const std::string& path) {
    XmlDocument doc = XmlDocument::LoadFile(path);
    Store fresh;
    Collect(doc, fresh);
    // Reading and collecting are done by now, so a document refused by either leaves the old
    // settings in place.
    TheStore().swap(fresh);
    SourcePath() = path;
}

std::string GlobalSettings::GetString(const std::string& key) { return Lookup(key); }

std::int32_t GlobalSettings::GetInt(const std::string& key) {
    return Convert(key, "integer", [](const std::string& t) { return Text::ParseInt(t); });
}

float GlobalSettings::GetFloat(const std::string& key) {
    return Convert(key, "number", [](const std::string& t) { return Text::ParseFloat(t); });
}

std::int32_t GlobalSettings::GetInt(const std::string& key, std::int32_t min, std::int32_t max) {
    const std::int32_t value = GetInt(key);
    if (value < min || value > max)
        throw std::out_of_range("setting '" + key + "'" + InDocument() + " is " + std::to_string(value) +
                                ", not a whole number from " + std::to_string(min) + " to " + std::to_string(max));
    return value;
}

float GlobalSettings::GetPositiveFloat(const std::string& key) {
    const float value = GetFloat(key);
    // The finite check also catches NaN, for which value <= 0 is false.
    if (!std::isfinite(value) || value <= 0)
        throw std::out_of_range("setting '" + key + "'" + InDocument() + " is " + Text::FormatFloat(value) +
                                ", not a finite number above zero");
    return value;
}

bool GlobalSettings::GetBool(const std::string& key) {
    return Convert(key, "boolean", [](const std::string& t) { return Text::ParseBool(t); });
}

void GlobalSettings::Reset() {
    TheStore().clear();
    SourcePath().clear();
}

}  // namespace iPelmar
