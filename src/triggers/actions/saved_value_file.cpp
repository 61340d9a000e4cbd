#include "triggers/actions/saved_value_file.h"

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <stdexcept>
#include <system_error>

#include <unistd.h>

namespace iPelmar::Triggers::Actions::SavedValues {

namespace {

bool HasControlCharacter(std::string_view text) {
    for (char c : text) {
        const auto u = static_cast<unsigned char>(c);
        if (u < 0x20 || u == 0x7f) return true;
    }
    return false;
}

std::string Quoted(const std::filesystem::path& p) {
    // Appended piecewise: g++ 12 at -O3 warns falsely on a literal + temporary string here.
    std::string text = "'";
    text += p.string();
    text += '\'';
    return text;
}

// The longest first line read; a saved value is at most 11 characters.
constexpr std::size_t kFirstLineLimit = 4096;

}  // namespace

void CheckVariableName(std::string_view name) {
    if (name.empty()) throw std::invalid_argument("the variable name is empty");
    if (name == "." || name == "..")
        throw std::invalid_argument("the variable name '" + std::string(name) + "' is not a file name");
    if (name.find_first_of("/\\") != std::string_view::npos)
        throw std::invalid_argument("the variable name '" + std::string(name) + "' holds a folder separator");
    if (HasControlCharacter(name))
        throw std::invalid_argument("the variable name '" + std::string(name) + "' holds a control character");
}

std::filesystem::path RelativeScenesRoot(std::string_view scenesRoot) {
    const std::string quoted = "the setting scenesRoot '" + std::string(scenesRoot) + "'";
    if (HasControlCharacter(scenesRoot)) throw std::invalid_argument(quoted + " holds a control character");
    if (!scenesRoot.empty() && (scenesRoot.front() == '/' || scenesRoot.front() == '\\'))
        throw std::invalid_argument(quoted + " is not a relative path");
    std::filesystem::path relative;
    std::size_t start = 0;
    while (start <= scenesRoot.size()) {
        std::size_t end = scenesRoot.find_first_of("/\\", start);
        if (end == std::string_view::npos) end = scenesRoot.size();
        const std::string_view part = scenesRoot.substr(start, end - start);
        if (part == "..") throw std::invalid_argument(quoted + " has a '..' part");
        if (!part.empty() && part != ".") relative /= std::string(part);
        start = end + 1;
    }
    return relative;
}

std::filesystem::path Folder(const std::filesystem::path& documents, const std::filesystem::path& relativeRoot) {
    return documents / "mascot" / "save" / relativeRoot;
}

std::filesystem::path File(const std::filesystem::path& folder, std::string_view variableName) {
    return folder / (std::string(variableName) + ".txt");
}

void Write(const std::filesystem::path& file, std::int32_t value) {
    const std::filesystem::path temporary = file.string() + ".tmp";
    const std::string text = std::to_string(value) + "\n";
    std::FILE* out = std::fopen(temporary.c_str(), "wb");
    if (out == nullptr)
        throw std::runtime_error("saved value " + Quoted(file) + ": " + Quoted(temporary) +
                                 " cannot be created: " + std::strerror(errno));
    bool written = std::fwrite(text.data(), 1, text.size(), out) == text.size() && std::fflush(out) == 0;
    const int writeError = written ? 0 : errno;
    // On disk before the rename, so the new name never points at an empty file.
    if (written && ::fsync(::fileno(out)) != 0) written = false;
    if (std::fclose(out) != 0) written = false;
    if (!written) {
        const int error = writeError != 0 ? writeError : errno;
        std::error_code ignored;
        std::filesystem::remove(temporary, ignored);
        throw std::runtime_error("saved value " + Quoted(file) + " cannot be written: " + std::strerror(error));
    }
    std::error_code error;
    std::filesystem::rename(temporary, file, error);
    if (error) {
        std::error_code ignored;
        std::filesystem::remove(temporary, ignored);
        throw std::runtime_error("saved value " + Quoted(file) + " cannot be replaced: " + error.message());
    }
}

std::optional<std::string> ReadFirstLine(const std::filesystem::path& file) {
    std::FILE* in = std::fopen(file.c_str(), "rb");
    if (in == nullptr)
        throw std::runtime_error("saved value " + Quoted(file) + " cannot be opened: " + std::strerror(errno));
    std::string text(kFirstLineLimit + 1, '\0');
    const std::size_t got = std::fread(text.data(), 1, text.size(), in);
    const bool failed = std::ferror(in) != 0;
    std::fclose(in);
    if (failed) throw std::runtime_error("saved value " + Quoted(file) + " cannot be read");
    text.resize(got);
    if (text.empty()) return std::nullopt;
    const std::size_t end = text.find_first_of("\r\n");
    if (end == std::string::npos && got > kFirstLineLimit)
        throw std::runtime_error("saved value " + Quoted(file) + ": the first line is longer than " +
                                 std::to_string(kFirstLineLimit) + " characters");
    return end == std::string::npos ? text : text.substr(0, end);
}

}  // namespace iPelmar::Triggers::Actions::SavedValues
