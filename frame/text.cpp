#include "frame/text.h"

namespace kelotra {
namespace {

bool IsDigit(unsigned char c) { return c >= '0' && c <= '9'; }

// Writes the digits of `value` in `base`, most significant first, with the
// terminator; no sign, no leading zeros, "0" for zero.
void WriteUnsigned(char* out, std::uint32_t value, std::uint32_t base) {
    static const char kDigits[] = "0123456789abcdef";
    char reversed[32];
    int count = 0;
    do {
        reversed[count++] = kDigits[value % base];
        value /= base;
    } while (value != 0);
    while (count > 0) *out++ = reversed[--count];
    *out = '\0';
}

}  // namespace

void LowercaseAscii(char* text) {
    for (std::size_t i = 0; i < kResultCapacity && text[i] != '\0'; ++i) text[i] = FoldAsciiLetter(text[i]);
}

std::int32_t ParseInt(const char* text) { return ParseLeadingNumber(text).value; }

LeadingNumber ParseLeadingNumber(const char* text) {
    const auto* p = reinterpret_cast<const unsigned char*>(text);
    // Where the host's buffer ends, an argument without its NUL ends too.
    const unsigned char* const end = p + kResultCapacity;
    while (p != end && IsWhiteSpace(static_cast<char>(*p))) ++p;
    bool negative = false;
    if (p != end && (*p == '-' || *p == '+')) negative = *p++ == '-';
    // Unsigned arithmetic makes the wrap-around defined.
    std::uint32_t value = 0;
    const unsigned char* const digits = p;
    for (; p != end && IsDigit(*p); ++p) value = value * 10u + static_cast<std::uint32_t>(*p - '0');
    if (negative) value = 0u - value;
    return {static_cast<std::int32_t>(value), reinterpret_cast<const char*>(p), p != digits};
}

void SetResultText(char* ioText, const char* text) {
    while ((*ioText++ = *text++) != '\0') {}
}

void SetResultNumber(char* ioText, std::int32_t value) {
    auto magnitude = static_cast<std::uint32_t>(value);
    if (value < 0) {
        *ioText++ = '-';
        magnitude = 0u - magnitude;
    }
    WriteUnsigned(ioText, magnitude, 10);
}

void SetResultOctal(char* ioText, std::int32_t value) { WriteUnsigned(ioText, static_cast<std::uint32_t>(value), 8); }

void FormatHex(char* out, std::int32_t value) { WriteUnsigned(out, static_cast<std::uint32_t>(value), 16); }

bool TextEquals(const char* text, const char* keyword) {
    while (*text != '\0' && *text == *keyword) {
        ++text;
        ++keyword;
    }
    return *text == *keyword;
}

}  // namespace kelotra
