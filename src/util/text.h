// Locale-free conversions of document and setting texts. Every parser trims ASCII white space
// first and throws std::invalid_argument (malformed) or std::out_of_range (too large) with a
// message that quotes the text.
#pragma once
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace iPelmar::Text {

std::string_view Trim(std::string_view s);
// An optional sign and decimal digits, within 32 bits.
std::int32_t ParseInt(std::string_view s);
// A point as the decimal separator, an optional exponent; no group separators.
float ParseFloat(std::string_view s);
double ParseDouble(std::string_view s);
// true or false in any letter case.
bool ParseBool(std::string_view s);
// 0 to 255.
std::uint8_t ParseByte(std::string_view s);
// An enumeration value: one of the names in its exact case (its index), or a decimal number.
int ParseEnum(std::string_view s, const std::vector<std::string_view>& names);

// Splits at every occurrence of the separator; empty pieces stay.
std::vector<std::string> Split(std::string_view s, char separator);
// Splits at any of the separators and drops empty pieces.
std::vector<std::string> SplitDropEmpty(std::string_view s, std::string_view separators);

// Invariant formatting (shortest round-trip form for floats).
std::string FormatFloat(float v);
std::string FormatInt(std::int64_t v);

bool EqualsIgnoreCase(std::string_view a, std::string_view b);

}  // namespace iPelmar::Text
