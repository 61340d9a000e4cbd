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
    bool Help = false;           // --help or -h: print the usage and do nothing else
    std::string AppFolder;       // empty: the folder of the executable
    bool Headless = false;
    std::optional<int> Frames;   // none: DefaultHeadlessFrames headless, until closed in a window
    std::string InputFile;
    std::vector<ScreenshotRequest> Screenshots;
    std::string DocumentsFolder;  // empty: the user's documents folder
    std::optional<std::uint64_t> Seed;
};

// The frames of a headless run without --frames.
constexpr int DefaultHeadlessFrames = 600;

// args excludes the program name. Throws CommandLineError; a screenshot of a frame the run of
// --frames never reaches is one.
CommandLine ParseCommandLine(const std::vector<std::string>& args);
// Refuses (CommandLineError) a screenshot of a frame at or past a run of that many frames.
void CheckScreenshotFrames(const std::vector<ScreenshotRequest>& screenshots, int frames);
const char* Usage();

enum class TouchChange { Pressed, Moved, Released };

struct ScriptedTouch {
    int Frame = 0;
    std::int64_t Id = 0;
    TouchChange Change = TouchChange::Pressed;
    float X = 0, Y = 0;
    friend bool operator==(const ScriptedTouch&, const ScriptedTouch&) = default;
};

// Lines "F ID STATE X Y" in frame order; '#' starts a comment; blank lines are skipped. A line
// of an earlier frame than the line before it, a moved or released finger that is not down and
// a pressed finger that is down already are refused. Errors name the source and the line.
std::vector<ScriptedTouch> ParseInputScript(std::string_view text, const std::string& sourceName);
std::vector<ScriptedTouch> LoadInputScript(const std::string& path);

}  // namespace platform
