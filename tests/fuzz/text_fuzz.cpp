// The text operations against models written independently of them: the
// input, NUL-terminated, sits in heap storage of exactly its size, so a read
// past the terminator trips the address sanitizer.
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <vector>

#include "frame/text.h"

namespace {

void Require(bool condition, const char* what, const char* text) {
    if (condition) return;
    std::fprintf(stderr, "text_fuzz: %s for \"%s\"\n", what, text);
    std::abort();
}

// The parse as a reader of the rules would write it: 64-bit arithmetic
// reduced modulo 2^32 after every digit, the sign applied on the unsigned
// value, the result mapped onto the signed range by hand.
std::int32_t ReferenceParseInt(const char* text) {
    std::size_t i = 0;
    while (text[i] != '\0' && std::strchr(" \t\n\v\f\r", text[i]) != nullptr) ++i;
    bool negative = false;
    if (text[i] == '+' || text[i] == '-') negative = text[i++] == '-';
    const std::uint64_t modulus = std::uint64_t{1} << 32;
    std::uint64_t value = 0;
    for (; text[i] >= '0' && text[i] <= '9'; ++i) value = (value * 10 + std::uint64_t(text[i] - '0')) % modulus;
    if (negative) value = (modulus - value) % modulus;
    const std::int64_t wide = value >= modulus / 2 ? std::int64_t(value) - std::int64_t(modulus) : std::int64_t(value);
    return static_cast<std::int32_t>(wide);
}

// The C library's parse agrees wherever it cannot clamp: at most 18 digits.
void CheckAgainstStrtoll(const char* text, std::int32_t parsed) {
    std::size_t i = 0;
    while (text[i] == ' ' || (text[i] >= '\t' && text[i] <= '\r')) ++i;
    if (text[i] == '+' || text[i] == '-') ++i;
    std::size_t digits = 0;
    while (text[i + digits] >= '0' && text[i + digits] <= '9') ++digits;
    if (digits > 18) return;
    const long long wide = std::strtoll(text, nullptr, 10);
    Require(static_cast<std::int32_t>(static_cast<std::uint32_t>(static_cast<unsigned long long>(wide))) == parsed,
            "ParseInt differs from strtoll", text);
}

void CheckLowercase(const std::vector<char>& original) {
    std::vector<char> folded(original);
    kelotra::LowercaseAscii(folded.data());
    const std::size_t length = std::strlen(original.data());
    for (std::size_t i = 0; i < folded.size(); ++i) {
        const char c = original[i];
        const char expected = i < length && c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c;
        Require(folded[i] == expected, "LowercaseAscii changed a byte it must keep", original.data());
    }
}

// Results of the formatting operations, each in storage exactly as long as
// the longest text they can write.
void CheckFormatting(std::int32_t value) {
    char expected[16];
    std::vector<char> decimal(12);
    kelotra::SetResultNumber(decimal.data(), value);
    std::snprintf(expected, sizeof expected, "%d", static_cast<int>(value));
    Require(std::strcmp(decimal.data(), expected) == 0, "SetResultNumber differs from %d", expected);

    std::vector<char> octal(12);
    kelotra::SetResultOctal(octal.data(), value);
    std::snprintf(expected, sizeof expected, "%o", static_cast<unsigned>(value));
    Require(std::strcmp(octal.data(), expected) == 0, "SetResultOctal differs from %o", expected);

    std::vector<char> hex(9);
    kelotra::FormatHex(hex.data(), value);
    std::snprintf(expected, sizeof expected, "%x", static_cast<unsigned>(value));
    Require(std::strcmp(hex.data(), expected) == 0, "FormatHex differs from %x", expected);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    std::vector<char> text(data, data + size);
    text.push_back('\0');
    const char* begin = text.data();

    const std::int32_t parsed = kelotra::ParseInt(begin);
    Require(parsed == ReferenceParseInt(begin), "ParseInt differs from the model", begin);
    CheckAgainstStrtoll(begin, parsed);
    CheckLowercase(text);
    CheckFormatting(parsed);
    if (size >= sizeof(std::int32_t)) {
        std::int32_t pattern;
        std::memcpy(&pattern, data, sizeof pattern);
        CheckFormatting(pattern);
    }

    // The text split at its first NUL gives two texts to compare.
    const char* second = begin + std::strlen(begin) + (size > std::strlen(begin) ? 1 : 0);
    Require(kelotra::TextEquals(begin, second) == (std::strcmp(begin, second) == 0), "TextEquals differs from strcmp",
            begin);
    return 0;
}
