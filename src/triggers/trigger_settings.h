// Reading a condition's or action's settings from the child elements of its document element
// (one element per setting, its text the value), and the value forms the kinds share.
//
// A kind keeps one static table and applies it in its LoadSettings:
//     void StateCondition::LoadSettings(pugi::xml_node element) {
//         static const SettingTable<StateCondition> table{
//             {"flagName", [](StateCondition& c, const std::string& t) { c.flagName_ = t; }},
//             {"consume", [](StateCondition& c, const std::string& t) { c.consume_ = Text::ParseBool(t); }},
//         };
//         table.Apply(*this, element);
//     }
// Numbers, booleans and enumeration values are converted with util/text.h.
#pragma once
#include <array>
#include <cstdint>
#include <functional>
#include <initializer_list>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include <pugixml.hpp>

#include "framework/vector2.h"
#include "util/xml_document.h"

namespace iPelmar::Triggers {

namespace Settings {
// "x y": split at every space; the first two parts are the numbers, further parts are ignored.
// Fewer than two parts: std::out_of_range; a part that does not convert (an empty one from two
// adjacent spaces included): std::invalid_argument.
framework::Vector2 FloatPair(std::string_view text);
std::array<std::int32_t, 2> IntPair(std::string_view text);

// Throws the current exception again, of the same standard type (invalid_argument,
// out_of_range, runtime_error, logic_error; NotImplementedError and Entities::TypeMismatchError
// keep theirs), with "what: " put before its message.
[[noreturn]] void RethrowWithContext(const std::string& what);
// "Condition 'name' (Type), setting <element>" for error messages, from the element's own name
// and its `name` and `type` attributes.
std::string Describe(pugi::xml_node element, pugi::xml_node setting);
}  // namespace Settings

template <class Kind>
class SettingTable {
public:
    using Setter = std::function<void(Kind& target, const std::string& text)>;

    SettingTable(std::initializer_list<std::pair<std::string_view, Setter>> entries) : entries_(entries) {}

    // Goes through the element's child elements in document order and hands the text of each
    // one whose name is in the table to its setter: a repeated setting's last value wins, other
    // names are skipped. A setter's error is thrown again, of the same type, with the element's
    // `type` and `name` attributes and the setting's element name before its message.
    void Apply(Kind& target, pugi::xml_node element) const {
        for (pugi::xml_node setting = element.first_child(); setting; setting = setting.next_sibling()) {
            if (setting.type() != pugi::node_element) continue;
            const std::string_view name = setting.name();
            for (const auto& [key, setter] : entries_) {
                if (key != name) continue;
                try {
                    setter(target, Xml::Text(setting));
                } catch (...) {
                    Settings::RethrowWithContext(Settings::Describe(element, setting));
                }
                break;
            }
        }
    }

private:
    std::vector<std::pair<std::string_view, Setter>> entries_;
};

}  // namespace iPelmar::Triggers
