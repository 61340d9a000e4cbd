/*
 * Turns the program's arguments and the text of a touch script into plain structs, or throws a
 * CommandLineError whose message names the bad part. ParseCommandLine stores just the path of the
 * script; LoadInputScript is a separate step that reads the file and passes its text to
 * ParseInputScript. Numbers in both go through ParseNumber, which takes a field only as a whole.
 * Screenshot frames are checked here against an explicit --frames; a run length chosen otherwise
 * needs its own call of CheckScreenshotFrames.
 */
#include "platform/command_line.h"

#include <charconv>
#include <cmath>
#include <fstream>
#include <set>
#include <sstream>

namespace platform {

namespace {

// from_chars stops at the first character it cannot use, so the test of end is what refuses "12x":
// 12 is read, but end points at the x. Leading blanks and values outside the range of T give no
// value either, and for an unsigned T neither does a minus sign.
template <typename T>
std::optional<T> ParseNumber(std::string_view s) {
    T value{};
    if (s.empty() || s.front() == '+') return std::nullopt;
    auto [end, ec] = std::from_chars(s.data(), s.data() + s.size(), value);
    if (ec != std::errc() || end != s.data() + s.size()) return std::nullopt;
    return value;
}

// A value too large for int, such as 99999999999, fails in ParseNumber and gets the same message
// as -1. The text in what is the option's name, put in front of the message.
int ParseFrame(std::string_view s, const std::string& what) {
    auto n = ParseNumber<int>(s);
    if (!n || *n < 0) throw CommandLineError(what + ": \"" + std::string(s) + "\" is not a frame number (0 or more)");
    return *n;
}

}  // namespace

// The 600 frames and 10 s are written out in this text, not taken from DefaultHeadlessFrames, so
// the two have to change together (600 / 60 = 10).
const char* Usage() {
    return "usage: ipelmar [--app DIR] [--headless] [--frames N] [--input FILE] [--screenshot F:FILE]...\n"
           "               [--documents DIR] [--seed N] [--help]\n"
           "  --app DIR            application folder: holds config.xml; every relative path of the settings\n"
           "                       resolves against it (default: the folder of the executable)\n"
           "  --headless           no window and the silent audio device (also chosen when no display opens)\n"
           "  --frames N           stop after N frames of 1/60 s (headless default 600, 10 s; in a window:\n"
           "                       until closed). The first frames show the loading screen.\n"
           "  --input FILE         scripted touches, one change a line in frame order: \"F ID STATE X Y\",\n"
           "                       STATE one of pressed, moved, released; X, Y in back-buffer pixels\n"
           "                       (the design units of the 1024 x 768 picture with the sample settings),\n"
           "                       x to the right, y down; '#' starts a comment. A pressed touch with no line\n"
           "                       in a frame stays down, reported as moved at its last position.\n"
           "  --screenshot F:FILE  write the back buffer as PNG after the draw of frame F (frames count from 0;\n"
           "                       repeatable)\n"
           "  --documents DIR      the personal documents folder (default: the user's documents folder)\n"
           "  --seed N             seed of the scripts' random generator (default: from the clock)\n"
           "  --help, -h           print this text and exit\n";
}

// With frames at 600, a screenshot of frame 599 passes and one of frame 600 is refused. With 0
// frames there is no last frame, so one screenshot is enough to throw.
void CheckScreenshotFrames(const std::vector<ScreenshotRequest>& screenshots, int frames) {
    for (const auto& shot : screenshots) {
        if (shot.Frame >= frames) {
            throw CommandLineError("--screenshot " + std::to_string(shot.Frame) + ":" + shot.File + ": frame " +
                                   std::to_string(shot.Frame) + " is past the last frame of a run of " +
                                   std::to_string(frames) + " frames (frames count from 0)");
        }
    }
}

CommandLine ParseCommandLine(const std::vector<std::string>& args) {
    CommandLine line;
    for (std::size_t i = 0; i < args.size(); ++i) {
        const std::string& option = args[i];
        // Moves i onto the value it returns, so the loop's own ++i goes on to the next option.
        // option was bound before the move and still names the option in later messages. The value
        // is not looked at here: "--app --headless" makes "--headless" the folder.
        auto value = [&]() -> const std::string& {
            if (i + 1 >= args.size()) throw CommandLineError(option + " needs a value");
            return args[++i];
        };
        auto once = [&](bool alreadySet) {
            if (alreadySet) throw CommandLineError(option + " is given twice");
        };
        // Returns at once, so arguments after --help are not examined and the screenshot check is
        // skipped. A bad argument before it has already thrown.
        if (option == "--help" || option == "-h") {
            line.Help = true;
            return line;
        } else if (option == "--headless") {
            line.Headless = true;
        } else if (option == "--app") {
            // Empty text stands for "not given" in the string settings. An empty value is
            // therefore refused: it would look like the default and let a second --app past
            // once().
            once(!line.AppFolder.empty());
            line.AppFolder = value();
            if (line.AppFolder.empty()) throw CommandLineError("--app: the folder is empty");
        } else if (option == "--frames") {
            once(line.Frames.has_value());
            line.Frames = ParseFrame(value(), "--frames");
        } else if (option == "--input") {
            once(!line.InputFile.empty());
            line.InputFile = value();
            if (line.InputFile.empty()) throw CommandLineError("--input: the file name is empty");
        } else if (option == "--screenshot") {
            const std::string& v = value();
            // The first colon splits, so the file name can hold more of them: "10:a:b.png" is
            // frame 10 and file "a:b.png". An empty frame, as in ":a.png", is refused by
            // ParseFrame.
            auto colon = v.find(':');
            if (colon == std::string::npos || colon + 1 == v.size())
                throw CommandLineError("--screenshot: \"" + v + "\" is not F:FILE");
            line.Screenshots.push_back({ParseFrame(std::string_view(v).substr(0, colon), "--screenshot"),
                                        v.substr(colon + 1)});
        } else if (option == "--documents") {
            once(!line.DocumentsFolder.empty());
            line.DocumentsFolder = value();
            if (line.DocumentsFolder.empty()) throw CommandLineError("--documents: the folder is empty");
        } else if (option == "--seed") {
            once(line.Seed.has_value());
            const std::string& v = value();
            line.Seed = ParseNumber<std::uint64_t>(v);
            if (!line.Seed) throw CommandLineError("--seed: \"" + v + "\" is not a whole number of 0 or more");
        } else {
            throw CommandLineError("unknown argument \"" + option + "\"");
        }
    }
    // Waits for the end of the loop because --frames may come after the screenshots it limits.
    if (line.Frames) CheckScreenshotFrames(line.Screenshots, *line.Frames);
    return line;
}

// One pass over the text that stops at the first bad line. Each line is checked against the
// fingers that the lines before it left down; a finger still down at the end of the script is
// accepted.
std::vector<ScriptedTouch> ParseInputScript(std::string_view text, const std::string& sourceName) {
    std::vector<ScriptedTouch> touches;
    std::set<std::int64_t> down;  // fingers pressed and not yet released
    std::size_t lineNumber = 0;
    std::size_t start = 0;
    // start can equal the size: empty text, or text that ends in a newline, gives one last empty
    // line, which the test for no fields ends.
    while (start <= text.size()) {
        std::size_t end = text.find('\n', start);
        if (end == std::string_view::npos) end = text.size();
        std::string_view raw = text.substr(start, end - start);
        start = end + 1;
        ++lineNumber;
        // Cutting before the split lets a comment follow the five fields, and leaves a line of
        // comment alone with no fields.
        if (auto hash = raw.find('#'); hash != std::string_view::npos) raw = raw.substr(0, hash);
        std::vector<std::string_view> fields;
        std::size_t p = 0;
        // The carriage return counts as a blank, so lines ending in CR LF give the same fields. q
        // equals p only when blanks run to the end of the line, and then no field is added.
        while (p < raw.size()) {
            while (p < raw.size() && (raw[p] == ' ' || raw[p] == '\t' || raw[p] == '\r')) ++p;
            std::size_t q = p;
            while (q < raw.size() && raw[q] != ' ' && raw[q] != '\t' && raw[q] != '\r') ++q;
            if (q > p) fields.push_back(raw.substr(p, q - p));
            p = q;
        }
        if (fields.empty()) {
            if (end == text.size()) break;
            continue;
        }
        const std::string where = sourceName + ", line " + std::to_string(lineNumber) + ": ";
        if (fields.size() != 5)
            throw CommandLineError(where + "expected \"F ID STATE X Y\", found " + std::to_string(fields.size()) +
                                   " fields");
        ScriptedTouch touch;
        auto frame = ParseNumber<int>(fields[0]);
        if (!frame || *frame < 0) throw CommandLineError(where + "\"" + std::string(fields[0]) + "\" is not a frame number");
        touch.Frame = *frame;
        auto id = ParseNumber<std::int64_t>(fields[1]);
        if (!id) throw CommandLineError(where + "\"" + std::string(fields[1]) + "\" is not a touch identifier");
        touch.Id = *id;
        if (fields[2] == "pressed") touch.Change = TouchChange::Pressed;
        else if (fields[2] == "moved") touch.Change = TouchChange::Moved;
        else if (fields[2] == "released") touch.Change = TouchChange::Released;
        else
            throw CommandLineError(where + "\"" + std::string(fields[2]) +
                                   "\" is not a touch state (pressed, moved or released)");
        auto x = ParseNumber<float>(fields[3]);
        auto y = ParseNumber<float>(fields[4]);
        // from_chars reads "nan" and "inf" as valid floats, so they need a test of their own.
        // Negative and fractional positions are accepted.
        if (!x || !std::isfinite(*x)) throw CommandLineError(where + "\"" + std::string(fields[3]) + "\" is not a position");
        if (!y || !std::isfinite(*y)) throw CommandLineError(where + "\"" + std::string(fields[4]) + "\" is not a position");
        touch.X = *x;
        touch.Y = *y;
        // A script out of order or with a finger in two states at once means something else than
        // what it plays, so it is refused rather than sorted or guessed at.
        if (!touches.empty() && touch.Frame < touches.back().Frame) {
            throw CommandLineError(where + "frame " + std::to_string(touch.Frame) + " comes after frame " +
                                   std::to_string(touches.back().Frame) + " of an earlier line; lines go in frame order");
        }
        const std::string finger = "finger " + std::to_string(touch.Id);
        if (touch.Change == TouchChange::Pressed) {
            // insert reports in second whether the id was new, so the check and the update are one
            // step. After a release the same finger may be pressed again, even in the same frame.
            if (!down.insert(touch.Id).second) throw CommandLineError(where + finger + " is pressed while it is down");
        } else {
            if (!down.count(touch.Id)) {
                throw CommandLineError(where + finger + " is " + std::string(fields[2]) + " while it is not down");
            }
            // A move leaves the finger in the set; a release takes it out, so a second release is
            // refused.
            if (touch.Change == TouchChange::Released) down.erase(touch.Id);
        }
        // Equal frames are accepted, so several changes can share one. The list stays in frame
        // order, which FrameScript::FeedTouches relies on.
        touches.push_back(touch);
        if (end == text.size()) break;
    }
    return touches;
}

std::vector<ScriptedTouch> LoadInputScript(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    if (!in) throw CommandLineError("input script \"" + path + "\" cannot be read");
    std::ostringstream text;
    // An empty file inserts nothing and text stays empty, which gives a script without touches.
    text << in.rdbuf();
    // The temporary string lives until the call returns. That is long enough, as ScriptedTouch
    // holds numbers and no view into the text.
    return ParseInputScript(text.str(), path);
}

}  // namespace platform
