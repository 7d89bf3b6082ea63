// The stand-in's screenshots as PNG: 8-bit RGB, no filtering (the repeats
// of flat windows compress best as they are), the pixels compressed by zlib.
// Portable, so that the native tests read back what it writes.
#pragma once

#include <cstdint>
#include <vector>

namespace standin {

// `pixels` holds width * height values 0xRRGGBB (the top byte is ignored),
// rows from the top. The file's bytes, or nothing when a side is 0, the
// image is too large for one PNG chunk, or zlib fails.
std::vector<std::uint8_t> EncodePng(std::uint32_t width, std::uint32_t height, const std::uint32_t* pixels);

}  // namespace standin
