// UTF-8 and UTF-16, converted by the library's own code: the host speaks
// UTF-8 to the twins, the player and the platform UTF-16. No state, no heap;
// nothing is read or written outside the bounds given.
#pragma once

#include <cstddef>

namespace kelotra {

// The host's buffer, the NUL included: every result fits it.
inline constexpr std::size_t kResultCapacity = 2048;

// U+FFFD, what stands for a lone surrogate.
inline constexpr char16_t kReplacementCharacter = 0xFFFD;

// As a count of units: the text runs up to its first 0 unit.
inline constexpr std::size_t kUpToItsEnd = static_cast<std::size_t>(-1);

struct Utf8Written {
    std::size_t length;  // bytes written before the NUL
    bool whole;          // false when the text was cut to fit
};

// Encodes up to `units` UTF-16 units of `text`, ending at the first 0 unit,
// as UTF-8 into `out` with its NUL (`capacity` > 0). A text that does not fit
// is cut before the first character that does not, never inside one or
// between the halves of a surrogate pair; a lone surrogate becomes U+FFFD.
Utf8Written EncodeUtf8(const char16_t* text, std::size_t units, char* out, std::size_t capacity);

// Decodes the NUL-terminated UTF-8 `text` into `out` with its 0 unit
// (`capacity` > 0). False, with `out` of no meaning, when the text is not
// well-formed UTF-8 (an overlong form, an encoded surrogate, a code point
// beyond U+10FFFF, a stray or missing continuation byte) or needs more than
// `capacity` - 1 units. Reads no further than that.
bool DecodeUtf8(const char* text, char16_t* out, std::size_t capacity);

// The units as the result in the host's buffer, cut to fit it as above.
void SetResultUtf8(char* ioText, const char16_t* text, std::size_t units);

// The same, but only whole: false when the text does not fit, and then the
// buffer holds no result yet.
bool SetResultUtf8Whole(char* ioText, const char16_t* text, std::size_t units);

}  // namespace kelotra
