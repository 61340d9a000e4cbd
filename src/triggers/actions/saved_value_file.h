// Where the saved value of a variable lives, documents / mascot / save / (scenesRoot) /
// (name).txt, and the checks that keep names that come from documents inside that folder.
#pragma once
#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>

namespace iPelmar::Triggers::Actions::SavedValues {

// std::invalid_argument unless the name is one plain file-name component: not empty, not "."
// or "..", without '/', '\\', NUL or another control character.
void CheckVariableName(std::string_view name);
// The `scenesRoot` value as a relative folder path: backslashes separate folders and empty
// parts are dropped. std::invalid_argument for a rooted path, a ".." part or a control
// character.
std::filesystem::path RelativeScenesRoot(std::string_view scenesRoot);
// documents / mascot / save / scenesRoot, from a checked scenesRoot.
std::filesystem::path Folder(const std::filesystem::path& documents, const std::filesystem::path& relativeRoot);
// The file of a checked variable name in that folder.
std::filesystem::path File(const std::filesystem::path& folder, std::string_view variableName);

// Replaces the file with the value's decimal text and a line feed. The text goes to a
// temporary file in the same folder first and is renamed over the old file, so an
// interruption leaves either the old or the new value. std::runtime_error naming the file.
void Write(const std::filesystem::path& file, std::int32_t value);
// The first line of the file without its line terminator; nullopt for an empty file.
// std::runtime_error naming the file when it cannot be read.
std::optional<std::string> ReadFirstLine(const std::filesystem::path& file);

}  // namespace iPelmar::Triggers::Actions::SavedValues
