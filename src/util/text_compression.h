// Compressed fragments of scene and sprite-sheet documents: Base64 text of one zlib stream
// whose inflated bytes are UTF-8 XML content.
#pragma once
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace iPelmar::Compression {

class TextCompression {
public:
    // The most a fragment may inflate to; beyond it decoding fails rather than exhausting memory.
    static constexpr std::size_t kMaxInflatedSize = std::size_t{64} << 20;

    // Inflates one zlib stream (header, deflate data, Adler-32) from the start of the buffer.
    // Bytes after the end of the stream are ignored. A bad header, damaged data, a wrong check
    // value, a truncated stream or more than kMaxInflatedSize inflated bytes throw
    // std::runtime_error saying which.
    static std::string DecompressToString(const std::vector<std::uint8_t>& stream);
    // Base64-decodes the fragment's text, then DecompressToString.
    static std::string DecompressFragment(std::string_view base64Text);
};

}  // namespace iPelmar::Compression
