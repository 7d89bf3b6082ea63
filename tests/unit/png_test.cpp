// The stand-in's PNG writer, read back with zlib: every chunk's CRC, the
// header, the deflate stream and its Adler-32, and every pixel.
#include <gtest/gtest.h>
#include <zlib.h>

#include <cstdint>
#include <string>
#include <vector>

#include "standin/png.h"

namespace standin {
namespace {

using Bytes = std::vector<std::uint8_t>;

struct Chunk {
    std::string type;
    Bytes data;
};

std::uint32_t BigEndian(const std::uint8_t* bytes) {
    return static_cast<std::uint32_t>(bytes[0]) << 24 | bytes[1] << 16 | bytes[2] << 8 | bytes[3];
}

// The chunks after the signature; a chunk that runs past the file, or a CRC
// that zlib computes otherwise, fails the test.
std::vector<Chunk> ReadChunks(const Bytes& file) {
    static const Bytes kSignature = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1A, '\n'};
    std::vector<Chunk> chunks;
    EXPECT_TRUE(file.size() >= kSignature.size() && std::equal(kSignature.begin(), kSignature.end(), file.begin()));
    for (std::size_t at = kSignature.size(); at < file.size();) {
        if (file.size() - at < 12) {
            ADD_FAILURE() << "a chunk cut short at " << at;
            break;
        }
        const std::uint32_t length = BigEndian(&file[at]);
        if (file.size() - at - 12 < length) {
            ADD_FAILURE() << "a chunk of " << length << " bytes at " << at << " runs past the end";
            break;
        }
        const std::uint8_t* typeAndData = &file[at + 4];
        chunks.push_back({std::string(typeAndData, typeAndData + 4), Bytes(typeAndData + 4, typeAndData + 4 + length)});
        EXPECT_EQ(BigEndian(typeAndData + 4 + length), crc32(0, typeAndData, 4 + length)) << chunks.back().type;
        at += 12 + length;
    }
    return chunks;
}

// Distinct channels everywhere, and junk in the top byte, which is not drawn.
std::vector<std::uint32_t> Pattern(std::uint32_t width, std::uint32_t height) {
    std::vector<std::uint32_t> pixels;
    for (std::uint32_t y = 0; y < height; ++y) {
        for (std::uint32_t x = 0; x < width; ++x) pixels.push_back(0xA5000000u | (x * 37 + y * 11) % 0x1000000u);
    }
    return pixels;
}

TEST(Png, DecodesToTheSamePixels) {
    const struct {
        std::uint32_t width, height;
        const char* shape;
    } kCases[] = {
        {1, 1, "one pixel"},
        {5, 3, "rows of an odd length"},
        {1456, 15, "rows longer than a repeat can be"},
        {1, 16384, "a column, more than the window's 32 KiB"},
        {300, 200, "a picture that repeats within and between its rows"},
    };
    for (const auto& c : kCases) {
        SCOPED_TRACE(c.shape);
        const std::vector<std::uint32_t> pixels = Pattern(c.width, c.height);
        const std::vector<Chunk> chunks = ReadChunks(EncodePng(c.width, c.height, pixels.data()));
        ASSERT_EQ(chunks.size(), 3u);
        EXPECT_EQ(chunks[0].type, "IHDR");
        EXPECT_EQ(chunks[1].type, "IDAT");
        EXPECT_EQ(chunks[2].type, "IEND");
        EXPECT_TRUE(chunks[2].data.empty());

        const Bytes& header = chunks[0].data;
        ASSERT_EQ(header.size(), 13u);
        EXPECT_EQ(BigEndian(&header[0]), c.width);
        EXPECT_EQ(BigEndian(&header[4]), c.height);
        // 8 bits a channel, truecolour, deflate, the standard filters, not interlaced
        EXPECT_EQ(Bytes(header.begin() + 8, header.end()), (Bytes{8, 2, 0, 0, 0}));

        // One byte more than the image needs: a stream that holds more fails.
        const std::size_t rowSize = 1 + 3 * static_cast<std::size_t>(c.width);
        Bytes rows(rowSize * c.height + 1);
        uLongf size = rows.size();
        ASSERT_EQ(uncompress(rows.data(), &size, chunks[1].data.data(), chunks[1].data.size()), Z_OK);
        ASSERT_EQ(size, rows.size() - 1);
        for (std::uint32_t y = 0; y < c.height; ++y) {
            const std::uint8_t* row = &rows[y * rowSize];
            ASSERT_EQ(row[0], 0) << "filter of row " << y;
            for (std::uint32_t x = 0; x < c.width; ++x) {
                const std::uint32_t pixel = pixels[y * c.width + x];
                const std::uint32_t decoded = row[1 + 3 * x] << 16 | row[2 + 3 * x] << 8 | row[3 + 3 * x];
                ASSERT_EQ(decoded, pixel & 0xFFFFFFu) << "pixel " << x << "," << y;
            }
        }
    }
}

// A screenshot of flat windows: a frame, a title bar, rows of text.
TEST(Png, FlatWindowsAreSmall) {
    constexpr std::size_t kWidth = 460;
    constexpr std::size_t kHeight = 670;
    std::vector<std::uint32_t> pixels(kWidth * kHeight, 0x202020);
    for (std::size_t y = 0; y < kHeight; ++y) {
        for (std::size_t x = 0; x < kWidth; ++x) {
            std::uint32_t& pixel = pixels[y * kWidth + x];
            if (y < 14) pixel = 0x0000A0;
            if (y > 20 && y % 12 < 8 && x > 10 && x < 400 && (x * 7 + y) % 5 < 2) pixel = 0x00E000;
            if (x < 2 || x >= kWidth - 2 || y >= kHeight - 2) pixel = 0xC0C0C0;
        }
    }
    const std::vector<std::uint8_t> file =
        EncodePng(static_cast<std::uint32_t>(kWidth), static_cast<std::uint32_t>(kHeight), pixels.data());
    const std::size_t raw = kHeight * (1 + 3 * kWidth);
    EXPECT_LT(file.size(), raw / 10) << file.size() << " bytes for " << raw << " of pixels";
    const std::vector<Chunk> chunks = ReadChunks(file);
    ASSERT_EQ(chunks.size(), 3u);
    Bytes rows(raw);
    uLongf size = rows.size();
    ASSERT_EQ(uncompress(rows.data(), &size, chunks[1].data.data(), chunks[1].data.size()), Z_OK);
    EXPECT_EQ(size, raw);
}

// Nothing is read from the pixels when there is no file to write.
TEST(Png, RefusesEmptyAndOversizedImages) {
    EXPECT_TRUE(EncodePng(0, 10, nullptr).empty());
    EXPECT_TRUE(EncodePng(10, 0, nullptr).empty());
    EXPECT_TRUE(EncodePng(0, 0, nullptr).empty());
    EXPECT_TRUE(EncodePng(30000, 30000, nullptr).empty());  // more than a chunk holds
    EXPECT_TRUE(EncodePng(UINT32_MAX, UINT32_MAX, nullptr).empty());
}

}  // namespace
}  // namespace standin
