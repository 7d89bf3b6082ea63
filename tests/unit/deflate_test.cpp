// The stand-in's deflate, read back by zlib's inflate: repeats at every
// distance range and of every length, bytes that never repeat, repeats just
// beyond the window, and nothing at all.
#include <gtest/gtest.h>
#include <zlib.h>

#include <cstdint>
#include <vector>

#include "standin/deflate.h"

namespace standin {
namespace {

using Bytes = std::vector<std::uint8_t>;

// Bytes without a pattern: every value, few repeats of three.
Bytes Noise(std::size_t size, std::uint32_t seed) {
    Bytes bytes;
    for (std::size_t i = 0; i < size; ++i) {
        seed = seed * 1664525u + 1013904223u;
        bytes.push_back(static_cast<std::uint8_t>(seed >> 24));
    }
    return bytes;
}

// A raw deflate stream inflated: its bytes, and whether it ended where the
// input ends with nothing left over.
Bytes Inflate(const Bytes& stream, std::size_t expected, bool& ended) {
    Bytes out(expected + 1);  // one more: a stream that gives more is caught
    z_stream z = {};
    EXPECT_EQ(inflateInit2(&z, -15), Z_OK);
    z.next_in = const_cast<Bytef*>(stream.data());
    z.avail_in = static_cast<uInt>(stream.size());
    z.next_out = out.data();
    z.avail_out = static_cast<uInt>(out.size());
    ended = inflate(&z, Z_FINISH) == Z_STREAM_END && z.avail_in == 0;
    out.resize(out.size() - z.avail_out);
    inflateEnd(&z);
    return out;
}

struct Case {
    const char* shape;
    Bytes data;
};

std::vector<Case> Cases() {
    std::vector<Case> cases = {
        {"nothing", {}},
        {"one byte", {0xFF}},
        {"two bytes, too few to repeat", {7, 7}},
        {"noise: literals of 8 and 9 bits", Noise(70000, 1)},
        {"one byte a million times: the longest matches, overlapping", Bytes(1000000, 0xA5)},
    };
    // A block of noise, then that block again: a repeat at that distance,
    // for a distance in every range and the farthest the window allows.
    for (const std::size_t distance : {3,   4,    5,    6,    8,    12,   24,    48,    100,   200,   300,
                                       600, 1100, 2000, 3500, 5000, 7000, 10000, 14000, 20000, 28000, 32767}) {
        Bytes data = Noise(distance, static_cast<std::uint32_t>(distance));
        data.insert(data.end(), data.begin(), data.end());
        cases.push_back({"a repeat", data});
    }
    // Runs of every length from 1 to 300 between noise.
    Bytes runs;
    for (std::size_t length = 1; length <= 300; ++length) {
        const Bytes noise = Noise(5, static_cast<std::uint32_t>(length));
        runs.insert(runs.end(), noise.begin(), noise.end());
        runs.insert(runs.end(), length, static_cast<std::uint8_t>(length));
    }
    cases.push_back({"runs of every length", runs});
    // The same noise again, but past the window: no match may reach it.
    Bytes far = Noise(40000, 9);
    far.insert(far.end(), far.begin(), far.begin() + 1000);
    cases.push_back({"a repeat beyond the window", far});
    return cases;
}

TEST(Deflate, InflatesToTheSameBytes) {
    for (const Case& c : Cases()) {
        SCOPED_TRACE(c.shape + std::string(", ") + std::to_string(c.data.size()) + " bytes");
        const Bytes stream = Deflate(c.data);
        EXPECT_LE(stream.size(), DeflateBound(c.data.size()));
        bool ended = false;
        EXPECT_EQ(Inflate(stream, c.data.size(), ended), c.data);
        EXPECT_TRUE(ended) << "the stream does not end with its last block";
    }
}

// What makes the screenshots small: a repeat costs a few bits, however long.
TEST(Deflate, RepeatsShrink) {
    EXPECT_LT(Deflate(Bytes(1000000, 0xA5)).size(), 1000000u / 100);
    Bytes twice = Noise(20000, 3);
    twice.insert(twice.end(), twice.begin(), twice.end());
    EXPECT_LT(Deflate(twice).size(), DeflateBound(20000) + 100);
}

}  // namespace
}  // namespace standin
