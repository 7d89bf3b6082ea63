#include "frame/utf8.h"

#include <cstdint>

namespace kelotra {
namespace {

constexpr bool IsHighSurrogate(std::uint32_t unit) { return unit >= 0xD800 && unit <= 0xDBFF; }
constexpr bool IsLowSurrogate(std::uint32_t unit) { return unit >= 0xDC00 && unit <= 0xDFFF; }
constexpr bool IsContinuation(unsigned char byte) { return (byte & 0xC0) == 0x80; }

constexpr std::size_t EncodedLength(std::uint32_t codePoint) {
    return codePoint < 0x80 ? 1 : codePoint < 0x800 ? 2 : codePoint < 0x10000 ? 3 : 4;
}

char* PutCodePoint(char* out, std::uint32_t codePoint) {
    const auto byte = [](std::uint32_t value) { return static_cast<char>(static_cast<unsigned char>(value)); };
    switch (EncodedLength(codePoint)) {
        case 1: *out++ = byte(codePoint); break;
        case 2:
            *out++ = byte(0xC0 | (codePoint >> 6));
            *out++ = byte(0x80 | (codePoint & 0x3F));
            break;
        case 3:
            *out++ = byte(0xE0 | (codePoint >> 12));
            *out++ = byte(0x80 | ((codePoint >> 6) & 0x3F));
            *out++ = byte(0x80 | (codePoint & 0x3F));
            break;
        default:
            *out++ = byte(0xF0 | (codePoint >> 18));
            *out++ = byte(0x80 | ((codePoint >> 12) & 0x3F));
            *out++ = byte(0x80 | ((codePoint >> 6) & 0x3F));
            *out++ = byte(0x80 | (codePoint & 0x3F));
            break;
    }
    return out;
}

// The code point of a well-formed sequence at `p`, and its length; 0 bytes
// when the sequence is ill-formed. The second byte's range excludes the
// overlong forms, the surrogates and what lies beyond U+10FFFF, as in the
// table of well-formed sequences of the Unicode standard.
struct Decoded {
    std::uint32_t codePoint;
    std::size_t length;
};

Decoded DecodeSequence(const unsigned char* p) {
    const unsigned char lead = p[0];
    if (lead < 0x80) return {lead, 1};
    std::size_t length = 0;
    unsigned char low = 0x80;
    unsigned char high = 0xBF;
    if (lead >= 0xC2 && lead <= 0xDF) {
        length = 2;
    } else if (lead >= 0xE0 && lead <= 0xEF) {
        length = 3;
        if (lead == 0xE0) low = 0xA0;   // below: overlong
        if (lead == 0xED) high = 0x9F;  // above: a surrogate
    } else if (lead >= 0xF0 && lead <= 0xF4) {
        length = 4;
        if (lead == 0xF0) low = 0x90;   // below: overlong
        if (lead == 0xF4) high = 0x8F;  // above: beyond U+10FFFF
    } else {
        return {0, 0};  // a continuation byte, C0, C1 or F5 to FF
    }
    if (p[1] < low || p[1] > high) return {0, 0};
    std::uint32_t codePoint = lead & (0x7F >> length);
    // A NUL is no continuation byte, so the scan stops at the text's end.
    for (std::size_t i = 1; i < length; ++i) {
        if (!IsContinuation(p[i])) return {0, 0};
        codePoint = (codePoint << 6) | (p[i] & 0x3F);
    }
    return {codePoint, length};
}

}  // namespace

Utf8Written EncodeUtf8(const char16_t* text, std::size_t units, char* out, std::size_t capacity) {
    char* const start = out;
    char* const last = out + capacity - 1;  // where the NUL goes at the latest
    std::size_t i = 0;
    bool whole = true;
    while (i < units && text[i] != 0) {
        std::uint32_t codePoint = text[i];
        std::size_t taken = 1;
        if (IsHighSurrogate(codePoint) && i + 1 < units && IsLowSurrogate(text[i + 1])) {
            codePoint = 0x10000 + ((codePoint - 0xD800) << 10) + (text[i + 1] - 0xDC00);
            taken = 2;
        } else if (IsHighSurrogate(codePoint) || IsLowSurrogate(codePoint)) {
            codePoint = kReplacementCharacter;
        }
        if (EncodedLength(codePoint) > static_cast<std::size_t>(last - out)) {
            whole = false;
            break;
        }
        out = PutCodePoint(out, codePoint);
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

void SetResultUtf8(char* ioText, const char16_t* text, std::size_t units) {
    EncodeUtf8(text, units, ioText, kResultCapacity);
}

bool SetResultUtf8Whole(char* ioText, const char16_t* text, std::size_t units) {
    return EncodeUtf8(text, units, ioText, kResultCapacity).whole;
}

}  // namespace kelotra
