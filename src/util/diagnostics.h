// The one place the system writes its console diagnostic lines; tests can capture them.
#pragma once
#include <functional>
#include <string>
#include <string_view>

namespace iPelmar {

class Diagnostics {
public:
    // Writes one line to standard output (or to the capture sink when one is set).
    static void WriteLine(std::string_view line);
    // Replaces the sink; an empty function restores standard output. Returns the old sink.
    static std::function<void(std::string_view)> SetSink(std::function<void(std::string_view)> sink);
};

}  // namespace iPelmar
