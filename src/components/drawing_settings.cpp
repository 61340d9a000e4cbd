/*
 * Turns setting text into values and back, and rethrows parse failures under the same exception
 * type with the caller's context in front. The XML readers hand their text to ParseInt here, which
 * wraps the Text parser. A separate helper inverts world matrices and yields no value when the
 * result is unusable.
 */
#include "components/drawing_settings.h"

#include <algorithm>
#include <cmath>
#include <stdexcept>

#include "util/text.h"
#include "util/xml_document.h"

namespace iPelmar::Entities::Components::DrawingSettings {

framework::Color ParseArgb(const std::string& text, const std::string& context) {
    const auto pieces = Text::Split(text, ' ');
    if (pieces.size() < 4) {
        throw std::invalid_argument(context + ": '" + text +
                                    "' is not four byte values A R G B separated by single spaces");
    }
    std::uint8_t v[4];
    for (int i = 0; i < 4; ++i) {
        try {
            v[i] = Text::ParseByte(pieces[static_cast<std::size_t>(i)]);
        } catch (const std::out_of_range& e) {
            throw std::out_of_range(context + ": " + e.what());
        } catch (const std::invalid_argument& e) {
            throw std::invalid_argument(context + ": " + e.what());
        }
    }
    // The text puts alpha first while Color takes it last: "255 10 20 30" becomes Color(10, 20,
    // 30, 255). FormatArgb must keep the same order for the text to read back.
    return framework::Color(v[1], v[2], v[3], v[0]);
}

std::string FormatArgb(framework::Color c) {
    return std::to_string(c.A) + " " + std::to_string(c.R) + " " + std::to_string(c.G) + " " + std::to_string(c.B);
}

std::string Required(pugi::xml_node element, const char* name, const std::string& context) {
    auto text = Xml::ChildText(element, name);
    if (!text) throw std::runtime_error(context + " lacks its '" + name + "' element");
    return *text;
}

int ParseInt(const std::string& text, const char* name, const std::string& context) {
    try {
        return Text::ParseInt(text);
    } catch (const std::out_of_range& e) {
        throw std::out_of_range(context + ", element '" + name + "': " + e.what());
    } catch (const std::invalid_argument& e) {
        throw std::invalid_argument(context + ", element '" + name + "': " + e.what());
    }
}

// Only an absent element gives nullopt; text that is present but malformed still throws from
// ParseInt.
std::optional<int> OptionalInt(pugi::xml_node element, const char* name, const std::string& context) {
    auto text = Xml::ChildText(element, name);
    if (!text) return std::nullopt;
    return ParseInt(*text, name, context);
}

std::optional<framework::Matrix> InverseOf(const framework::Matrix& world) {
    const framework::Matrix inverse = framework::Matrix::Invert(world);
    // A singular matrix shows up as infinite or NaN entries. Only the six that map a 2D point (x,
    // y) are tested; the z and w entries may hold anything.
    for (float v : {inverse.M11, inverse.M12, inverse.M21, inverse.M22, inverse.M41, inverse.M42})
        if (!std::isfinite(v)) return std::nullopt;
    return inverse;
}

}  // namespace iPelmar::Entities::Components::DrawingSettings
