// Deflate (RFC 1951) for the stand-in's PNGs, written here so that the
// stand-in stays one program that needs no library: one block of the fixed
// Huffman codes, with the repeats that hash chains find in the last 32 KiB.
// Screenshots of flat windows, which repeat within and between their rows,
// shrink to a small part of their pixels. The same input always gives the
// same bytes.
#pragma once

#include <cstdint>
#include <vector>

namespace standin {

// The deflate stream of `data`, without the zlib frame.
std::vector<std::uint8_t> Deflate(const std::vector<std::uint8_t>& data);

// The most bytes that Deflate gives for `size` bytes: each one a literal of
// at most 9 bits, and the block's header and end.
std::uint64_t DeflateBound(std::uint64_t size);

}  // namespace standin
