#include "standin/deflate.h"

#include <cstddef>

namespace standin {
namespace {

using Bytes = std::vector<std::uint8_t>;

constexpr std::size_t kMinMatch = 3;
constexpr std::size_t kMaxMatch = 258;
constexpr std::size_t kWindow = 32768;  // the farthest a match may look back
constexpr int kHashBits = 15;
constexpr int kLongestChain = 64;  // candidates tried for one match: enough for flat pictures
constexpr std::int32_t kNone = -1;
constexpr int kEndOfBlock = 256;
constexpr int kFirstLengthSymbol = 257;
constexpr int kDistanceCodeBits = 5;

// A range of match lengths or distances: its first value and how many extra
// bits tell the value within it (RFC 1951, 3.2.5).
struct Range {
    std::uint16_t base;
    std::uint8_t extraBits;
};

constexpr Range kLengths[] = {{3, 0},   {4, 0},   {5, 0},   {6, 0},   {7, 0},  {8, 0},  {9, 0},  {10, 0},
                              {11, 1},  {13, 1},  {15, 1},  {17, 1},  {19, 2}, {23, 2}, {27, 2}, {31, 2},
                              {35, 3},  {43, 3},  {51, 3},  {59, 3},  {67, 4}, {83, 4}, {99, 4}, {115, 4},
                              {131, 5}, {163, 5}, {195, 5}, {227, 5}, {258, 0}};
constexpr Range kDistances[] = {{1, 0},     {2, 0},     {3, 0},     {4, 0},      {5, 1},      {7, 1},
                                {9, 2},     {13, 2},    {17, 3},    {25, 3},     {33, 4},     {49, 4},
                                {65, 5},    {97, 5},    {129, 6},   {193, 6},    {257, 7},    {385, 7},
                                {513, 8},   {769, 8},   {1025, 9},  {1537, 9},   {2049, 10},  {3073, 10},
                                {4097, 11}, {6145, 11}, {8193, 12}, {12289, 12}, {16385, 13}, {24577, 13}};

// The index of the last range that starts at or below `value`.
template <std::size_t N>
std::size_t RangeOf(const Range (&ranges)[N], std::size_t value) {
    std::size_t index = 0;
    while (index + 1 < N && ranges[index + 1].base <= value) ++index;
    return index;
}

// Deflate packs its numbers from the least significant bit up, and its
// Huffman codes from the most significant bit down.
class BitWriter {
public:
    explicit BitWriter(Bytes& out) : out_(out) {}

    void Number(std::uint32_t value, int count) {
        buffer_ |= static_cast<std::uint64_t>(value) << filled_;
        filled_ += count;
        while (filled_ >= 8) {
            out_.push_back(static_cast<std::uint8_t>(buffer_));
            buffer_ >>= 8;
            filled_ -= 8;
        }
    }

    void Code(std::uint32_t code, int length) {
        std::uint32_t reversed = 0;
        for (int bit = 0; bit < length; ++bit) reversed |= ((code >> bit) & 1u) << (length - 1 - bit);
        Number(reversed, length);
    }

    // The last bits, padded with zeros to a whole byte.
    void Finish() {
        if (filled_ > 0) Number(0, 8 - filled_);
    }

private:
    Bytes& out_;
    std::uint64_t buffer_ = 0;
    int filled_ = 0;
};

// A literal byte, a length or the end, in the fixed code (RFC 1951, 3.2.6).
void WriteSymbol(BitWriter& bits, int symbol) {
    if (symbol < 144) {
        bits.Code(0x30 + symbol, 8);
    } else if (symbol < 256) {
        bits.Code(0x190 + symbol - 144, 9);
    } else if (symbol < 280) {
        bits.Code(symbol - 256, 7);
    } else {
        bits.Code(0xC0 + symbol - 280, 8);
    }
}

void WriteMatch(BitWriter& bits, std::size_t length, std::size_t distance) {
    const std::size_t lengthCode = RangeOf(kLengths, length);
    WriteSymbol(bits, kFirstLengthSymbol + static_cast<int>(lengthCode));
    bits.Number(static_cast<std::uint32_t>(length - kLengths[lengthCode].base), kLengths[lengthCode].extraBits);
    const std::size_t distanceCode = RangeOf(kDistances, distance);
    bits.Code(static_cast<std::uint32_t>(distanceCode), kDistanceCodeBits);
    bits.Number(static_cast<std::uint32_t>(distance - kDistances[distanceCode].base),
                kDistances[distanceCode].extraBits);
}

struct Match {
    std::size_t length = 0;
    std::size_t distance = 0;
};

// The earlier places where each three bytes began, newest first: a head for
// each hash, and for each place the one before it with the same hash.
class Matcher {
public:
    explicit Matcher(const Bytes& data)
        : data_(data), heads_(std::size_t{1} << kHashBits, kNone), previous_(kWindow, kNone) {}

    // Remembers the place `at` (where three bytes remain).
    void Insert(std::size_t at) {
        if (data_.size() - at < kMinMatch) return;
        std::int32_t& head = heads_[Hash(at)];
        previous_[at % kWindow] = head;
        head = static_cast<std::int32_t>(at);
    }

    // The longest repeat of the bytes at `at` among the remembered places;
    // its length is 0 when none is kMinMatch long.
    Match Longest(std::size_t at) const {
        Match best;
        if (data_.size() - at < kMinMatch) return best;
        const std::size_t most = data_.size() - at < kMaxMatch ? data_.size() - at : kMaxMatch;
        std::int32_t candidate = heads_[Hash(at)];
        // A place older than the window may have been overwritten in previous_.
        for (int tried = 0;
             candidate != kNone && at - static_cast<std::size_t>(candidate) < kWindow && tried < kLongestChain;
             ++tried) {
            const auto from = static_cast<std::size_t>(candidate);
            std::size_t length = 0;
            while (length < most && data_[from + length] == data_[at + length]) ++length;
            if (length > best.length) {
                best = {length, at - from};
                if (length == most) break;
            }
            candidate = previous_[from % kWindow];
        }
        if (best.length < kMinMatch) best.length = 0;
        return best;
    }

private:
    std::size_t Hash(std::size_t at) const {
        const std::uint32_t three = static_cast<std::uint32_t>(data_[at]) << 16 |
                                    static_cast<std::uint32_t>(data_[at + 1]) << 8 | data_[at + 2];
        return (three * 2654435761u) >> (32 - kHashBits);
    }

    const Bytes& data_;
    std::vector<std::int32_t> heads_;
    std::vector<std::int32_t> previous_;
};

}  // namespace

std::vector<std::uint8_t> Deflate(const std::vector<std::uint8_t>& data) {
    Bytes out;
    BitWriter bits(out);
    bits.Number(1, 1);  // the last block
    bits.Number(1, 2);  // of the fixed codes
    Matcher matcher(data);
    for (std::size_t at = 0; at < data.size();) {
        const Match match = matcher.Longest(at);
        if (match.length == 0) {
            WriteSymbol(bits, data[at]);
            matcher.Insert(at++);
            continue;
        }
        WriteMatch(bits, match.length, match.distance);
        for (const std::size_t end = at + match.length; at < end; ++at) matcher.Insert(at);
    }
    WriteSymbol(bits, kEndOfBlock);
    bits.Finish();
    return out;
}

std::uint64_t DeflateBound(std::uint64_t size) { return (3 + 9 * size + 7 + 7) / 8; }

}  // namespace standin
