/*
 * Checks that padded Base64 text decodes to the exact bytes, and that zlib streams inflate back to
 * their text or are refused. Apart from one fragment, the compression tests build their input with
 * zlib's own compress, then damage, extend or oversize it before inflating. Malformed Base64 must
 * give std::invalid_argument, a damaged or oversized stream std::runtime_error.
 */
#include <gtest/gtest.h>

#include <zlib.h>

#include <stdexcept>
#include <string>
#include <vector>

#include "support/sprite_sheet_files.h"
#include "util/base64.h"
#include "util/text_compression.h"

namespace iPelmar::Compression {
namespace {

std::string AsText(const std::vector<std::uint8_t>& bytes) { return std::string(bytes.begin(), bytes.end()); }

std::vector<std::uint8_t> Deflate(const std::string& text) {
    // compressBound gives the worst-case size; compress then overwrites size with the bytes really
    // used, and out is cut to that length.
    uLongf size = compressBound(static_cast<uLong>(text.size()));
    std::vector<std::uint8_t> out(size);
    EXPECT_EQ(compress(out.data(), &size, reinterpret_cast<const Bytef*>(text.data()), static_cast<uLong>(text.size())), Z_OK);
    out.resize(size);
    return out;
}

// In Zh== the letters stand for 25 and 33, or 011001 100001: the first eight bits are f and the
// last four, 0001, are dropped.
TEST(Base64, DecodesPaddedTextIgnoringWhiteSpace) {
    const struct {
        const char* text;
        const char* decoded;
    } cases[] = {
        {"", ""}, {"Zg==", "f"}, {"Zm8=", "fo"}, {"Zm9v", "foo"}, {" Zm9v\r\nYmFy\t", "foobar"}, {"+/8=", "\xfb\xff"},
        // Bits left over before the padding are dropped, not refused.
        {"Zh==", "f"}, {"Zm9=", "fo"}, {"Zm+=", "fo"},
    };
    for (const auto& c : cases) EXPECT_EQ(AsText(DecodeBase64(c.text)), c.decoded) << c.text;
}

TEST(Base64, RefusesMalformedText) {
    for (const char* text : {"Zm9", "Zg=", "Zg===", "=Zm9", "Zg==Zm9v", "Zm9v-A==", "Zm9v\x80", "Zm9=x"}) {
        EXPECT_THROW(DecodeBase64(text), std::invalid_argument) << text;
    }
}

TEST(TextCompression, InflatesAZlibStream) {
    std::string big(100000, 'x');
    for (std::size_t i = 0; i < big.size(); i += 7) big[i] = static_cast<char>('a' + i % 26);
    EXPECT_EQ(TextCompression::DecompressToString(Deflate(big)), big);
    EXPECT_EQ(TextCompression::DecompressFragment(testing_support::CompressFragment("<a/><b>é</b>")), "<a/><b>é</b>");
}

TEST(TextCompression, RefusesDamagedStreams) {
    const std::vector<std::uint8_t> good = Deflate("<properties/><entities/>");
    auto badHeader = good;
    // The stream starts with 0x78, whose low four bits name method 8, deflate; 0x79 names method 9
    // and also breaks the header's multiple-of-31 check.
    badHeader[0] = 0x79;
    auto badAdler = good;
    badAdler.back() ^= 0x01;
    auto truncated = good;
    // Cuts only into the four-byte Adler-32 trailer, so the compressed data is complete but its
    // checksum is not.
    truncated.resize(good.size() - 3);
    std::vector<std::uint8_t> raw(good.begin() + 2, good.end());  // raw deflate, no zlib header
    const struct {
        const char* what;
        std::vector<std::uint8_t> bytes;
    } cases[] = {{"header", badHeader}, {"adler", badAdler}, {"truncated", truncated},
                 {"raw deflate", raw}, {"empty", {}}};
    for (const auto& c : cases) EXPECT_THROW(TextCompression::DecompressToString(c.bytes), std::runtime_error) << c.what;
}

TEST(TextCompression, IgnoresBytesAfterTheEndOfTheStream) {
    auto stream = Deflate("<properties/>");
    for (std::uint8_t b : {0x00, 0x78, 0xFF}) stream.push_back(b);
    EXPECT_EQ(TextCompression::DecompressToString(stream), "<properties/>");
}

TEST(TextCompression, RefusesMoreThanTheInflatedCap) {
    const std::string huge(TextCompression::kMaxInflatedSize + 1, ' ');
    try {
        TextCompression::DecompressToString(Deflate(huge));
        FAIL() << "no error";
    } catch (const std::runtime_error& e) {
        EXPECT_NE(std::string(e.what()).find("64 MiB"), std::string::npos) << e.what();
    }
    // The cap is inclusive: exactly this many bytes still inflate, one more is refused.
    const std::string exact(TextCompression::kMaxInflatedSize, ' ');
    EXPECT_EQ(TextCompression::DecompressToString(Deflate(exact)).size(), exact.size());
}

}  // namespace
}  // namespace iPelmar::Compression
