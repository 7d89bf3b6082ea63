/*
 * Converts between UTF-16 units and bytes of the code page that Player().codePage holds at the
 * moment of the call, so the setting must be in place first. A setting other than 932 and UTF-8 is
 * handled as 1252. For 932 and 1252 both directions use the same letter tables, so a letter added
 * for decoding can be encoded too. Utf8Of ignores the setting and also serves the recording of
 * messages.
 */
#include "tests/fake/code_page.h"

#include "tests/fake/fake_player.h"

namespace fake {
namespace {

// Windows-1252 from 0x80 to 0x9F; every other byte is its own unit.
constexpr char16_t k1252High[32] = {0x20AC, 0x0081, 0x201A, 0x0192, 0x201E, 0x2026, 0x2020, 0x2021,
                                    0x02C6, 0x2030, 0x0160, 0x2039, 0x0152, 0x008D, 0x017D, 0x008F,
                                    0x0090, 0x2018, 0x2019, 0x201C, 0x201D, 0x2022, 0x2013, 0x2014,
                                    0x02DC, 0x2122, 0x0161, 0x203A, 0x0153, 0x009D, 0x017E, 0x0178};

// The 256 bytes give 256 different units, which lets ToCodePage search backwards and find at most
// one byte: 0x80 gives U+20AC, while U+0080 itself comes from no byte.
char16_t From1252(unsigned char b) { return b >= 0x80 && b <= 0x9F ? k1252High[b - 0x80] : static_cast<char16_t>(b); }

// The double-byte letters of the fake's 932.
constexpr struct {
    unsigned char lead, trail;
    char16_t unit;
} k932Letters[] = {
    {0x93, 0xFA, u'\u65E5'},  // 日
    {0x96, 0x7B, u'\u672C'},  // 本
    {0x8C, 0xEA, u'\u8A9E'},  // 語
    {0x83, 0x5C, u'\u30BD'},  // ソ, its trail byte a backslash
    {0x82, 0xA0, u'\u3042'},  // あ
    {0x81, 0x45, u'\u30FB'},  // ・
};
constexpr char16_t k932Default = u'\u30FB';
constexpr char16_t kHalfWidthFirst = u'\uFF61';  // 0xA1 to 0xDF: half-width katakana

// The gap from 0xA0 to 0xDF holds the half-width katakana, which are single bytes. The ranges must
// stay equal to those CodePageInfoOf reports.
bool Is932Lead(unsigned char b) { return (b >= 0x81 && b <= 0x9F) || (b >= 0xE0 && b <= 0xFC); }

std::u16string From932(const std::string& bytes) {
    std::u16string units;
    for (std::size_t i = 0; i < bytes.size(); ++i) {
        const auto b = static_cast<unsigned char>(bytes[i]);
        if (b < 0x80) {
            units += static_cast<char16_t>(b);
        } else if (b >= 0xA1 && b <= 0xDF) {
            // Byte 0xB1 is 0x10 past 0xA1 and gives U+FF71.
            units += static_cast<char16_t>(kHalfWidthFirst + (b - 0xA1));
        } else if (Is932Lead(b) && i + 1 < bytes.size() && bytes[i + 1] != '\0') {
            // The trail byte is consumed even when the pair is not in the table, so an unknown
            // pair gives one default unit, not two. 0x83 0x5C gives U+30BD and no backslash. A NUL
            // is not taken as a trail: the lead becomes the default and the NUL is read next.
            const auto trail = static_cast<unsigned char>(bytes[++i]);
            char16_t unit = k932Default;
            for (const auto& letter : k932Letters) {
                if (letter.lead == b && letter.trail == trail) unit = letter.unit;
            }
            units += unit;
        } else {
            units += k932Default;
        }
    }
    return units;
}

// The inverse of From932, one unit at a time; an empty result tells ToCodePage to put its "?".
std::optional<std::string> To932(char16_t unit) {
    if (unit < 0x80) return std::string(1, static_cast<char>(unit));
    if (unit >= kHalfWidthFirst && unit <= kHalfWidthFirst + (0xDF - 0xA1)) {
        return std::string(1, static_cast<char>(0xA1 + (unit - kHalfWidthFirst)));
    }
    for (const auto& letter : k932Letters) {
        if (letter.unit == unit) return std::string{static_cast<char>(letter.lead), static_cast<char>(letter.trail)};
    }
    return std::nullopt;
}

// Well-formed UTF-8 as its code points; each byte of an ill-formed sequence
// as U+FFFD.
std::u16string FromUtf8(const std::string& bytes) {
    std::u16string units;
    for (std::size_t i = 0; i < bytes.size();) {
        const auto b = static_cast<unsigned char>(bytes[i]);
        // 0 marks a byte that cannot start a sequence: a continuation byte, 0xC0 and 0xC1 (only
        // overlong forms) and 0xF5 upwards (beyond U+10FFFF).
        const std::size_t length = b < 0x80                 ? 1
                                   : b >= 0xC2 && b <= 0xDF ? 2
                                   : b >= 0xE0 && b <= 0xEF ? 3
                                   : b >= 0xF0 && b <= 0xF4 ? 4
                                                            : 0;
        // The mask drops the length marker: 0x1F for two bytes, 0x0F for three, 0x07 for four.
        std::uint32_t c = length == 1 ? b : b & (0x7F >> length);
        bool wellFormed = length != 0 && i + length <= bytes.size();
        for (std::size_t k = 1; wellFormed && k < length; ++k) {
            const auto next = static_cast<unsigned char>(bytes[i + k]);
            wellFormed = (next & 0xC0) == 0x80;
            c = (c << 6) | (next & 0x3F);
        }
        // The smallest code point that needs this length. E0 80 80 decodes to 0, below 0x800, and
        // is refused as overlong.
        const std::uint32_t least = length == 2 ? 0x80 : length == 3 ? 0x800 : length == 4 ? 0x10000 : 0;
        wellFormed = wellFormed && c >= least && c <= 0x10FFFF && (c < 0xD800 || c > 0xDFFF);
        if (!wellFormed) {
            units += u'\uFFFD';
            // Only one byte is skipped, so a cut-off E3 81 gives U+FFFD twice.
            ++i;
            continue;
        }
        if (c >= 0x10000) {
            // U+1F600 leaves 0xF600 after the subtraction: 0x3D for the high half and 0x200 for
            // the low one, giving D83D DE00.
            units += static_cast<char16_t>(0xD800 + ((c - 0x10000) >> 10));
            units += static_cast<char16_t>(0xDC00 + ((c - 0x10000) & 0x3FF));
        } else {
            units += static_cast<char16_t>(c);
        }
        i += length;
    }
    return units;
}

// A complete pair is stepped over as a whole, so a low surrogate met by the second test has no
// high one before it.
bool HasLoneSurrogate(const std::u16string& units) {
    for (std::size_t i = 0; i < units.size(); ++i) {
        const char16_t c = units[i];
        if (c >= 0xD800 && c < 0xDC00 && i + 1 < units.size() && units[i + 1] >= 0xDC00 && units[i + 1] < 0xE000) {
            ++i;
        } else if (c >= 0xD800 && c < 0xE000) {
            return true;
        }
    }
    return false;
}

}  // namespace

platform::CodePageInfo CodePageInfoOf(std::uint32_t codePage) {
    if (codePage == kJapanese) return {kJapanese, {0x81, 0x9F, 0xE0, 0xFC}};
    return {codePage, {}};
}

std::u16string FromCodePage(const std::string& bytes) {
    if (Player().codePage == kJapanese) return From932(bytes);
    if (Player().codePage == kUtf8) return FromUtf8(bytes);
    std::u16string units;
    for (const char b : bytes) units += From1252(static_cast<unsigned char>(b));
    return units;
}

std::optional<std::string> ToCodePage(const std::u16string& units, bool* usedDefault) {
    *usedDefault = false;
    if (Player().codePage == kUtf8) {
        if (HasLoneSurrogate(units)) return std::nullopt;
        return Utf8Of(units);
    }
    std::string bytes;
    // Each unit is encoded by itself, so outside UTF-8 a surrogate pair becomes two "?".
    for (const char16_t unit : units) {
        std::optional<std::string> encoded;
        if (Player().codePage == kJapanese) {
            encoded = To932(unit);
        } else {
            for (unsigned b = 0; b < 256 && !encoded; ++b) {
                if (From1252(static_cast<unsigned char>(b)) == unit) encoded = std::string(1, static_cast<char>(b));
            }
        }
        if (!encoded) *usedDefault = true;
        bytes += encoded.value_or("?");  // the default character, as the platform puts it
    }
    return bytes;
}

// A refused text comes back empty, and a letter without a byte turns into "?" with no sign to the
// caller.
std::string InCodePage(const std::u16string& units) {
    bool usedDefault = false;
    return ToCodePage(units, &usedDefault).value_or("");
}

std::string Utf8Of(const std::u16string& units) {
    std::string out;
    for (std::size_t i = 0; i < units.size(); ++i) {
        std::uint32_t c = units[i];
        const bool high = c >= 0xD800 && c < 0xDC00;
        if (high && i + 1 < units.size() && units[i + 1] >= 0xDC00 && units[i + 1] < 0xE000) {
            // D83D DE00 gives 0x10000 + 0xF400 + 0x200, which is 0x1F600; the low half is consumed
            // here.
            c = 0x10000 + ((c - 0xD800) << 10) + (units[++i] - 0xDC00u);
        } else if (c >= 0xD800 && c < 0xE000) {
            c = 0xFFFD;
        }
        if (c < 0x80) {
            out += static_cast<char>(c);
        } else if (c < 0x800) {
            // U+00E9 becomes C3 A9: the top five bits in the first byte, the low six in the
            // second.
            out += {static_cast<char>(0xC0 | (c >> 6)), static_cast<char>(0x80 | (c & 0x3F))};
        } else if (c < 0x10000) {
            out += {static_cast<char>(0xE0 | (c >> 12)), static_cast<char>(0x80 | ((c >> 6) & 0x3F)),
                    static_cast<char>(0x80 | (c & 0x3F))};
        } else {
            out += {static_cast<char>(0xF0 | (c >> 18)), static_cast<char>(0x80 | ((c >> 12) & 0x3F)),
                    static_cast<char>(0x80 | ((c >> 6) & 0x3F)), static_cast<char>(0x80 | (c & 0x3F))};
        }
    }
    return out;
}

}  // namespace fake
