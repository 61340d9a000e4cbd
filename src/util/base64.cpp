#include "util/base64.h"

#include <stdexcept>
#include <string>

namespace iPelmar::Compression {

namespace {

int SymbolValue(char c) {
    if (c >= 'A' && c <= 'Z') return c - 'A';
    if (c >= 'a' && c <= 'z') return c - 'a' + 26;
    if (c >= '0' && c <= '9') return c - '0' + 52;
    if (c == '+') return 62;
    if (c == '/') return 63;
    return -1;
}

bool IsSpace(char c) { return c == ' ' || c == '\t' || c == '\n' || c == '\r' || c == '\f' || c == '\v'; }

}  // namespace

std::vector<std::uint8_t> DecodeBase64(std::string_view text) {
    std::vector<std::uint8_t> out;
    out.reserve(text.size() / 4 * 3);
    std::uint32_t group = 0;
    int inGroup = 0;    // symbols (padding included) in the current group of four
    int padding = 0;    // '=' seen so far; only more '=' may follow one
    std::size_t symbols = 0;
    for (std::size_t i = 0; i < text.size(); ++i) {
        const char c = text[i];
        if (IsSpace(c)) continue;
        if (c == '=') {
            // Padding may only fill the third and fourth place of the last group.
            if (inGroup < 2) throw std::invalid_argument("malformed Base64 text: '=' at character " + std::to_string(i + 1));
            ++padding;
            ++inGroup;
            ++symbols;
            group <<= 6;
        } else {
            const int v = SymbolValue(c);
            if (v < 0) {
                throw std::invalid_argument("malformed Base64 text: character " + std::to_string(i + 1) +
                                            " is not in the alphabet");
            }
            if (padding > 0) {
                throw std::invalid_argument("malformed Base64 text: data after '=' at character " +
                                            std::to_string(i + 1));
            }
            group = (group << 6) | static_cast<std::uint32_t>(v);
            ++inGroup;
            ++symbols;
        }
        if (inGroup == 4) {
            out.push_back(static_cast<std::uint8_t>(group >> 16));
            if (padding < 2) out.push_back(static_cast<std::uint8_t>(group >> 8));
            // Bits that padding leaves unused are dropped whatever they hold, as common encoders
            // and decoders do.
            if (padding < 1) out.push_back(static_cast<std::uint8_t>(group));
            group = 0;
            inGroup = 0;
        }
    }
    if (symbols % 4 != 0) {
        throw std::invalid_argument("malformed Base64 text: " + std::to_string(symbols) +
                                    " symbols, not a multiple of four");
    }
    return out;
}

}  // namespace iPelmar::Compression
