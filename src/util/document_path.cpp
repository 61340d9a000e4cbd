/*
 * Splits document paths into directory and stem after unifying the separators, and joins the two
 * again for the stored form.
 */
#include "util/document_path.h"

#include <algorithm>

namespace iPelmar::DocumentPath {

std::string ForwardSlashes(std::string path) {
    std::replace(path.begin(), path.end(), '\\', '/');
    return path;
}

std::string DirectoryOf(const std::string& path) {
    const std::string p = ForwardSlashes(path);
    const std::size_t slash = p.find_last_of('/');
    return slash == std::string::npos ? std::string() : p.substr(0, slash);
}

std::string StemOf(const std::string& path) {
    const std::string p = ForwardSlashes(path);
    const std::size_t slash = p.find_last_of('/');
    std::string file = slash == std::string::npos ? p : p.substr(slash + 1);
    const std::size_t dot = file.find_last_of('.');
    // The directory is already cut off, so a dot in a folder name has no effect. Only the last
    // extension goes: "a.b.png" gives "a.b", while ".cfg" stays whole.
    if (dot != std::string::npos && dot != 0) file.erase(dot);
    return file;
}

std::string Stored(const std::string& text) { return DirectoryOf(text) + "/" + StemOf(text); }

}  // namespace iPelmar::DocumentPath
