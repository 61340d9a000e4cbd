/*
 * Converts between text and numbers, booleans, bytes and enumeration indices, and cuts text into
 * pieces. The numeric parsers follow one path: trim, drop a leading plus, let std::from_chars
 * convert, then demand that it used up the rest. ParseByte and ParseEnum build on ParseInt, and
 * ParseBool on EqualsIgnoreCase. Nothing here keeps state; Trim returns a view into the caller's
 * characters, so those must outlive it, while the splitters return owned copies.
 */
#include "util/text.h"

#include <charconv>
#include <cmath>
#include <stdexcept>

namespace iPelmar::Text {

namespace {
bool IsSpace(char c) { return c == ' ' || c == '\t' || c == '\n' || c == '\r' || c == '\f' || c == '\v'; }

// Marked noreturn so that ParseBool and the catch in ParseEnum may end with this call and return
// no value.
[[noreturn]] void Malformed(std::string_view what, std::string_view s) {
    throw std::invalid_argument("'" + std::string(s) + "' is not " + std::string(what));
}
}  // namespace

std::string_view Trim(std::string_view s) {
    while (!s.empty() && IsSpace(s.front())) s.remove_prefix(1);
    while (!s.empty() && IsSpace(s.back())) s.remove_suffix(1);
    return s;
}

std::int32_t ParseInt(std::string_view text) {
    std::string_view s = Trim(text);
    // std::from_chars takes a leading minus but no plus, so the plus goes here: "+12" is converted
    // as "12".
    if (!s.empty() && s.front() == '+') s.remove_prefix(1);
    if (s.empty() || s.front() == '+') Malformed("an integer", text);
    std::int32_t v = 0;
    auto [ptr, ec] = std::from_chars(s.data(), s.data() + s.size(), v);
    if (ec == std::errc::result_out_of_range)
        throw std::out_of_range("'" + std::string(text) + "' is outside the 32-bit integer range");
    // Conversion stops quietly at the first character it cannot use: "12px" yields 12 with ptr at
    // 'p', and only the comparison with the end rejects it.
    if (ec != std::errc() || ptr != s.data() + s.size()) Malformed("an integer", text);
    return v;
}

double ParseDouble(std::string_view text) {
    std::string_view s = Trim(text);
    if (!s.empty() && s.front() == '+') s.remove_prefix(1);
    if (s.empty() || s.front() == '+') Malformed("a number", text);
    double v = 0;
    auto [ptr, ec] = std::from_chars(s.data(), s.data() + s.size(), v, std::chars_format::general);
    if (ec == std::errc::result_out_of_range)
        throw std::out_of_range("'" + std::string(text) + "' is outside the number range");
    if (ec != std::errc() || ptr != s.data() + s.size()) Malformed("a number", text);
    return v;
}

float ParseFloat(std::string_view text) {
    std::string_view s = Trim(text);
    if (!s.empty() && s.front() == '+') s.remove_prefix(1);
    if (s.empty() || s.front() == '+') Malformed("a number", text);
    float v = 0;
    // Converting straight to float applies the float range: "1e39" throws here, although
    // ParseDouble accepts it.
    auto [ptr, ec] = std::from_chars(s.data(), s.data() + s.size(), v, std::chars_format::general);
    if (ec == std::errc::result_out_of_range)
        throw std::out_of_range("'" + std::string(text) + "' is outside the number range");
    if (ec != std::errc() || ptr != s.data() + s.size()) Malformed("a number", text);
    return v;
}

bool EqualsIgnoreCase(std::string_view a, std::string_view b) {
    if (a.size() != b.size()) return false;
    for (std::size_t i = 0; i < a.size(); ++i) {
        char x = a[i], y = b[i];
        // Folds A to Z only, so bytes of non-ASCII letters must match exactly.
        if (x >= 'A' && x <= 'Z') x = static_cast<char>(x - 'A' + 'a');
        if (y >= 'A' && y <= 'Z') y = static_cast<char>(y - 'A' + 'a');
        if (x != y) return false;
    }
    return true;
}

bool ParseBool(std::string_view text) {
    std::string_view s = Trim(text);
    if (EqualsIgnoreCase(s, "true")) return true;
    if (EqualsIgnoreCase(s, "false")) return false;
    Malformed("a boolean (true or false)", text);
}

std::uint8_t ParseByte(std::string_view text) {
    std::int32_t v = ParseInt(text);
    if (v < 0 || v > 255) throw std::out_of_range("'" + std::string(text) + "' is outside 0 to 255");
    return static_cast<std::uint8_t>(v);
}

int ParseEnum(std::string_view text, const std::vector<std::string_view>& names) {
    std::string_view s = Trim(text);
    for (std::size_t i = 0; i < names.size(); ++i)
        if (names[i] == s) return static_cast<int>(i);
    try {
        // A number is not checked against the list: with three names, "7" still returns 7.
        return ParseInt(s);
    } catch (const std::exception&) {
        Malformed("a member name or a number", text);
    }
}

std::vector<std::string> Split(std::string_view s, char separator) {
    std::vector<std::string> parts;
    std::size_t start = 0;
    for (;;) {
        std::size_t at = s.find(separator, start);
        if (at == std::string_view::npos) {
            // The rest is added even when empty, so "a,,b" gives "a", "", "b", and an empty text
            // gives one empty piece.
            parts.emplace_back(s.substr(start));
            return parts;
        }
        parts.emplace_back(s.substr(start, at - start));
        start = at + 1;
    }
}

std::vector<std::string> SplitDropEmpty(std::string_view s, std::string_view separators) {
    std::vector<std::string> parts;
    std::size_t start = 0;
    while (start <= s.size()) {
        std::size_t at = s.find_first_of(separators, start);
        if (at == std::string_view::npos) at = s.size();
        if (at > start) parts.emplace_back(s.substr(start, at - start));
        // After the last piece at equals s.size(), so start moves past it and ends the loop.
        start = at + 1;
    }
    return parts;
}

std::string FormatFloat(float v) {
    char buf[64];
    auto [ptr, ec] = std::to_chars(buf, buf + sizeof buf, v);
    (void)ec;
    // to_chars writes no terminating zero, so ptr marks the end; the shortest form of a float fits
    // easily in 64 characters.
    return std::string(buf, ptr);
}

std::string FormatInt(std::int64_t v) { return std::to_string(v); }

}  // namespace iPelmar::Text
