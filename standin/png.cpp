/*
 * Builds a PNG in memory from an array of pixel values. EncodePng checks the sizes, then appends
 * the signature and the IHDR, IDAT and IEND chunks to one byte vector. The pixels become raw rows
 * first, then a zlib stream, and that stream is copied into its chunk, so a large image is briefly
 * held in several forms. No state is kept between calls.
 */
#include "standin/png.h"

#include <zlib.h>

#include <cstddef>

namespace standin {
namespace {

using Bytes = std::vector<std::uint8_t>;

constexpr std::uint8_t kSignature[] = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1A, '\n'};
constexpr std::uint64_t kMaxChunkLength = 0x7FFFFFFF;
constexpr std::uint8_t kBitDepth = 8;
constexpr std::uint8_t kTruecolour = 2;
constexpr std::uint8_t kFilterNone = 0;

void AppendBigEndian(Bytes& out, std::uint32_t value) {
    for (int shift = 24; shift >= 0; shift -= 8) out.push_back(static_cast<std::uint8_t>(value >> shift));
}

void AppendChunk(Bytes& out, const char (&type)[5], const Bytes& data) {
    AppendBigEndian(out, static_cast<std::uint32_t>(data.size()));
    // The checksum covers type and data but not the length, so its start is noted after the length
    // is written. The type is there even when the data is empty, which keeps this index valid.
    const std::size_t typeAt = out.size();
    out.insert(out.end(), type, type + 4);
    out.insert(out.end(), data.begin(), data.end());
    AppendBigEndian(out, static_cast<std::uint32_t>(crc32(0, &out[typeAt], static_cast<uInt>(out.size() - typeAt))));
}

// Each row a filter byte and its pixels as R, G, B.
std::uint64_t ScanlinesSize(std::uint32_t width, std::uint32_t height) {
    // Widened before multiplying: 40000 by 40000 pixels need 40000 * 120001 = 4,800,040,000 bytes,
    // more than 32 bits hold.
    return static_cast<std::uint64_t>(height) * (1 + 3 * static_cast<std::uint64_t>(width));
}

Bytes Scanlines(std::uint32_t width, std::uint32_t height, const std::uint32_t* pixels) {
    Bytes raw;
    raw.reserve(static_cast<std::size_t>(ScanlinesSize(width, height)));
    for (std::uint32_t y = 0; y < height; ++y) {
        raw.push_back(kFilterNone);
        for (std::uint32_t x = 0; x < width; ++x) {
            const std::uint32_t pixel = pixels[static_cast<std::size_t>(y) * width + x];
            raw.push_back(static_cast<std::uint8_t>(pixel >> 16));
            raw.push_back(static_cast<std::uint8_t>(pixel >> 8));
            raw.push_back(static_cast<std::uint8_t>(pixel));
        }
    }
    return raw;
}

// The zlib stream a PNG's data is: zlib's own, at its best compression.
// Empty when zlib fails.
Bytes ZlibStream(const Bytes& raw) {
    // The worst-case size goes in as the capacity; compress2 replaces it with the length really
    // written, to which the buffer is then cut.
    uLongf size = compressBound(static_cast<uLong>(raw.size()));
    Bytes out(size);
    if (compress2(out.data(), &size, raw.data(), static_cast<uLong>(raw.size()), Z_BEST_COMPRESSION) != Z_OK) return {};
    out.resize(size);
    return out;
}

}  // namespace

std::vector<std::uint8_t> EncodePng(std::uint32_t width, std::uint32_t height, const std::uint32_t* pixels) {
    // The bound is asked only of a size zlib's own type holds.
    const std::uint64_t rawSize = ScanlinesSize(width, height);
    // The second bound matters because data that does not compress grows slightly, and all of it
    // must fit the single IDAT chunk.
    if (width == 0 || height == 0 || rawSize > kMaxChunkLength ||
        compressBound(static_cast<uLong>(rawSize)) > kMaxChunkLength) {
        return {};
    }
    Bytes header;
    AppendBigEndian(header, width);
    AppendBigEndian(header, height);
    header.insert(header.end(), {kBitDepth, kTruecolour, 0, 0, 0});  // deflate, the standard filters, no interlace

    Bytes file(std::begin(kSignature), std::end(kSignature));
    AppendChunk(file, "IHDR", header);
    const Bytes data = ZlibStream(Scanlines(width, height, pixels));
    // A valid stream has at least its header, so empty can only mean failure; the partly built
    // file is dropped.
    if (data.empty()) return {};
    AppendChunk(file, "IDAT", data);
    AppendChunk(file, "IEND", {});
    return file;
}

}  // namespace standin
