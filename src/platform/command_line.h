// The program's command line and its scripted-touch input file.
#pragma once
#include <cstdint>
#include <optional>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

namespace platform {

// A bad argument or a malformed input script; the message says which and why.
class CommandLineError : public std::invalid_argument {
public:
    using std::invalid_argument::invalid_argument;
};

struct ScreenshotRequest {
    int Frame = 0;
    std::string File;
    friend bool operator==(const ScreenshotRequest&, const ScreenshotRequest&) = default;
};

struct CommandLine {
    std::string AppFolder;       // empty: the folder of the executable
    bool Headless = false;
    std::optional<int> Frames;   // none: 600 headless, until closed in a window
    std::string InputFile;
    std::vector<ScreenshotRequest> Screenshots;
    std::string DocumentsFolder;  // empty: the user's documents folder
    std::optional<std::uint64_t> Seed;
};

// args excludes the program name. Throws CommandLineError.
CommandLine ParseCommandLine(const std::vector<std::string>& args);
const char* Usage();

enum class TouchChange { Pressed, Moved, Released };

struct ScriptedTouch {
    int Frame = 0;
    std::int64_t Id = 0;
    TouchChange Change = TouchChange::Pressed;
    float X = 0, Y = 0;
    friend bool operator==(const ScriptedTouch&, const ScriptedTouch&) = default;
};

// Lines "F ID STATE X Y"; '#' starts a comment; blank lines are skipped. The result is in frame
// order (lines of one frame keep their order). Errors name the source and the line.
std::vector<ScriptedTouch> ParseInputScript(std::string_view text, const std::string& sourceName);
std::vector<ScriptedTouch> LoadInputScript(const std::string& path);

}  // namespace platform
