/*
 * Opens and reads files while refusing folders, FIFOs, devices and sockets with a message that
 * names the path. Both public functions go through OpenChecked, which opens first and then
 * examines the descriptor; ReadRegularFile also enforces a size limit before and during the read.
 */
#include "framework/regular_file.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstdint>
#include <cstring>
#include <stdexcept>

namespace framework {

namespace {

std::string SizeText(std::size_t bytes) {
    // Whole mebibytes read better in messages: 8388608 gives "8 MiB", 1000 gives "1000 bytes".
    if (bytes % (std::size_t{1} << 20) == 0) return std::to_string(bytes >> 20) + " MiB";
    return std::to_string(bytes) + " bytes";
}

// Opens the path as OpenRegularFile does and gives its status as well.
FilePtr OpenChecked(const std::string& path, struct stat& info) {
    // O_NONBLOCK: opening a FIFO would otherwise wait for a writer that never comes.
    const int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC | O_NOCTTY | O_NONBLOCK);
    if (fd < 0) throw std::runtime_error(path + ": cannot be opened: " + std::strerror(errno));
    if (::fstat(fd, &info) != 0) {
        // Saved first, because close may overwrite errno.
        const int error = errno;
        ::close(fd);
        throw std::runtime_error(path + ": cannot be looked at: " + std::strerror(error));
    }
    // Judges the opened descriptor, not the path, so the file checked is the one that will be
    // read.
    if (!S_ISREG(info.st_mode)) {
        ::close(fd);
        throw std::runtime_error(path + ": is " + FileKindName(info.st_mode) + ", not a file that can be read");
    }
    // Non-blocking mode was needed just for the open; reads go back to normal. A failure here is
    // ignored.
    const int flags = ::fcntl(fd, F_GETFL);
    if (flags >= 0) ::fcntl(fd, F_SETFL, flags & ~O_NONBLOCK);
    // On success the stream owns fd; on failure fd is still ours to close.
    std::FILE* file = ::fdopen(fd, "rb");
    if (file == nullptr) {
        const int error = errno;
        ::close(fd);
        throw std::runtime_error(path + ": cannot be opened: " + std::strerror(error));
    }
    return FilePtr(file);
}

}  // namespace

const char* FileKindName(mode_t mode) {
    if (S_ISDIR(mode)) return "a folder";
    if (S_ISFIFO(mode)) return "a FIFO";
    if (S_ISCHR(mode) || S_ISBLK(mode)) return "a device";
    if (S_ISSOCK(mode)) return "a socket";
    return "not a regular file";
}

FilePtr OpenRegularFile(const std::string& path) {
    struct stat info {};
    return OpenChecked(path, info);
}

std::string ReadRegularFile(const std::string& path, std::size_t limit) {
    struct stat info {};
    FilePtr file = OpenChecked(path, info);
    if (static_cast<std::uintmax_t>(info.st_size) > limit)
        throw std::runtime_error(path + ": is larger than " + SizeText(limit));
    std::string text;
    // The reported size is a first guess; a file reporting 0 still gets read, as the loop grows
    // the buffer.
    text.resize(static_cast<std::size_t>(info.st_size > 0 ? info.st_size : 0));
    std::size_t got = 0;
    // The size is read again to the end: a file that grows while it is read stays within the limit.
    for (;;) {
        if (got == text.size()) {
            if (text.size() > limit) throw std::runtime_error(path + ": is larger than " + SizeText(limit));
            // One byte past the limit is allowed, so an overlong file shows itself by filling it.
            // With limit 1000, a full 100-byte buffer grows to min(1001, 4096) = 1001.
            text.resize(std::min(limit + 1, std::max<std::size_t>(text.size() * 2, 4096)));
        }
        const std::size_t n = std::fread(text.data() + got, 1, text.size() - got, file.get());
        got += n;
        // Zero means end of file or an error; ferror below tells them apart.
        if (n == 0) break;
    }
    if (std::ferror(file.get()) != 0) throw std::runtime_error(path + ": cannot be read: " + std::strerror(errno));
    if (got > limit) throw std::runtime_error(path + ": is larger than " + SizeText(limit));
    // Cuts off the unused tail of the buffer.
    text.resize(got);
    return text;
}

}  // namespace framework
