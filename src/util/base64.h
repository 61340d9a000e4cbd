// Strict Base64 decoding (standard alphabet, '=' padding to a multiple of four). White space is
// ignored; any other character outside the alphabet, or misplaced padding, is an error. Bits the
// padding leaves unused are dropped, zero or not.
#pragma once
#include <cstdint>
#include <string_view>
#include <vector>

namespace iPelmar::Compression {

// Throws std::invalid_argument saying what is wrong and at which character.
std::vector<std::uint8_t> DecodeBase64(std::string_view text);

}  // namespace iPelmar::Compression
