// Text operations shared by every command: the argument is folded or parsed
// in the host's buffer, and the result replaces it there.
#pragma once

#include <cstddef>
#include <cstdint>

namespace kelotra {

// The host's buffer, the NUL included: every result fits it, and no argument
// is read or changed past it.
inline constexpr std::size_t kResultCapacity = 2048;

// One of the six white-space bytes: space, tab, LF, VT, FF, CR. Inline, as
// the scans of a whole caption call it on every byte.
constexpr bool IsWhiteSpace(char c) { return c == ' ' || (c >= '\t' && c <= '\r'); }

// A to Z as a to z; every other byte as it is.
constexpr char FoldAsciiLetter(char c) { return c >= 'A' && c <= 'Z' ? static_cast<char>(c + ('a' - 'A')) : c; }

// The same six and the same fold for UTF-16 units: no other unit counts.
constexpr bool IsWhiteSpace(char16_t c) { return c == u' ' || (c >= u'\t' && c <= u'\r'); }
constexpr char16_t FoldAsciiLetter(char16_t c) {
    return c >= u'A' && c <= u'Z' ? static_cast<char16_t>(c + (u'a' - u'A')) : c;
}

// Folds A to Z to a to z in place; every other byte, 0x80 to 0xFF included,
// stays as it is. Depends on no locale. A text without its NUL within the
// host's buffer ends there.
void LowercaseAscii(char* text);

// The decimal number at the start of the text after blanks, with one optional
// sign, wrapping modulo 2^32; 0 when no digit follows. A text without its NUL
// within the host's buffer ends there.
std::int32_t ParseInt(const char* text);

// ParseInt's number with where it ends: `end` just past its last digit, and
// `digits` false when the text holds no digit there (`value` is then 0).
struct LeadingNumber {
    std::int32_t value;
    const char* end;
    bool digits;
};
LeadingNumber ParseLeadingNumber(const char* text);

// Copies `text` with its terminator to the start of `ioText`.
void SetResultText(char* ioText, const char* text);

// Writes `value` as "%d" does, with its terminator.
void SetResultNumber(char* ioText, std::int32_t value);

// Writes the 32-bit pattern of `value` in base 8 or 16 (lower-case digits),
// as "%o" and "%x" do.
void SetResultOctal(char* ioText, std::int32_t value);
void FormatHex(char* out, std::int32_t value);

// Whole-text, byte-for-byte equality.
bool TextEquals(const char* text, const char* keyword);

}  // namespace kelotra
