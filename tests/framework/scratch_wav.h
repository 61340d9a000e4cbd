// Scratch folders and small WAV files for the framework tests.
#pragma once
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include <unistd.h>

namespace framework_test {

// A fresh folder under the system's temporary folder, removed with the object.
class ScratchFolder {
public:
    ScratchFolder() {
        static int counter = 0;
        path_ = std::filesystem::temp_directory_path() /
                ("ipelmar-fw-" + std::to_string(::getpid()) + "-" + std::to_string(++counter));
        std::filesystem::remove_all(path_);
        std::filesystem::create_directories(path_);
    }
    ~ScratchFolder() {
        std::error_code ignored;
        std::filesystem::remove_all(path_, ignored);
    }
    ScratchFolder(const ScratchFolder&) = delete;
    ScratchFolder& operator=(const ScratchFolder&) = delete;
    const std::filesystem::path& Path() const { return path_; }

    // Writes bytes to a file below the folder, creating its parent folders.
    std::filesystem::path Write(const std::string& relative, const std::vector<std::uint8_t>& bytes) const {
        const auto file = path_ / relative;
        std::filesystem::create_directories(file.parent_path());
        std::ofstream out(file, std::ios::binary);
        out.write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
        return file;
    }

private:
    std::filesystem::path path_;
};

inline void PutU32(std::vector<std::uint8_t>& b, std::uint32_t v) {
    for (int i = 0; i < 4; ++i) b.push_back(static_cast<std::uint8_t>(v >> (8 * i)));
}
inline void PutU16(std::vector<std::uint8_t>& b, std::uint16_t v) {
    b.push_back(static_cast<std::uint8_t>(v));
    b.push_back(static_cast<std::uint8_t>(v >> 8));
}
inline void PutTag(std::vector<std::uint8_t>& b, const char* tag) { b.insert(b.end(), tag, tag + 4); }

// An 8-bit mono PCM WAV of `dataBytes` samples at `rate` Hz; an odd-sized chunk may be put
// before the data chunk to exercise the word-aligned chunk walk.
inline std::vector<std::uint8_t> MakeWav(std::uint32_t rate, std::uint32_t dataBytes, bool oddChunkFirst = false) {
    std::vector<std::uint8_t> b;
    PutTag(b, "RIFF");
    PutU32(b, 0);  // patched below
    PutTag(b, "WAVE");
    PutTag(b, "fmt ");
    PutU32(b, 16);
    PutU16(b, 1);     // PCM
    PutU16(b, 1);     // mono
    PutU32(b, rate);  // sample rate
    PutU32(b, rate);  // byte rate
    PutU16(b, 1);     // block align
    PutU16(b, 8);     // bits
    if (oddChunkFirst) {
        PutTag(b, "LIST");
        PutU32(b, 3);
        b.insert(b.end(), {'a', 'b', 'c', 0});  // three bytes and the pad byte
    }
    PutTag(b, "data");
    PutU32(b, dataBytes);
    b.insert(b.end(), dataBytes, 128);
    const auto riff = static_cast<std::uint32_t>(b.size() - 8);
    for (int i = 0; i < 4; ++i) b[4 + i] = static_cast<std::uint8_t>(riff >> (8 * i));
    return b;
}

}  // namespace framework_test
