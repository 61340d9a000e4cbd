// Compressed fragments: the input as fragment text (Base64 of a zlib stream) and as the raw
// zlib stream itself, so both decoders see inputs that get past the other.
#include <exception>
#include <vector>

#include "fuzz/fuzz_entries.h"
#include "fuzz/fuzz_support.h"
#include "util/base64.h"
#include "util/text_compression.h"

namespace iPelmar::Fuzz {

int CompressedFragment(const std::uint8_t* data, std::size_t size) {
    using Compression::TextCompression;
    try {
        (void)TextCompression::DecompressFragment(AsText(data, size));
    } catch (const std::exception&) {
    }
    try {
        (void)TextCompression::DecompressToString(std::vector<std::uint8_t>(data, data + size));
    } catch (const std::exception&) {
    }
    return 0;
}

}  // namespace iPelmar::Fuzz
