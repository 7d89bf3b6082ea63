/*
 * Turns numbers and raw bytes into printable text and compares names without regard to letter
 * case. Both comparisons go through MatchesAt, and the caption test walks its text with
 * SkipNumber. Nothing here keeps state between calls.
 */
#include "tools/kelotra-call/probe/text.h"

#include <cstddef>
#include <cstring>

#include "frame/text.h"

namespace controller {
namespace {

constexpr char kHexDigits[] = "0123456789ABCDEF";
constexpr std::size_t kBytesPerHexLine = 16;

bool IsControlByte(unsigned char c) { return c < 0x20 || c == 0x7F; }

// The digits (and, with `points`, the dots) from `at` on; the end of them.
std::size_t SkipNumber(const std::string& text, std::size_t at, bool points) {
    while (at < text.size() && ((text[at] >= '0' && text[at] <= '9') || (points && text[at] == '.'))) ++at;
    return at;
}

// Does not check the range: the caller must make sure that `length` characters follow `at` in
// `text`.
bool MatchesAt(const std::string& text, std::size_t at, const char* part, std::size_t length) {
    for (std::size_t i = 0; i < length; ++i) {
        if (kelotra::FoldAsciiLetter(text[at + i]) != kelotra::FoldAsciiLetter(part[i])) return false;
    }
    return true;
}

}  // namespace

std::string Hex(std::uint32_t value, int digits) {
    std::string text;
    for (int shift = 28; shift >= 0; shift -= 4) {
        const unsigned digit = (value >> shift) & 0xFU;
        // Skips leading zeros until a digit falls within the minimum width. Hex(0x92, 4) gives
        // "0x0092", and Hex(0, 1) still gives "0x0".
        if (!text.empty() || digit != 0 || shift < digits * 4) text += kHexDigits[digit];
    }
    return "0x" + text;
}

std::string Quoted(const std::string& bytes) {
    std::string text = "\"";
    for (const char c : bytes) text += IsControlByte(static_cast<unsigned char>(c)) ? '.' : c;
    return text + "\"";
}

std::string HexLines(const std::string& bytes, const std::string& indent) {
    if (bytes.empty()) return "(none)";
    std::string text;
    for (std::size_t i = 0; i < bytes.size(); ++i) {
        if (i > 0) text += i % kBytesPerHexLine == 0 ? "\n" + indent : " ";
        // Unsigned first, since a negative char would index outside the digits.
        const auto byte = static_cast<unsigned char>(bytes[i]);
        text += kHexDigits[byte >> 4];
        text += kHexDigits[byte & 0xFU];
    }
    return text;
}

bool EqualsIgnoringCase(const char* text, const char* other) {
    const std::size_t length = std::strlen(other);
    return std::strlen(text) == length && MatchesAt(text, 0, other, length);
}

bool ContainsIgnoringCase(const std::string& text, const char* part) {
    const std::size_t length = std::strlen(part);
    // Written as a sum because text.size() - length would wrap when `part` is the longer one.
    for (std::size_t at = 0; at + length <= text.size(); ++at) {
        if (MatchesAt(text, at, part, length)) return true;
    }
    return false;
}

// In "Winamp 5.9.2 Build 10042" the version runs from 7 to 12 and the build from 19 to 24, the
// caption's end. Either number missing, or anything after the build, makes it false.
bool IsStartUpCaption(const std::string& caption) {
    constexpr char kName[] = "Winamp ";
    constexpr char kBuild[] = " Build ";
    if (caption.compare(0, sizeof kName - 1, kName) != 0) return false;
    const std::size_t version = sizeof kName - 1;
    const std::size_t versionEnd = SkipNumber(caption, version, true);
    if (versionEnd == version || caption.compare(versionEnd, sizeof kBuild - 1, kBuild) != 0) return false;
    const std::size_t build = versionEnd + sizeof kBuild - 1;
    const std::size_t buildEnd = SkipNumber(caption, build, false);
    return buildEnd > build && buildEnd == caption.size();
}

}  // namespace controller
