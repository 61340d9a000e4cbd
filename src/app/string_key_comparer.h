// Equality and hash of setting keys: ordinal, case-sensitive text comparison.
#pragma once
#include <cstddef>
#include <functional>
#include <string>
#include <string_view>

namespace iPelmar {

class StringKeyComparer {
public:
    static bool Equals(std::string_view a, std::string_view b) { return a == b; }
    static std::size_t GetHashCode(std::string_view key) { return std::hash<std::string_view>{}(key); }

    // Usable as both the hash and the key-equality of an unordered container.
    bool operator()(std::string_view a, std::string_view b) const { return Equals(a, b); }
    std::size_t operator()(std::string_view key) const { return GetHashCode(key); }
};

}  // namespace iPelmar
