/*
 * Checks that hex text is read as alpha, red, green, blue, and that malformed text and too large
 * numbers throw different exceptions.
 */
#include <gtest/gtest.h>

#include <stdexcept>

#include "util/color_helper.h"

namespace iPelmar {
namespace {

using framework::Color;

TEST(ColorHelper, ParsesAarrggbbText) {
    struct Case {
        const char* text;
        Color expected;
    };
    // Digits are placed from the right, so 1A2B3C has no alpha digits and gets alpha 0, with red
    // 26, green 43 and blue 60.
    const Case cases[] = {
        {"FF102030", Color(16, 32, 48, 255)},
        {"FFFFFFFF", Color::White()},
        {"1A2B3C", Color(26, 43, 60, 0)},
        {"  80aBcDeF\t", Color(0xAB, 0xCD, 0xEF, 0x80)},
        {"0", Color::Transparent()},
        {"00000000FF000000", Color(0, 0, 0, 255)},  // leading zeros are not significant
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.text);
        EXPECT_EQ(ColorHelper::ParseHexColor(c.text), c.expected);
    }
}

TEST(ColorHelper, RefusesTextThatIsNoEightDigitHexNumber) {
    for (const char* text : {"", "   ", "#FFFFFFFF", "0xFF102030", "FF10 2030", "GG102030", "-1"}) {
        SCOPED_TRACE(text);
        EXPECT_THROW(ColorHelper::ParseHexColor(text), std::invalid_argument);
    }
    // Nine significant digits need more than 32 bits, which is a range error and not a syntax
    // error.
    EXPECT_THROW(ColorHelper::ParseHexColor("1FF102030"), std::out_of_range);
}

}  // namespace
}  // namespace iPelmar
