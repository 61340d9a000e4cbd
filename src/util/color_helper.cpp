/*
 * Packs hexadecimal colour text into one 32-bit value, first digit highest, and builds the colour
 * from it.
 */
#include "util/color_helper.h"

#include <cstdint>
#include <stdexcept>
#include <string>

#include "util/text.h"

namespace iPelmar {

framework::Color ColorHelper::ParseHexColor(std::string_view text) {
    std::string_view digits = Text::Trim(text);
    if (digits.empty()) throw std::invalid_argument("colour '" + std::string(text) + "' is not a hexadecimal number");
    std::uint32_t value = 0;
    int significant = 0;
    for (char c : digits) {
        int digit;
        if (c >= '0' && c <= '9') digit = c - '0';
        else if (c >= 'a' && c <= 'f') digit = c - 'a' + 10;
        else if (c >= 'A' && c <= 'F') digit = c - 'A' + 10;
        else throw std::invalid_argument("colour '" + std::string(text) + "' is not a hexadecimal number");
        // Leading zeros do not count towards the limit, so "00000000FF" passes with two
        // significant digits.
        if (significant > 0 || digit != 0) ++significant;
        if (significant > 8) {
            throw std::out_of_range("colour '" + std::string(text) + "' has more than eight hexadecimal digits");
        }
        // Each digit moves the earlier ones up four bits: "FF8000" ends as 0x00FF8000. The check
        // above keeps a significant digit from being shifted out.
        value = (value << 4) | static_cast<std::uint32_t>(digit);
    }
    return framework::Color::FromPacked(value);
}

}  // namespace iPelmar
