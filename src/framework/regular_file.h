// Opening and reading files whose names come from settings and documents: only a regular file
// (or a link to one) is opened, so a FIFO, a device or a folder in its place is an error that
// names the file instead of a hang or an endless read.
#pragma once
#include <cstddef>
#include <cstdio>
#include <memory>
#include <string>

#include <sys/types.h>

namespace framework {

// The most a document read through ReadRegularFile may hold.
inline constexpr std::size_t DocumentSizeLimit = std::size_t{64} << 20;

struct FileCloser {
    void operator()(std::FILE* file) const noexcept { std::fclose(file); }
};
using FilePtr = std::unique_ptr<std::FILE, FileCloser>;

// What a file of that mode is, for messages: "a folder", "a FIFO", "a device", "a socket", or
// "not a regular file".
const char* FileKindName(mode_t mode);

// The file opened for binary reading. std::runtime_error naming the path when it cannot be
// opened or is not a regular file; opening never waits for a writer.
FilePtr OpenRegularFile(const std::string& path);
// The whole content of a regular file of at most limit bytes; a larger one is refused before
// anything is read. The same errors as OpenRegularFile, and a read error, all naming the path.
std::string ReadRegularFile(const std::string& path, std::size_t limit = DocumentSizeLimit);

}  // namespace framework
