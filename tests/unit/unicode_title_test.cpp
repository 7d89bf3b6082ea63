// GetTitleUtf8: GetTitle's modes and requests, the caption read as UTF-16 and
// the result in UTF-8, cut at a character's end.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "frame/commands.h"
#include "tests/fake/call_command.h"
#include "tests/fake/expect_sent.h"
#include "tests/unit/title_fixture.h"

namespace kelotra {
namespace {

using fake::Player;

std::string Call(const char* argument) { return fake::CallCommand(GetTitleUtf8, argument); }

// "3. 日本語 Москва café 🎵 - Winamp": Japanese, Cyrillic, accented Latin
// and an emoji, a surrogate pair.
const std::u16string kWideCaption =
    u"3. \u65E5\u672C\u8A9E \u041C\u043E\u0441\u043A\u0432\u0430 caf\u00E9 \U0001F3B5 - Winamp";
const std::string kWideTitle =
    "\xE6\x97\xA5\xE6\x9C\xAC\xE8\xAA\x9E \xD0\x9C\xD0\xBE\xD1\x81\xD0\xBA\xD0\xB2\xD0\xB0 caf\xC3\xA9 "
    "\xF0\x9F\x8E\xB5";
const std::string kWideCaptionUtf8 = "3. " + kWideTitle + " - Winamp";

// GetTitle's expected answer in UTF-8. Its texts hold no byte from 0x80 to
// 0x9F, where Windows-1252 differs from Latin-1, whose letters are U+0080 to
// U+00FF.
std::string Utf8FromWindows1252(const char* text) {
    std::string utf8;
    for (const char* p = text; *p != '\0'; ++p) {
        const auto byte = static_cast<unsigned char>(*p);
        if (byte < 0x80) {
            utf8 += *p;
            continue;
        }
        EXPECT_GE(byte, 0xA0) << "a byte where Windows-1252 is not Latin-1";
        utf8 += static_cast<char>(0xC0 | (byte >> 6));
        utf8 += static_cast<char>(0x80 | (byte & 0x3F));
    }
    return utf8;
}

TEST(GetTitleUtf8, AnswersEachSituationInEachModeInUtf8) {
    for (const TitleSituation& c : kTitleSituations) {
        Arrange(c.setup);
        EXPECT_EQ(Call(c.argument), Utf8FromWindows1252(c.result))
            << "setup " << c.setup << " argument \"" << c.argument << '"';
        EXPECT_SENT(c.requests);
    }
    // The Finnish texts as UTF-8 bytes, not just converted alike.
    Arrange(kNoPlayer);
    EXPECT_EQ(Call("fi"), "Winamp 2.x/5.x ei ole p\xC3\xA4\xC3\xA4ll\xC3\xA4!");
    Arrange(kStopped);
    EXPECT_EQ(Call("fi"), "Pys\xC3\xA4ytetty");
}

TEST(GetTitleUtf8, ReadsTheCaptionAsUtf16) {
    Arrange(kPlaying);
    Player().wideCaptions = {kWideCaption};
    EXPECT_EQ(Call(""), kWideTitle);
    EXPECT_SENT(kTwoStatus);
    const std::vector<std::string> kCalls = {"FindWindowA Winamp v1.x", "GetWindowTextW", "SendMessageA 1024",
                                             "SendMessageA 1024", "GetWindowTextW"};
    EXPECT_EQ(Player().calls, kCalls);

    Arrange(kStopped);
    Player().wideCaptions = {kWideCaption};
    EXPECT_EQ(Call("force"), kWideCaptionUtf8);
}

// An ANSI window's caption comes converted from the code page.
TEST(GetTitleUtf8, AnAnsiCaptionComesThroughTheCodePage) {
    Arrange(kPlaying);
    Player().captions = {"1. Caf\xE9 \x80 - Winamp"};
    EXPECT_EQ(Call(""), "Caf\xC3\xA9 \xE2\x82\xAC");
}

TEST(GetTitleUtf8, TakesTheTitleFromTheSecondCaptionRead) {
    Arrange(kPlaying);
    Player().wideCaptions = {u"1. Old - Winamp", kWideCaption};
    EXPECT_EQ(Call(""), kWideTitle);
    Arrange(kPlaying);
    Player().wideCaptions = {u"1. Old - Winamp", kWideCaption};
    EXPECT_EQ(Call("force"), "1. Old - Winamp");
}

TEST(GetTitleUtf8, ALoneSurrogateInTheCaptionBecomesTheReplacementCharacter) {
    Arrange(kPlaying);
    Player().wideCaptions = {u"1. a\xD83D b\xDE00 - Winamp"};
    EXPECT_EQ(Call(""), "a\xEF\xBF\xBD b\xEF\xBF\xBD");
}

std::string Repeated(const std::string& text, int times) {
    std::string repeated;
    for (int i = 0; i < times; ++i) repeated += text;
    return repeated;
}

// 2,047 units are read; what does not fit 2,047 bytes is cut before the
// first character that does not fit, never inside it.
TEST(GetTitleUtf8, CutsALongTitleAtACharactersEnd) {
    const struct {
        std::u16string caption;
        const char* argument;
        std::string result;
    } kCases[] = {
        {u"1. " + std::u16string(700, u'\u65E5') + u" - Winamp", "", Repeated("\xE6\x97\xA5", 682)},
        {u"1. " + std::u16string(1023, u'\u00E9') + u"x - Winamp", "", Repeated("\xC3\xA9", 1023) + "x"},
        {u"1. " + std::u16string(1024, u'\u00E9') + u" - Winamp", "", Repeated("\xC3\xA9", 1023)},
        // The read ends between the halves of a pair: a lone surrogate, not written in halves.
        {std::u16string(2046, u'x') + u"\U0001F3B5", "force", std::string(2046, 'x')},
        {std::u16string(2043, u'x') + u"\U0001F3B5y", "force", std::string(2043, 'x') + "\xF0\x9F\x8E\xB5"},
        {std::u16string(2044, u'x') + u"\U0001F3B5", "force", std::string(2044, 'x')},
        {std::u16string(3000, u'c'), "force", std::string(2047, 'c')},
    };
    for (const auto& c : kCases) {
        Arrange(kPlaying);
        Player().wideCaptions = {c.caption};
        const std::string result = Call(c.argument);
        EXPECT_EQ(result.size(), c.result.size());
        EXPECT_EQ(result, c.result);
    }
}

// Only the units of the marker's letters count, not units that share their
// low byte.
TEST(GetTitleUtf8, OnlyTheMarkersOwnUnitsMakeTheMarker) {
    Arrange(kPlaying);
    Player().wideCaptions = {u"1. Song \u012D Winamp"};  // U+012D ends in 0x2D, a dash's byte
    EXPECT_EQ(Call(""), "Song \xC4\xAD Winamp");
    Arrange(kPlaying);
    Player().wideCaptions = {u"1.\u3000Song - Winamp"};  // an ideographic space is no white space
    EXPECT_EQ(Call(""), "1.\xE3\x80\x80Song");
}

}  // namespace
}  // namespace kelotra
