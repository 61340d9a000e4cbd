// Where the saved value of a variable lives, documents / mascot / save / (scenesRoot) /
// (name).txt, the checks that keep names that come from documents inside that folder, and the
// reading and writing of the file without following links planted below the documents folder.
#pragma once
#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>

namespace iPelmar::Triggers::Actions::SavedValues {

// The longest variable name whose file name, the name and ".txt", a file system takes.
inline constexpr std::size_t kMaxVariableNameBytes = 251;

// std::invalid_argument unless the name is one plain file-name component: not empty, not "."
// or "..", without '/', '\\', NUL or another control character, and short enough for its file
// name.
void CheckVariableName(std::string_view name);
// The `scenesRoot` value as a relative folder path: backslashes separate folders and empty
// parts are dropped. std::invalid_argument for a rooted path, a ".." part or a control
// character.
std::filesystem::path RelativeScenesRoot(std::string_view scenesRoot);

// The saved-value file of one variable: a checked name below a checked root.
class SavedValueFile {
public:
    SavedValueFile(std::filesystem::path documents, std::filesystem::path relativeRoot, std::string variableName);

    // documents / mascot / save / root / name.txt, for messages.
    std::filesystem::path Path() const;

    // Creates the missing folders and replaces the file with the value's decimal text and a
    // line feed. The text goes to a new file of a unique name in the same folder, created
    // exclusively, and is renamed over the old one, so an interruption leaves the old or the new
    // value and writers running at once never share a file. A link at any name below the
    // documents folder is refused, not followed. std::runtime_error naming the file.
    void Write(std::int32_t value) const;

    struct Content {
        bool Exists = false;                  // false: no file (nothing is created to find out)
        std::optional<std::string> FirstLine;  // without its terminator; none for an empty file
    };
    // Opens the file only when it is a regular file reached without a link; a FIFO, a folder
    // or a link in its place is a std::runtime_error naming the file. Reads at most one short
    // line.
    Content Read() const;

private:
    std::filesystem::path documents_;
    std::filesystem::path relativeRoot_;
    std::string fileName_;
};

// The text with every control byte written as \xNN, for console lines that quote a file.
std::string Printable(std::string_view text);

}  // namespace iPelmar::Triggers::Actions::SavedValues
