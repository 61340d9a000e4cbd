// Settings documents: the load, then every typed read of every element name the input holds.
#include <exception>
#include <string>
#include <vector>

#include "app/global_settings.h"
#include "fuzz/fuzz_entries.h"
#include "fuzz/fuzz_support.h"
#include "util/xml_document.h"

namespace iPelmar::Fuzz {

// Each parse and read failure is swallowed inside, so a malformed input ends the call normally
// with 0.
int SettingsDocument(const std::uint8_t* data, std::size_t size) {
    const std::string path = WriteScratchFile(data, size, ".xml");
    try {
        GlobalSettings::Load(path);
    } catch (const std::exception&) {
        // A document that is refused throws before Load swaps the store, so nothing of this input
        // is there to reset.
        return 0;
    }
    std::vector<std::string> keys;
    try {
        XmlDocument doc = XmlDocument::Parse(AsText(data, size), "settings");
        for (pugi::xml_node node = doc.Root(); node; ) {
            // Names of elements with children are taken too, though Load stores leaves alone, so
            // the reads below also meet missing keys.
            if (node.type() == pugi::node_element) keys.emplace_back(node.name());
            // Document order without recursion.
            if (node.first_child()) node = node.first_child();
            else {
                while (node && !node.next_sibling()) node = node.parent();
                if (node) node = node.next_sibling();
            }
        }
    } catch (const std::exception&) {
    }
    keys.emplace_back("absent");
    for (const auto& key : keys) {
        // Each read has its own try, so a value that fails as an integer is still read as the
        // other types.
        try { (void)GlobalSettings::GetString(key); } catch (const std::exception&) {}
        try { (void)GlobalSettings::GetInt(key); } catch (const std::exception&) {}
        try { (void)GlobalSettings::GetFloat(key); } catch (const std::exception&) {}
        try { (void)GlobalSettings::GetBool(key); } catch (const std::exception&) {}
    }
    // The store outlives the call; emptying it keeps this input's settings from the next one.
    GlobalSettings::Reset();
    return 0;
}

}  // namespace iPelmar::Fuzz
