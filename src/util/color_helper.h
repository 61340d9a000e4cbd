// Colour text of scene documents: eight hexadecimal digits AARRGGBB.
#pragma once
#include <string_view>

#include "framework/color.h"

namespace iPelmar {

class ColorHelper {
public:
    // White space around the digits is allowed, no prefix; fewer digits fill from the blue
    // end (so six digits give alpha 0). Not hexadecimal: std::invalid_argument; more than
    // eight significant digits: std::out_of_range. Both quote the text.
    static framework::Color ParseHexColor(std::string_view text);
};

}  // namespace iPelmar
