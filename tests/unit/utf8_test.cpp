// The library's own UTF-8 and UTF-16 conversions: every form of character,
// the surrogates alone and in pairs, ill-formed UTF-8, and each cut at a
// buffer's end.
#include <gtest/gtest.h>

#include <cstddef>
#include <string>
#include <vector>

#include "frame/utf8.h"

namespace kelotra {
namespace {

// Encodes into exactly `capacity` bytes, so that a write past them trips
// the address sanitizer.
struct Encoded {
    std::string bytes;
    bool whole;
};
// All the units are read, the string's own 0 behind them only when `count`
// says so.
constexpr std::size_t kAllUnits = static_cast<std::size_t>(-1);
Encoded Encode(const std::u16string& units, std::size_t capacity = 64, std::size_t count = kAllUnits) {
    std::vector<char> out(capacity, '\x5A');
    const std::vector<char16_t> exact(units.begin(), units.end());  // read past its end, it trips the sanitizer
    const Utf8Written written =
        EncodeUtf8(exact.data(), count == kAllUnits ? units.size() : count, out.data(), capacity);
    EXPECT_EQ(out[written.length], '\0');
    return {std::string(out.data(), written.length), written.whole};
}

const std::string kReplacement = "\xEF\xBF\xBD";

TEST(EncodeUtf8, WritesEachFormOfCharacter) {
    const struct {
        std::u16string units;
        std::string bytes;
    } kCases[] = {
        {u"", ""},
        {u"abc", "abc"},
        {u"\u007F", "\x7F"},
        {u"\u0080", "\xC2\x80"},
        {u"\u00E9", "\xC3\xA9"},
        {u"\u07FF", "\xDF\xBF"},
        {u"\u0800", "\xE0\xA0\x80"},
        {u"\u65E5", "\xE6\x97\xA5"},
        {u"\uFFFD", kReplacement},
        {u"\uFFFF", "\xEF\xBF\xBF"},
        {u"\U00010000", "\xF0\x90\x80\x80"},
        {u"\U0001F600", "\xF0\x9F\x98\x80"},
        {u"\U0010FFFF", "\xF4\x8F\xBF\xBF"},
        {u"A\u00E9\u65E5\U0001F600z", "A\xC3\xA9\xE6\x97\xA5\xF0\x9F\x98\x80z"},
    };
    for (const auto& c : kCases) {
        const Encoded e = Encode(c.units);
        EXPECT_EQ(e.bytes, c.bytes);
        EXPECT_TRUE(e.whole);
    }
}

TEST(EncodeUtf8, ALoneSurrogateBecomesTheReplacementCharacter) {
    const struct {
        std::u16string units;
        std::string bytes;
    } kCases[] = {
        {std::u16string{0xD83D}, kReplacement},                         // a high one at the end
        {std::u16string{0xD83D, u'a'}, kReplacement + "a"},             // followed by no low one
        {std::u16string{0xDE00}, kReplacement},                         // a low one alone
        {std::u16string{0xDE00, 0xD83D}, kReplacement + kReplacement},  // the halves swapped
        {std::u16string{0xD83D, 0xD83D, 0xDE00}, kReplacement + "\xF0\x9F\x98\x80"},
        {std::u16string{0xDBFF, 0xE000}, kReplacement + "\xEE\x80\x80"},
    };
    for (const auto& c : kCases) EXPECT_EQ(Encode(c.units).bytes, c.bytes);
}

// The count bounds the read: a pair split by it is a lone surrogate.
TEST(EncodeUtf8, ReadsNoFurtherThanTheCountOrTheFirstZero) {
    const std::u16string text = u"ab\U0001F600cd";
    EXPECT_EQ(Encode(text, 64, 2).bytes, "ab");
    EXPECT_EQ(Encode(text, 64, 3).bytes, "ab" + kReplacement);
    EXPECT_EQ(Encode(text, 64, 4).bytes, "ab\xF0\x9F\x98\x80");
    EXPECT_EQ(Encode(std::u16string(u"ab\0cd", 5), 64, 5).bytes, "ab");
    EXPECT_EQ(Encode(u"", 64, 0).bytes, "");
    // Past the fourth unit of a block: the ASCII run ends at the 0 within it.
    EXPECT_EQ(Encode(std::u16string(u"abcdefg\0ijklm", 13)).bytes, "abcdefg");
    EXPECT_EQ(Encode(std::u16string(u"abcdefgh\0jklm", 13)).bytes, "abcdefgh");
}

// A character is written whole or not at all: each form, with no room, with
// one byte too few, and with just enough.
TEST(EncodeUtf8, CutsBeforeACharacterThatDoesNotFit) {
    const struct {
        std::u16string character;
        std::string bytes;
    } kCharacters[] = {
        {u"a", "a"},
        {u"\u00E9", "\xC3\xA9"},
        {u"\u65E5", "\xE6\x97\xA5"},
        {u"\U0001F600", "\xF0\x9F\x98\x80"},
        {std::u16string{0xDC00}, kReplacement},
    };
    for (const auto& c : kCharacters) {
        for (std::size_t room = 0; room <= c.bytes.size(); ++room) {
            const Encoded e = Encode(u"xy" + c.character + u"z", 2 + room + 1);
            const bool fits = room >= c.bytes.size();
            EXPECT_EQ(e.bytes, fits ? "xy" + c.bytes : "xy") << room;
            EXPECT_FALSE(e.whole) << room;  // the z never fits
        }
        const Encoded exact = Encode(u"xy" + c.character, 2 + c.bytes.size() + 1);
        EXPECT_EQ(exact.bytes, "xy" + c.bytes);
        EXPECT_TRUE(exact.whole);
    }
    EXPECT_EQ(Encode(u"abc", 1).bytes, "");
}

TEST(EncodeUtf8, AResultEndsAt2047Bytes) {
    const std::u16string a2045(2045, u'a');
    const Encoded fits = Encode(a2045 + u"\u00E9", kResultCapacity);
    EXPECT_EQ(fits.bytes.size(), 2047u);
    EXPECT_TRUE(fits.whole);
    const Encoded cut = Encode(a2045 + u"a\u00E9", kResultCapacity);
    EXPECT_EQ(cut.bytes, std::string(2046, 'a'));
    EXPECT_FALSE(cut.whole);
    // 682 three-byte characters are 2,046 bytes; the 683rd does not fit.
    const Encoded japanese = Encode(std::u16string(700, u'\u65E5'), kResultCapacity);
    EXPECT_EQ(japanese.bytes.size(), 2046u);
    // 511 emoji are 2,044 bytes; the 512th would need 2,048.
    std::u16string emoji;
    for (int i = 0; i < 600; ++i) emoji += u"\U0001F600";
    EXPECT_EQ(Encode(emoji, kResultCapacity).bytes.size(), 2044u);
}

TEST(FindUnit, FindsTheFirstOfItsUnitsAtAnyPlace) {
    const std::u16string text = u"abc-efgh-jklmno-\u012D";
    const std::vector<char16_t> exact(text.begin(), text.end());
    for (std::size_t count = 0; count <= exact.size(); ++count) {
        const char16_t* found = FindUnit(exact.data(), u'-', count);
        const std::size_t expected = text.substr(0, count).find(u'-');
        EXPECT_EQ(found == nullptr ? std::u16string::npos : static_cast<std::size_t>(found - exact.data()), expected)
            << count;
    }
    EXPECT_EQ(FindUnit(exact.data() + 16, u'-', 1), nullptr);  // U+012D shares only its low byte
    EXPECT_EQ(Utf16Length(exact.data(), exact.size()), exact.size());
    const std::u16string withZero(u"abcdef\0h", 8);
    EXPECT_EQ(Utf16Length(withZero.data(), 8), 6u);
    EXPECT_EQ(Utf16Length(withZero.data(), 5), 5u);
}

// Decodes into exactly `capacity` units; nothing on failure.
struct Decoded {
    bool ok;
    std::u16string units;
};
Decoded Decode(const std::string& bytes, std::size_t capacity = 64) {
    std::vector<char16_t> out(capacity, u'\x5A5A');
    const bool ok = DecodeUtf8(bytes.c_str(), out.data(), capacity);
    return {ok, ok ? std::u16string(out.data()) : std::u16string()};
}

TEST(DecodeUtf8, ReadsEachFormOfCharacter) {
    const struct {
        std::string bytes;
        std::u16string units;
    } kCases[] = {
        {"", u""},
        {"C:\\a.mp3", u"C:\\a.mp3"},
        {"\x01\x7F", u"\x01\x7F"},
        {"\xC2\x80", u"\u0080"},
        {"\xC3\xA9", u"\u00E9"},
        {"\xDF\xBF", u"\u07FF"},
        {"\xE0\xA0\x80", u"\u0800"},
        {"\xE6\x97\xA5", u"\u65E5"},
        {"\xED\x9F\xBF", u"\uD7FF"},
        {"\xEE\x80\x80", u"\uE000"},
        {"\xEF\xBF\xBF", u"\uFFFF"},
        {"\xF0\x90\x80\x80", u"\U00010000"},
        {"\xF0\x9F\x98\x80", u"\U0001F600"},
        {"\xF4\x8F\xBF\xBF", u"\U0010FFFF"},
    };
    for (const auto& c : kCases) {
        const Decoded d = Decode(c.bytes);
        EXPECT_TRUE(d.ok) << c.bytes;
        EXPECT_EQ(d.units, c.units) << c.bytes;
    }
}

TEST(DecodeUtf8, RefusesWhatIsNotWellFormed) {
    const char* const kIllFormed[] = {
        "\xC0\x80",  // overlong forms
        "\xC1\xBF",
        "\xE0\x80\x80",
        "\xE0\x9F\xBF",
        "\xF0\x80\x80\x80",
        "\xF0\x8F\xBF\xBF",
        "\xED\xA0\x80",  // surrogates, encoded
        "\xED\xBF\xBF",
        "\xED\xA0\xBD\xED\xB8\x80",
        "\xF4\x90\x80\x80",  // beyond U+10FFFF
        "\xF5\x80\x80\x80",
        "\xF7\xBF\xBF\xBF",
        "\xF8\x88\x80\x80\x80",
        "\xFC\x84\x80\x80\x80\x80",
        "\xFE",
        "\xFF",
        "\x80",  // continuation bytes without a lead
        "a\xBF",
        "\xC3",  // cut short at the end
        "\xE6\x97",
        "\xF0\x9F\x98",
        "\xC3\x61",  // cut short before another character
        "\xE6\x61\xA5",
        "\xF0\x9F\x98\x61",
        "\xC3\xA9\xC3",
    };
    for (const char* bytes : kIllFormed) EXPECT_FALSE(Decode(bytes).ok) << bytes;
    for (int lead = 0xF5; lead <= 0xFF; ++lead)
        EXPECT_FALSE(Decode(std::string(1, static_cast<char>(lead)) + "\x80\x80\x80").ok);
}

// The capacity holds the 0 as well; a pair needs both of its units.
TEST(DecodeUtf8, RefusesATextOfMoreUnitsThanFit) {
    EXPECT_TRUE(Decode(std::string(259, 'p'), 260).ok);
    EXPECT_FALSE(Decode(std::string(260, 'p'), 260).ok);
    EXPECT_TRUE(Decode(std::string(257, 'p') + "\xF0\x9F\x98\x80", 260).ok);
    EXPECT_FALSE(Decode(std::string(258, 'p') + "\xF0\x9F\x98\x80", 260).ok);
    // 259 characters of three bytes each: 777 bytes, 259 units.
    std::string japanese;
    for (int i = 0; i < 259; ++i) japanese += "\xE6\x97\xA5";
    EXPECT_TRUE(Decode(japanese, 260).ok);
    EXPECT_FALSE(Decode(japanese + "\xE6\x97\xA5", 260).ok);
    EXPECT_TRUE(Decode("", 1).ok);
    EXPECT_FALSE(Decode("a", 1).ok);
}

TEST(Utf8, WhatIsDecodedEncodesBackToTheSameBytes) {
    const std::string text =
        "Pys\xC3\xA4ytetty \xE6\x97\xA5\xE6\x9C\xAC \xD0\x9C\xD0\xBE\xD1\x81\xD0\xBA\xD0\xB2\xD0\xB0 \xF0\x9F\x8E\xB5";
    const Decoded d = Decode(text);
    ASSERT_TRUE(d.ok);
    EXPECT_EQ(Encode(d.units).bytes, text);
}

}  // namespace
}  // namespace kelotra
