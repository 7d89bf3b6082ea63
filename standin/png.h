// A PNG writer of our own, for the stand-in's screenshots: 8-bit RGB, no
// filtering (the repeats of flat windows compress best as they are), the
// pixels compressed by standin/deflate. Portable, so that the native tests
// decode what it writes with an independent decoder.
#pragma once

#include <cstdint>
#include <vector>

namespace standin {

// `pixels` holds width * height values 0xRRGGBB (the top byte is ignored),
// rows from the top. The file's bytes, or nothing when a side is 0 or the
// image is too large for one PNG chunk.
std::vector<std::uint8_t> EncodePng(std::uint32_t width, std::uint32_t height, const std::uint32_t* pixels);

}  // namespace standin
