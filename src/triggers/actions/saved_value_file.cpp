/*
 * Reads and writes one small text file per variable below the documents folder, and checks the
 * names that make up its path. CheckVariableName and RelativeScenesRoot work on text alone;
 * OpenFolder then walks the folders by descriptor, and Write and Read open the file relative to
 * the last one. Path only builds text for messages and is not used for opening. Write goes through
 * a temporary file and a rename, so Read finds a complete value. Failures are thrown, except that
 * Read reports an absent folder or file as a Content with Exists false.
 */
#include "triggers/actions/saved_value_file.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <random>
#include <stdexcept>
#include <system_error>
#include <utility>
#include <vector>

#include "framework/regular_file.h"

namespace iPelmar::Triggers::Actions::SavedValues {

namespace {

bool HasControlCharacter(std::string_view text) {
    for (char c : text) {
        // A plain char may be signed, and then bytes from 0x80 up would be negative and pass for
        // control characters; the cast keeps UTF-8 text acceptable.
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

// Closes its descriptor when it goes.
class Descriptor {
public:
    explicit Descriptor(int fd = -1) : fd_(fd) {}
    Descriptor(Descriptor&& other) noexcept : fd_(std::exchange(other.fd_, -1)) {}
    Descriptor& operator=(Descriptor&& other) noexcept {
        // The descriptor held before goes to the other object and is closed when that one is
        // destroyed.
        std::swap(fd_, other.fd_);
        return *this;
    }
    Descriptor(const Descriptor&) = delete;
    Descriptor& operator=(const Descriptor&) = delete;
    ~Descriptor() {
        if (fd_ >= 0) ::close(fd_);
    }
    int Get() const { return fd_; }
    bool Valid() const { return fd_ >= 0; }
    // Closes now and reports whether closing succeeded.
    bool Close() {
        // Cleared before closing, so the destructor does not close the same number again, which
        // might by then belong to another open file.
        const int fd = std::exchange(fd_, -1);
        return fd < 0 || ::close(fd) == 0;
    }

private:
    int fd_;
};

// What stands at a name that could not be opened as wanted, for the error message.
std::string WhatIsAt(int folder, const std::string& name, int openError) {
    struct stat info {};
    // Looks at the entry itself, not at a link's target. A regular file or a vanished entry falls
    // through to the text of the original error, which is passed in because this call may change
    // errno.
    if (::fstatat(folder, name.c_str(), &info, AT_SYMLINK_NOFOLLOW) == 0) {
        if (S_ISLNK(info.st_mode)) return "is a link, which is not followed";
        if (!S_ISREG(info.st_mode)) return std::string("is ") + framework::FileKindName(info.st_mode);
    }
    return std::strerror(openError);
}

// The saved-value folder, opened one component at a time below the documents folder and never
// through a link. Without create, a missing folder gives an invalid descriptor.
Descriptor OpenFolder(const std::filesystem::path& documents, const std::filesystem::path& relativeRoot, bool create) {
    if (create) {
        // The documents folder is the user's own; a link there is the user's choice.
        std::error_code error;
        std::filesystem::create_directories(documents, error);
        if (error)
            throw std::runtime_error("documents folder " + Quoted(documents) +
                                     " cannot be created: " + error.message());
    }
    Descriptor folder(::open(documents.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC));
    if (!folder.Valid()) {
        // Reading treats an absent documents folder as nothing saved; other failures, such as
        // missing permission, are still errors.
        if (!create && errno == ENOENT) return Descriptor();
        throw std::runtime_error("documents folder " + Quoted(documents) +
                                 " cannot be opened: " + std::strerror(errno));
    }
    std::vector<std::string> parts{"mascot", "save"};
    // A root of levels/one makes the walk mascot, save, levels, one; an empty root stops at save.
    for (const auto& part : relativeRoot) parts.push_back(part.string());
    std::filesystem::path reached = documents;
    for (const std::string& part : parts) {
        reached /= part;
        // An existing entry is accepted here whatever it is; the openat below then refuses it
        // unless it is a real folder.
        if (create && ::mkdirat(folder.Get(), part.c_str(), 0777) != 0 && errno != EEXIST)
            throw std::runtime_error("folder " + Quoted(reached) + " cannot be created: " + std::strerror(errno));
        // Opened relative to the parent's descriptor, so renaming a folder higher up during the
        // walk does not lead it elsewhere.
        Descriptor next(::openat(folder.Get(), part.c_str(), O_RDONLY | O_DIRECTORY | O_NOFOLLOW | O_CLOEXEC));
        if (!next.Valid()) {
            // Kept at once, because later calls may overwrite errno.
            const int error = errno;
            if (!create && error == ENOENT) return Descriptor();
            throw std::runtime_error("folder " + Quoted(reached) + " cannot be opened: " +
                                     WhatIsAt(folder.Get(), part, error));
        }
        // The swap leaves the parent's descriptor in next, which closes it at the end of this
        // pass.
        folder = std::move(next);
    }
    return folder;
}

// A fresh name for the temporary file: random, so writers running at once never meet, and short,
// so it fits wherever the saved file's own name fits.
std::string TemporaryName() {
    std::random_device random;
    // Two 32-bit draws fill the 64 bits printed as 16 hex digits. With the eight characters of the
    // prefix the name is 24 long and fits the buffer with its terminator.
    const unsigned long long bits =
        (static_cast<unsigned long long>(random()) << 32) ^ static_cast<unsigned long long>(random());
    char name[32];
    std::snprintf(name, sizeof name, ".saving-%016llx", bits);
    return name;
}

bool WriteAll(int fd, const std::string& text) {
    std::size_t done = 0;
    while (done < text.size()) {
        // A write may take fewer bytes than offered, so the loop goes on from where it stopped. An
        // interrupted call is repeated, and a result of zero counts as failure so the loop cannot
        // spin.
        const ssize_t n = ::write(fd, text.data() + done, text.size() - done);
        if (n < 0 && errno == EINTR) continue;
        if (n <= 0) return false;
        done += static_cast<std::size_t>(n);
    }
    return true;
}

}  // namespace

void CheckVariableName(std::string_view name) {
    if (name.empty()) throw std::invalid_argument("the variable name is empty");
    if (name == "." || name == "..")
        throw std::invalid_argument("the variable name '" + std::string(name) + "' is not a file name");
    if (name.find_first_of("/\\") != std::string_view::npos)
        throw std::invalid_argument("the variable name '" + std::string(name) + "' holds a folder separator");
    if (HasControlCharacter(name))
        throw std::invalid_argument("the variable name '" + Printable(name) + "' holds a control character");
    // Counted in bytes, not characters: 251 plus the four of ".txt" makes 255.
    if (name.size() > kMaxVariableNameBytes)
        throw std::invalid_argument("the variable name '" + std::string(name) + "' is " + std::to_string(name.size()) +
                                    " bytes long; its file name takes at most " +
                                    std::to_string(kMaxVariableNameBytes));
}

std::filesystem::path RelativeScenesRoot(std::string_view scenesRoot) {
    const std::string quoted = "the setting scenesRoot '" + Printable(scenesRoot) + "'";
    if (HasControlCharacter(scenesRoot)) throw std::invalid_argument(quoted + " holds a control character");
    if (!scenesRoot.empty() && (scenesRoot.front() == '/' || scenesRoot.front() == '\\'))
        throw std::invalid_argument(quoted + " is not a relative path");
    std::filesystem::path relative;
    std::size_t start = 0;
    // Splits at either separator, so levels\one//./two becomes levels/one/two. After the last part
    // start is size() + 1, which ends the loop; an empty setting makes one pass and gives an empty
    // path.
    while (start <= scenesRoot.size()) {
        std::size_t end = scenesRoot.find_first_of("/\\", start);
        if (end == std::string_view::npos) end = scenesRoot.size();
        const std::string_view part = scenesRoot.substr(start, end - start);
        // Compared as a whole part, so a folder named a..b is accepted.
        if (part == "..") throw std::invalid_argument(quoted + " has a '..' part");
        if (!part.empty() && part != ".") relative /= std::string(part);
        start = end + 1;
    }
    return relative;
}

SavedValueFile::SavedValueFile(std::filesystem::path documents, std::filesystem::path relativeRoot,
                               std::string variableName)
    : documents_(std::move(documents)), relativeRoot_(std::move(relativeRoot)), fileName_(std::move(variableName)) {
    // Checked before the extension is added, since the length limit is for the bare name. The root
    // is not checked here; callers pass it through RelativeScenesRoot first.
    CheckVariableName(fileName_);
    fileName_ += ".txt";
}

std::filesystem::path SavedValueFile::Path() const {
    return documents_ / "mascot" / "save" / relativeRoot_ / fileName_;
}

void SavedValueFile::Write(std::int32_t value) const {
    const std::string where = "saved value " + Quoted(Path());
    const Descriptor folder = OpenFolder(documents_, relativeRoot_, true);
    std::string temporary;
    Descriptor out;
    // O_EXCL with O_NOFOLLOW: a name that exists, a planted link included, is never opened.
    for (int attempt = 0; attempt < 8 && !out.Valid(); ++attempt) {
        temporary = TemporaryName();
        out = Descriptor(::openat(folder.Get(), temporary.c_str(),
                                  O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0666));
        // Only a name already taken is worth another draw. Any other failure ends the loop with
        // errno still holding the reason for the message below.
        if (!out.Valid() && errno != EEXIST) break;
    }
    if (!out.Valid())
        throw std::runtime_error(where + ": a temporary file cannot be created: " + std::strerror(errno));
    const std::string text = std::to_string(value) + "\n";
    // On disk before the rename, so the saved name never points at an empty file.
    bool written = WriteAll(out.Get(), text) && ::fsync(out.Get()) == 0;
    // Taken before Close, which may set errno itself.
    int error = written ? 0 : errno;
    // Close stands first so that it runs in either case. Its own failure counts only when the
    // write had succeeded, so the earliest error is the one reported.
    if (!out.Close() && written) {
        written = false;
        error = errno;
    }
    if (!written) {
        ::unlinkat(folder.Get(), temporary.c_str(), 0);
        throw std::runtime_error(where + " cannot be written: " + std::strerror(error));
    }
    // A link at the saved name is replaced itself; what it pointed at is not touched.
    if (::renameat(folder.Get(), temporary.c_str(), folder.Get(), fileName_.c_str()) != 0) {
        error = errno;
        // Says what stands at the saved name when that explains the failure, for example a folder,
        // which a file cannot be renamed over.
        const std::string what = WhatIsAt(folder.Get(), fileName_, error);
        ::unlinkat(folder.Get(), temporary.c_str(), 0);
        throw std::runtime_error(where + " cannot be replaced: " + what);
    }
    ::fsync(folder.Get());
}

SavedValueFile::Content SavedValueFile::Read() const {
    const std::string where = "saved value " + Quoted(Path());
    const Descriptor folder = OpenFolder(documents_, relativeRoot_, false);
    if (!folder.Valid()) return {};
    // O_NONBLOCK: a FIFO in the file's place is opened at once and refused below.
    Descriptor in(::openat(folder.Get(), fileName_.c_str(), O_RDONLY | O_NOFOLLOW | O_NONBLOCK | O_NOCTTY | O_CLOEXEC));
    if (!in.Valid()) {
        const int error = errno;
        if (error == ENOENT) return {};
        throw std::runtime_error(where + " cannot be opened: " + WhatIsAt(folder.Get(), fileName_, error));
    }
    // Asks the open descriptor, not the name, so the check holds for the very file that is read
    // below.
    struct stat info {};
    if (::fstat(in.Get(), &info) != 0)
        throw std::runtime_error(where + " cannot be looked at: " + std::strerror(errno));
    if (!S_ISREG(info.st_mode))
        throw std::runtime_error(where + " is " + framework::FileKindName(info.st_mode) + ", not a file");
    // One byte more than the limit tells a line that just fits from a longer one: 4096 bytes
    // without a line end are accepted, 4097 are refused.
    std::string text(kFirstLineLimit + 1, '\0');
    std::size_t got = 0;
    while (got < text.size()) {
        const ssize_t n = ::read(in.Get(), text.data() + got, text.size() - got);
        if (n < 0 && errno == EINTR) continue;
        if (n < 0) throw std::runtime_error(where + " cannot be read: " + std::strerror(errno));
        if (n == 0) break;
        got += static_cast<std::size_t>(n);
    }
    text.resize(got);
    Content content;
    content.Exists = true;
    // An empty file exists but has no first line, whereas a file that starts with a line feed
    // gives an empty string.
    if (text.empty()) return content;
    // Either character ends the line, so "42\r\n" and "42\n" both give "42".
    const std::size_t end = text.find_first_of("\r\n");
    if (end == std::string::npos && got > kFirstLineLimit)
        throw std::runtime_error(where + ": the first line is longer than " + std::to_string(kFirstLineLimit) +
                                 " characters");
    content.FirstLine = end == std::string::npos ? text : text.substr(0, end);
    return content;
}

std::string Printable(std::string_view text) {
    std::string out;
    out.reserve(text.size());
    for (char c : text) {
        const auto u = static_cast<unsigned char>(c);
        if (u < 0x20 || u == 0x7f) {
            // Holds four characters and the terminator: a line feed becomes \x0a. A backslash in
            // the text is left as it is, so the result is for reading and cannot be turned back
            // reliably.
            char escaped[5];
            std::snprintf(escaped, sizeof escaped, "\\x%02x", u);
            out += escaped;
        } else {
            out += c;
        }
    }
    return out;
}

}  // namespace iPelmar::Triggers::Actions::SavedValues
