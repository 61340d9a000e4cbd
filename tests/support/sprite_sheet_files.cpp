/*
 * Gives a test its own content root on disk, with a small graphics device and a content manager
 * set on that root. A test writes its files with WriteFile and WritePng, then loads them through
 * Content(). CompressFragment stands apart from the folder: it only returns text, which the caller
 * puts into a document of its own.
 */
#include "sprite_sheet_files.h"

#include <atomic>
#include <fstream>
#include <stdexcept>
#include <vector>

#include <unistd.h>
#include <zlib.h>

#include "framework/texture2d.h"

namespace testing_support {

ContentFolder::ContentFolder() {
    static std::atomic<int> counter{0};
    root_ = std::filesystem::temp_directory_path() /
            ("ipelmar-content-" + std::to_string(::getpid()) + "-" + std::to_string(counter++));
    // An earlier process with the same id may have left a folder of this name, so it is cleared
    // first.
    std::filesystem::remove_all(root_);
    std::filesystem::create_directories(root_);
    device_ = std::make_unique<framework::GraphicsDevice>(64, 64);
    services_.SetGraphicsDevice(device_.get());
    content_ = std::make_unique<framework::ContentManager>(&services_, root_.string());
}

ContentFolder::~ContentFolder() {
    // The content manager goes before its files do. The error code keeps a failed removal from
    // throwing out of the destructor.
    content_.reset();
    std::error_code ignored;
    std::filesystem::remove_all(root_, ignored);
}

void ContentFolder::WriteFile(const std::string& relative, const std::string& text) const {
    std::filesystem::path file = root_ / relative;
    std::filesystem::create_directories(file.parent_path());
    std::ofstream out(file, std::ios::binary);
    out << text;
    if (!out) throw std::runtime_error("cannot write " + file.string());
}

void ContentFolder::WritePng(const std::string& relative, int width, int height, framework::Color colour) const {
    std::filesystem::path file = root_ / relative;
    std::filesystem::create_directories(file.parent_path());
    framework::Texture2D texture(device_.get(), width, height);
    std::vector<framework::Color> pixels(static_cast<std::size_t>(width) * height, colour);
    texture.SetData(pixels);
    texture.SaveAsPng(file.string());
}

std::string CompressFragment(const std::string& xml) {
    uLongf size = compressBound(static_cast<uLong>(xml.size()));
    std::vector<Bytef> packed(size);
    if (compress2(packed.data(), &size, reinterpret_cast<const Bytef*>(xml.data()), static_cast<uLong>(xml.size()),
                  Z_BEST_COMPRESSION) != Z_OK)
        throw std::runtime_error("zlib failed");
    static const char* alphabet = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789+/";
    std::string out;
    // compress2 has lowered size from the bound to the real length, so the unused tail of packed
    // is left out. A last group of one byte gives two letters and "==", one of two bytes three
    // letters and "=".
    for (uLongf i = 0; i < size; i += 3) {
        unsigned v = static_cast<unsigned>(packed[i]) << 16;
        if (i + 1 < size) v |= static_cast<unsigned>(packed[i + 1]) << 8;
        if (i + 2 < size) v |= packed[i + 2];
        out += alphabet[(v >> 18) & 63];
        out += alphabet[(v >> 12) & 63];
        out += i + 1 < size ? alphabet[(v >> 6) & 63] : '=';
        out += i + 2 < size ? alphabet[v & 63] : '=';
    }
    return out;
}

}  // namespace testing_support
