// The process-wide settings store: every leaf element of the settings document gives one
// key (its name) and text value; typed reads are strict and have no defaults.
#pragma once
#include <cstdint>
#include <string>

namespace iPelmar {

class GlobalSettings {
public:
    // Replaces the store with the leaves of the document at path. A missing file, malformed
    // XML or a leaf name that occurs twice fails naming the file; the store is then unchanged.
    static void Load(const std::string& path);

    // A missing key throws std::out_of_range naming it; a malformed value throws
    // std::invalid_argument (std::out_of_range for an integer outside 32 bits) naming the key.
    // Both name the settings document.
    static std::string GetString(const std::string& key);
    static std::int32_t GetInt(const std::string& key);
    static float GetFloat(const std::string& key);
    static bool GetBool(const std::string& key);
    // The same reads for values that must lie in a range; outside it, std::out_of_range naming
    // the document and the key.
    static std::int32_t GetInt(const std::string& key, std::int32_t min, std::int32_t max);
    static float GetPositiveFloat(const std::string& key);  // finite and above zero

    // Tests only: empties the store.
    static void Reset();
};

}  // namespace iPelmar
