/*
 * Encodes an array of 32-bit pixels as a truecolour PNG held in memory. EncodePng checks the size
 * first, then lays the image out as filtered rows, compresses them into a zlib stream and frames
 * the result as one data chunk between header and end chunk. Two checksums are involved: Adler-32
 * over the uncompressed rows, and CRC-32 over each finished chunk.
 */
#include "standin/png.h"

#include <array>
#include <cstddef>

#include "standin/deflate.h"

namespace standin {
namespace {

using Bytes = std::vector<std::uint8_t>;

constexpr std::uint8_t kSignature[] = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1A, '\n'};
// PNG limits a chunk's length field to 31 bits, and the whole image goes into one chunk.
constexpr std::uint64_t kMaxChunkLength = 0x7FFFFFFF;
constexpr std::uint64_t kZlibFrame = 6;  // the two header bytes and the Adler-32
constexpr std::uint32_t kAdlerModulus = 65521;
constexpr std::uint8_t kBitDepth = 8;
constexpr std::uint8_t kTruecolour = 2;
constexpr std::uint8_t kFilterNone = 0;

// One entry for each byte value, worked out at compile time, so that Crc32 takes a whole byte per
// step instead of eight single bits.
constexpr std::array<std::uint32_t, 256> MakeCrcTable() {
    std::array<std::uint32_t, 256> table = {};
    for (std::uint32_t n = 0; n < table.size(); ++n) {
        std::uint32_t c = n;
        for (int bit = 0; bit < 8; ++bit) c = (c & 1) != 0 ? 0xEDB88320u ^ (c >> 1) : c >> 1;
        table[n] = c;
    }
    return table;
}

constexpr std::array<std::uint32_t, 256> kCrcTable = MakeCrcTable();

// The CRC-32 that ends every chunk, over its type and data.
std::uint32_t Crc32(const std::uint8_t* data, std::size_t size) {
    std::uint32_t crc = 0xFFFFFFFFu;
    for (std::size_t i = 0; i < size; ++i) crc = kCrcTable[(crc ^ data[i]) & 0xFF] ^ (crc >> 8);
    return crc ^ 0xFFFFFFFFu;
}

// Reducing at each byte keeps both sums below 65521, so they fit the two 16-bit halves. The single
// byte 97 makes both sums 98 and gives 0x00620062.
std::uint32_t Adler32(const Bytes& data) {
    std::uint32_t a = 1;
    std::uint32_t b = 0;
    for (const std::uint8_t byte : data) {
        a = (a + byte) % kAdlerModulus;
        b = (b + a) % kAdlerModulus;
    }
    return b << 16 | a;
}

void AppendBigEndian(Bytes& out, std::uint32_t value) {
    for (int shift = 24; shift >= 0; shift -= 8) out.push_back(static_cast<std::uint8_t>(value >> shift));
}

// `type` is four letters and a NUL that is not written. The length field counts the data alone.
void AppendChunk(Bytes& out, const char (&type)[5], const Bytes& data) {
    AppendBigEndian(out, static_cast<std::uint32_t>(data.size()));
    // Noted after the length is written, because the CRC starts at the type and leaves the length
    // out.
    const std::size_t typeAt = out.size();
    out.insert(out.end(), type, type + 4);
    out.insert(out.end(), data.begin(), data.end());
    AppendBigEndian(out, Crc32(&out[typeAt], out.size() - typeAt));
}

// Each row a filter byte and its pixels as R, G, B.
std::uint64_t ScanlinesSize(std::uint32_t width, std::uint32_t height) {
    // Width is widened before the multiplication, which could pass 32 bits. A 2 by 2 image takes 2
    // * (1 + 6) = 14 bytes.
    return static_cast<std::uint64_t>(height) * (1 + 3 * static_cast<std::uint64_t>(width));
}

Bytes Scanlines(std::uint32_t width, std::uint32_t height, const std::uint32_t* pixels) {
    Bytes raw;
    raw.reserve(static_cast<std::size_t>(ScanlinesSize(width, height)));
    for (std::uint32_t y = 0; y < height; ++y) {
        raw.push_back(kFilterNone);
        for (std::uint32_t x = 0; x < width; ++x) {
            // Rows follow each other without padding, so `pixels` must hold width * height values.
            // The top byte is dropped: 0x00FF8000 is written as FF 80 00.
            const std::uint32_t pixel = pixels[static_cast<std::size_t>(y) * width + x];
            raw.push_back(static_cast<std::uint8_t>(pixel >> 16));
            raw.push_back(static_cast<std::uint8_t>(pixel >> 8));
            raw.push_back(static_cast<std::uint8_t>(pixel));
        }
    }
    return raw;
}

Bytes ZlibStream(const Bytes& raw) {
    Bytes out = {0x78, 0x01};  // deflate with a 32 KiB window, no dictionary, the check bits
    const Bytes deflated = Deflate(raw);
    out.insert(out.end(), deflated.begin(), deflated.end());
    // Taken over the raw rows, not the deflated bytes, since a decoder checks it after unpacking.
    AppendBigEndian(out, Adler32(raw));
    return out;
}

}  // namespace

std::vector<std::uint8_t> EncodePng(std::uint32_t width, std::uint32_t height, const std::uint32_t* pixels) {
    const std::uint64_t rawSize = ScanlinesSize(width, height);
    // Tested against the bound before any row is built, so an image too large costs no memory. An
    // empty result tells the caller that nothing was encoded.
    if (width == 0 || height == 0 || DeflateBound(rawSize) + kZlibFrame > kMaxChunkLength) {
        return {};
    }
    Bytes header;
    AppendBigEndian(header, width);
    AppendBigEndian(header, height);
    header.insert(header.end(), {kBitDepth, kTruecolour, 0, 0, 0});  // deflate, the standard filters, no interlace

    Bytes file(std::begin(kSignature), std::end(kSignature));
    // IHDR has to come first and IEND, which carries no data, last.
    AppendChunk(file, "IHDR", header);
    AppendChunk(file, "IDAT", ZlibStream(Scanlines(width, height, pixels)));
    AppendChunk(file, "IEND", {});
    return file;
}

}  // namespace standin
