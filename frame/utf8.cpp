#include "frame/utf8.h"

#include <cstdint>
#include <cstring>

namespace kelotra {
namespace {

constexpr bool IsContinuation(unsigned char byte) { return (byte & 0xC0) == 0x80; }

constexpr std::size_t EncodedLength(std::uint32_t codePoint) {
    return codePoint < 0x80 ? 1 : codePoint < 0x800 ? 2 : codePoint < 0x10000 ? 3 : 4;
}

char Byte(std::uint32_t value) { return static_cast<char>(static_cast<unsigned char>(value)); }

char* PutCodePoint(char* out, std::uint32_t codePoint, std::size_t length) {
    switch (length) {
        case 1: *out++ = Byte(codePoint); break;
        case 2:
            *out++ = Byte(0xC0 | (codePoint >> 6));
            *out++ = Byte(0x80 | (codePoint & 0x3F));
            break;
        case 3:
            *out++ = Byte(0xE0 | (codePoint >> 12));
            *out++ = Byte(0x80 | ((codePoint >> 6) & 0x3F));
            *out++ = Byte(0x80 | (codePoint & 0x3F));
            break;
        default:
            *out++ = Byte(0xF0 | (codePoint >> 18));
            *out++ = Byte(0x80 | ((codePoint >> 12) & 0x3F));
            *out++ = Byte(0x80 | ((codePoint >> 6) & 0x3F));
            *out++ = Byte(0x80 | (codePoint & 0x3F));
            break;
    }
    return out;
}

// Eight units at a time for the hot loops, in the compilers' portable vector
// types: SSE2 code where the target has it, plain code where not.
using EightUnits = std::uint16_t __attribute__((vector_size(16)));
using EightBytes = std::uint8_t __attribute__((vector_size(8)));
using EightMasks = std::int16_t __attribute__((vector_size(16)));
constexpr std::size_t kBlockUnits = 8;

// By reference: a vector passed by value would take another calling
// convention on a target without SSE.
inline void LoadBlock(const char16_t* units, EightUnits& block) { std::memcpy(&block, units, sizeof block); }

// Whether any lane of a comparison's result is set.
inline bool AnyLane(const EightMasks& mask) {
    std::uint64_t words[2];
    std::memcpy(words, &mask, sizeof words);
    return (words[0] | words[1]) != 0;
}

inline bool BlockHolds(const char16_t* units, char16_t wanted) {
    EightUnits block;
    LoadBlock(units, block);
    const EightUnits pattern = {wanted, wanted, wanted, wanted, wanted, wanted, wanted, wanted};
    return AnyLane(block == pattern);
}

// The same for four blocks in a row, with one test of their lanes.
constexpr std::size_t kRunUnits = 4 * kBlockUnits;
inline bool RunHolds(const char16_t* units, char16_t wanted) {
    EightUnits blocks[4];
    for (std::size_t i = 0; i < 4; ++i) LoadBlock(units + i * kBlockUnits, blocks[i]);
    const EightUnits pattern = {wanted, wanted, wanted, wanted, wanted, wanted, wanted, wanted};
    return AnyLane((blocks[0] == pattern) | (blocks[1] == pattern) | (blocks[2] == pattern) | (blocks[3] == pattern));
}

inline bool BlockHoldsSurrogate(const char16_t* units) {
    EightUnits block;
    LoadBlock(units, block);
    return AnyLane((block & 0xF800) == 0xD800);
}

// The code point of a well-formed sequence at `p`, and its length; 0 bytes
// when the sequence is ill-formed. The second byte's range excludes the
// overlong forms, the surrogates and what lies beyond U+10FFFF, as in the
// table of well-formed sequences of the Unicode standard.
struct Decoded {
    std::uint32_t codePoint;
    std::size_t length;
};

// The length of the sequence that `lead` starts, 2 to 4; 0 for ASCII, a
// continuation byte, C0, C1 and F5 to FF.
constexpr std::size_t SequenceLength(unsigned char lead) {
    if (lead >= 0xC2 && lead <= 0xDF) return 2;
    if (lead >= 0xE0 && lead <= 0xEF) return 3;
    return lead >= 0xF0 && lead <= 0xF4 ? 4 : 0;
}

Decoded DecodeSequence(const unsigned char* p) {
    const unsigned char lead = p[0];
    if (lead < 0x80) return {lead, 1};
    const std::size_t length = SequenceLength(lead);
    if (length == 0) return {0, 0};
    unsigned char low = 0x80;
    unsigned char high = 0xBF;
    if (lead == 0xE0) low = 0xA0;   // below: overlong
    if (lead == 0xED) high = 0x9F;  // above: a surrogate
    if (lead == 0xF0) low = 0x90;   // below: overlong
    if (lead == 0xF4) high = 0x8F;  // above: beyond U+10FFFF
    if (p[1] < low || p[1] > high) return {0, 0};
    std::uint32_t codePoint = lead & (0x7F >> length);
    // A NUL is no continuation byte, so the scan stops at the text's end.
    for (std::size_t i = 1; i < length; ++i) {
        if (!IsContinuation(p[i])) return {0, 0};
        codePoint = (codePoint << 6) | (p[i] & 0x3F);
    }
    return {codePoint, length};
}

// Sixteen ASCII units, none of them 0, as sixteen bytes; false, with nothing
// written, when they are not.
bool PutAsciiBlock(const char16_t* units, char* out) {
    EightUnits low;
    EightUnits high;
    LoadBlock(units, low);
    LoadBlock(units + kBlockUnits, high);
    if (AnyLane((low | high) > 0x7F) || AnyLane((low == 0) | (high == 0))) return false;
    const auto lowBytes = __builtin_convertvector(low, EightBytes);
    const auto highBytes = __builtin_convertvector(high, EightBytes);
    std::memcpy(out, &lowBytes, sizeof lowBytes);
    std::memcpy(out + sizeof lowBytes, &highBytes, sizeof highBytes);
    return true;
}

constexpr std::size_t kAsciiBlockUnits = 2 * kBlockUnits;

}  // namespace

const char16_t* FindUnit(const char16_t* text, char16_t wanted, std::size_t units) {
    std::size_t i = 0;
    // Four blocks a step, then block by block up to the one that holds it,
    // then unit by unit: a caption's length is found in 64 steps.
    while (units - i >= kRunUnits && !RunHolds(text + i, wanted)) i += kRunUnits;
    while (units - i >= kBlockUnits && !BlockHolds(text + i, wanted)) i += kBlockUnits;
    for (; i < units; ++i) {
        if (text[i] == wanted) return text + i;
    }
    return nullptr;
}

std::size_t Utf16Length(const char16_t* text, std::size_t units) {
    const char16_t* end = FindUnit(text, 0, units);
    return end == nullptr ? units : static_cast<std::size_t>(end - text);
}

Utf8Written EncodeUtf8(const char16_t* text, std::size_t units, char* out, std::size_t capacity) {
    char* const start = out;
    char* const last = out + capacity - 1;  // where the NUL goes at the latest
    std::size_t i = 0;
    bool whole = true;
    while (i < units) {
        // Most of a title or a path is ASCII: sixteen units a step.
        if (text[i] < 0x80 && units - i >= kAsciiBlockUnits &&
            static_cast<std::size_t>(last - out) >= kAsciiBlockUnits && PutAsciiBlock(text + i, out)) {
            out += kAsciiBlockUnits;
            i += kAsciiBlockUnits;
            continue;
        }
        const std::uint32_t unit = text[i];
        if (unit == 0) break;
        std::uint32_t codePoint = unit;
        std::size_t taken = 1;
        if (IsHighSurrogate(unit) && i + 1 < units && IsLowSurrogate(text[i + 1])) {
            codePoint = 0x10000 + ((unit - 0xD800) << 10) + (text[i + 1] - 0xDC00);
            taken = 2;
        } else if (IsHighSurrogate(unit) || IsLowSurrogate(unit)) {
            codePoint = kReplacementCharacter;
        }
        const std::size_t length = EncodedLength(codePoint);
        if (length > static_cast<std::size_t>(last - out)) {
            whole = false;
            break;
        }
        out = PutCodePoint(out, codePoint, length);
        i += taken;
    }
    *out = '\0';
    return {static_cast<std::size_t>(out - start), whole};
}

bool DecodeUtf8(const char* text, char16_t* out, std::size_t capacity) {
    const auto* p = reinterpret_cast<const unsigned char*>(text);
    std::size_t room = capacity - 1;  // units left before the 0
    while (*p != 0) {
        const Decoded d = DecodeSequence(p);
        if (d.length == 0) return false;
        const std::size_t needed = d.codePoint < 0x10000 ? 1 : 2;
        if (needed > room) return false;
        if (needed == 1) {
            *out++ = static_cast<char16_t>(d.codePoint);
        } else {
            *out++ = static_cast<char16_t>(0xD800 + ((d.codePoint - 0x10000) >> 10));
            *out++ = static_cast<char16_t>(0xDC00 + ((d.codePoint - 0x10000) & 0x3FF));
        }
        room -= needed;
        p += d.length;
    }
    *out = 0;
    return true;
}

std::size_t WholeUtf16Length(const char16_t* text, std::size_t units) {
    return units > 0 && IsHighSurrogate(text[units - 1]) ? units - 1 : units;
}

std::size_t WholeUtf8Length(const char* text, std::size_t length) {
    const auto* bytes = reinterpret_cast<const unsigned char*>(text);
    constexpr std::size_t kMostContinuations = 3;
    std::size_t continuations = 0;
    while (continuations < kMostContinuations && continuations < length &&
           IsContinuation(bytes[length - 1 - continuations])) {
        ++continuations;
    }
    if (continuations == length) return length;  // no lead byte to look at
    const std::size_t lead = length - 1 - continuations;
    return SequenceLength(bytes[lead]) > continuations + 1 ? lead : length;
}

void ReplaceLoneSurrogates(char16_t* text, std::size_t units) {
    std::size_t i = 0;
    while (i < units) {
        // Most texts hold no surrogate at all: eight units a step past them.
        if (units - i >= kBlockUnits && !BlockHoldsSurrogate(text + i)) {
            i += kBlockUnits;
        } else if (IsHighSurrogate(text[i]) && i + 1 < units && IsLowSurrogate(text[i + 1])) {
            i += 2;
        } else {
            if (IsHighSurrogate(text[i]) || IsLowSurrogate(text[i])) text[i] = kReplacementCharacter;
            ++i;
        }
    }
}

void SetResultUtf8(char* ioText, const char16_t* text, std::size_t units) {
    EncodeUtf8(text, units, ioText, kResultCapacity);
}

bool SetResultUtf8Whole(char* ioText, const char16_t* text, std::size_t units) {
    return EncodeUtf8(text, units, ioText, kResultCapacity).whole;
}

}  // namespace kelotra
