// Reading and writing the settings shared by the painting and line-drawing components: the
// four-byte colour, whole numbers, the picture-space
// mapping of a touch; errors name the component, its entity and the element.
#pragma once
#include <optional>
#include <string>

#include <pugixml.hpp>

#include "framework/color.h"
#include "framework/matrix.h"

namespace iPelmar::Entities::Components::DrawingSettings {

// "A R G B", byte values separated by single spaces; further values are ignored.
framework::Color ParseArgb(const std::string& text, const std::string& context);
std::string FormatArgb(framework::Color colour);

// The child element's text, required.
std::string Required(pugi::xml_node element, const char* name, const std::string& context);
int ParseInt(const std::string& text, const char* name, const std::string& context);
std::optional<int> OptionalInt(pugi::xml_node element, const char* name, const std::string& context);

// The inverse of a world matrix, or none when the matrix cannot be inverted (a zero scale).
std::optional<framework::Matrix> InverseOf(const framework::Matrix& world);

}  // namespace iPelmar::Entities::Components::DrawingSettings
