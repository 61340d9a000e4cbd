// Paths named by documents: backslashes read as separators, and the stored form "directory
// part, '/', file name without extension" that sheet, figure, sound and song settings keep.
#pragma once
#include <string>

namespace iPelmar::DocumentPath {

// Every backslash turned into a forward slash.
std::string ForwardSlashes(std::string path);
// The part before the last separator (empty when there is none).
std::string DirectoryOf(const std::string& path);
// The file name without its extension; a name that starts with its only dot keeps it.
std::string StemOf(const std::string& path);
// DirectoryOf + '/' + StemOf: a bare name becomes "/name".
std::string Stored(const std::string& text);

}  // namespace iPelmar::DocumentPath
