#include "util/text_compression.h"

#include <zlib.h>

#include <stdexcept>

#include "util/base64.h"

namespace iPelmar::Compression {

std::string TextCompression::DecompressToString(const std::vector<std::uint8_t>& stream) {
    z_stream zs{};
    // inflateInit expects the zlib wrapper (not raw deflate), so header and Adler-32 are checked.
    if (inflateInit(&zs) != Z_OK) throw std::runtime_error("compressed fragment: zlib cannot start");
    zs.next_in = const_cast<Bytef*>(stream.data());
    zs.avail_in = static_cast<uInt>(stream.size());
    std::string out;
    unsigned char chunk[1024];
    int rc = Z_OK;
    while (true) {
        zs.next_out = chunk;
        zs.avail_out = sizeof chunk;
        rc = inflate(&zs, Z_NO_FLUSH);
        if (rc != Z_OK && rc != Z_STREAM_END) break;
        const std::size_t got = sizeof chunk - zs.avail_out;
        if (out.size() + got > kMaxInflatedSize) {
            inflateEnd(&zs);
            throw std::runtime_error("compressed fragment inflates to more than 64 MiB");
        }
        out.append(reinterpret_cast<const char*>(chunk), got);
        if (rc == Z_STREAM_END) break;
        if (got == 0 && zs.avail_in == 0) {
            rc = Z_BUF_ERROR;
            break;
        }
    }
    // Bytes after the end of the stream are left unread, as a reader that stops at the
    // stream's end does.
    const std::string detail = zs.msg ? zs.msg : "";
    inflateEnd(&zs);
    if (rc != Z_STREAM_END) {
        if (rc == Z_BUF_ERROR) throw std::runtime_error("compressed fragment: the zlib stream is truncated");
        throw std::runtime_error("compressed fragment: damaged zlib stream" + (detail.empty() ? "" : " (" + detail + ")"));
    }
    return out;
}

std::string TextCompression::DecompressFragment(std::string_view base64Text) {
    return DecompressToString(DecodeBase64(base64Text));
}

}  // namespace iPelmar::Compression
