// UTF-8 and UTF-16, converted by the library's own code: the host speaks
// UTF-8 to the twins, the player and the platform UTF-16. No state, no heap;
// nothing is read or written outside the bounds given.
#pragma once

#include <cstddef>
#include <cstdint>

#include "frame/text.h"

namespace kelotra {

// U+FFFD, what stands for a lone surrogate.
inline constexpr char16_t kReplacementCharacter = 0xFFFD;

constexpr bool IsHighSurrogate(std::uint32_t unit) { return unit >= 0xD800 && unit <= 0xDBFF; }
constexpr bool IsLowSurrogate(std::uint32_t unit) { return unit >= 0xDC00 && unit <= 0xDFFF; }

struct Utf8Written {
    std::size_t length;  // bytes written before the NUL
    bool whole;          // false when the text was cut to fit
};

// The first `wanted` among the `units` units of `text`, or null; four units
// a step.
const char16_t* FindUnit(const char16_t* text, char16_t wanted, std::size_t units);

// The units of `text` before its first 0, or `units` when none of them is 0.
std::size_t Utf16Length(const char16_t* text, std::size_t units);

// Encodes up to `units` UTF-16 units of `text`, ending at the first 0 unit,
// as UTF-8 into `out` with its NUL (`capacity` > 0). A text that does not fit
// is cut before the first character that does not, never inside one or
// between the halves of a surrogate pair; a lone surrogate becomes U+FFFD.
// All `units` must be readable: they are read four at a time.
Utf8Written EncodeUtf8(const char16_t* text, std::size_t units, char* out, std::size_t capacity);

// Decodes the NUL-terminated UTF-8 `text` into `out` with its 0 unit
// (`capacity` > 0). False, with `out` of no meaning, when the text is not
// well-formed UTF-8 (an overlong form, an encoded surrogate, a code point
// beyond U+10FFFF, a stray or missing continuation byte) or needs more than
// `capacity` - 1 units. Reads no further than that.
bool DecodeUtf8(const char* text, char16_t* out, std::size_t capacity);

// The units of text[0, units) without a high surrogate at their end, whose
// low half lay past them: a pair cut by a read's limit.
std::size_t WholeUtf16Length(const char16_t* text, std::size_t units);

// The bytes of the UTF-8 text[0, length) without the sequences at its end
// that lack continuation bytes (a character cut by a limit, and any lead
// bytes before it left as short), so that it ends whole. Reads no byte
// outside the text.
std::size_t WholeUtf8Length(const char* text, std::size_t length);

// Each surrogate among the `units` units of `text` that is not half of a
// pair becomes U+FFFD, in place.
void ReplaceLoneSurrogates(char16_t* text, std::size_t units);

// The units as the result in the host's buffer, cut to fit it as above.
void SetResultUtf8(char* ioText, const char16_t* text, std::size_t units);

// The same, but only whole: false when the text does not fit, and then the
// buffer holds no result yet.
bool SetResultUtf8Whole(char* ioText, const char16_t* text, std::size_t units);

}  // namespace kelotra
