// GetListTitleUtf8, GetListFileUtf8 and GetFileUtf8: the guards of
// GetListTitle, GetListFile and GetFile,
// then the wide request and its read, the ANSI request as the fallback, and
// the result in UTF-8.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <string>
#include <vector>

#include "frame/commands.h"
#include "tests/fake/call_command.h"
#include "tests/fake/expect_sent.h"

namespace kelotra {
namespace {

using fake::kMain;
using fake::Player;
using fake::Sent;

constexpr std::uint32_t kWideAddress = 0x7000;  // 28672
constexpr std::uint32_t kAnsiAddress = 0x5000;  // 20480
constexpr std::size_t kWideBytes = 2080;

// "日本語 Москва café 🎵" and its UTF-8.
const std::u16string kWideTitle = u"\u65E5\u672C\u8A9E \u041C\u043E\u0441\u043A\u0432\u0430 caf\u00E9 \U0001F3B5";
const std::string kTitleUtf8 =
    "\xE6\x97\xA5\xE6\x9C\xAC\xE8\xAA\x9E \xD0\x9C\xD0\xBE\xD1\x81\xD0\xBA\xD0\xB2\xD0\xB0 caf\xC3\xA9 "
    "\xF0\x9F\x8E\xB5";

// The player's 1,040-unit buffer holding `units`, 0-padded.
std::u16string WideBuffer(const std::u16string& units) {
    std::u16string buffer = units;
    buffer.resize(kWideBytes / 2, u'\0');
    return buffer;
}

// The player's 1,040-byte ANSI buffer holding `bytes`, NUL-padded.
std::string AnsiBuffer(const std::string& bytes) {
    std::string buffer = bytes;
    buffer.resize(1040, '\0');
    return buffer;
}

class UnicodeEntryTextTest : public ::testing::Test {
protected:
    // Three entries, the second current and playing; both requests of each
    // text answered, both texts in the player's memory.
    void SetUp() override {
        Player().Reset();
        Player().Reply(PlayerRequest::ListLength, {3});
        Player().Reply(PlayerRequest::PlaybackStatus, {1});
        Player().Reply(PlayerRequest::ListPosition, {1});
        for (const PlayerRequest wide : {PlayerRequest::EntryTitleWideAddress, PlayerRequest::EntryFileWideAddress}) {
            Player().Reply(wide, {static_cast<std::int32_t>(kWideAddress)});
        }
        for (const PlayerRequest ansi : {PlayerRequest::EntryTitleAddress, PlayerRequest::EntryFileAddress}) {
            Player().Reply(ansi, {static_cast<std::int32_t>(kAnsiAddress)});
        }
        Player().PutWideText(kWideAddress, WideBuffer(kWideTitle));
        Player().PutText(kAnsiAddress, AnsiBuffer("caf\xE9 ?"));
    }
    static std::string Call(void (*command)(char*), const char* argument) {
        return fake::CallCommand(command, argument);
    }
    static long Count(const std::string& call) {
        return std::count(Player().calls.begin(), Player().calls.end(), call);
    }
};

const Sent kWideTitleRequests[] = {{kMain, kWmUser, 0, 124}, {kMain, kWmUser, 1, 213}, {}};
const Sent kWideFileRequests[] = {{kMain, kWmUser, 0, 104}, {kMain, kWmUser, 0, 125}, {kMain, kWmUser, 1, 214}, {}};

TEST_F(UnicodeEntryTextTest, GuardsAsTheOriginals) {
    static const Sent kLengthOnly[] = {{kMain, kWmUser, 0, 124}, {}};
    for (auto command : {GetListTitleUtf8, GetListFileUtf8}) {
        Player().sent.clear();
        EXPECT_EQ(Call(command, "4"), "0");
        EXPECT_SENT(kLengthOnly);
    }
    Player().sent.clear();
    Player().Reply(PlayerRequest::PlaybackStatus, {0});
    EXPECT_EQ(Call(GetFileUtf8, ""), "0");
    static const Sent kStatusOnly[] = {{kMain, kWmUser, 0, 104}, {}};
    EXPECT_SENT(kStatusOnly);
    Player().mainWindow = false;
    for (auto command : {GetListTitleUtf8, GetListFileUtf8, GetFileUtf8}) {
        Player().sent.clear();
        EXPECT_EQ(Call(command, "1"), "0");
        EXPECT_NOTHING_SENT();
    }
}

TEST_F(UnicodeEntryTextTest, ReadsTheWideTextTheWideRequestNames) {
    EXPECT_EQ(Call(GetListTitleUtf8, "2"), kTitleUtf8);
    EXPECT_SENT(kWideTitleRequests);
    const std::vector<std::string> kCalls = {"FindWindowA Winamp v1.x",
                                             "SendMessageA 1024",
                                             "SendMessageA 1024",
                                             "GetWindowThreadProcessId",
                                             "OpenProcess 2035711 4242",
                                             "ReadProcessMemory 28672 2080",
                                             "CloseHandle"};
    EXPECT_EQ(Player().calls, kCalls);

    Player().sent.clear();
    EXPECT_EQ(Call(GetFileUtf8, "junk"), kTitleUtf8);
    EXPECT_SENT(kWideFileRequests);
    // The player's own index goes back to it untested.
    Player().sent.clear();
    Player().Reply(PlayerRequest::ListPosition, {-1});
    Call(GetFileUtf8, "");
    static const Sent kIndexAsGiven[] = {
        {kMain, kWmUser, 0, 104}, {kMain, kWmUser, 0, 125}, {kMain, kWmUser, -1, 214}, {}};
    EXPECT_SENT(kIndexAsGiven);
    // Any entry's file, whatever the state, asks for neither it nor the position.
    Player().sent.clear();
    Player().Reply(PlayerRequest::PlaybackStatus, {0});
    EXPECT_EQ(Call(GetListFileUtf8, "3"), kTitleUtf8);
    static const Sent kListFileRequests[] = {{kMain, kWmUser, 0, 124}, {kMain, kWmUser, 2, 214}, {}};
    EXPECT_SENT(kListFileRequests);
}

// A player without the wide request answers 0 or 1; a reply naming no text
// that can be read whole is no better: the ANSI request, its text converted
// from the code page. The code page's "?" is a character like any other.
TEST_F(UnicodeEntryTextTest, FallsBackToTheAnsiRequest) {
    const struct {
        const char* name;
        std::int32_t wideReply;
        bool opens;
        std::string wideMemory;  // bytes at the wide address; empty: none
        std::string result;
    } kCases[] = {
        {"reply 0", 0, true, "", "caf\xC3\xA9 ?"},
        {"reply 1", 1, true, "", "caf\xC3\xA9 ?"},
        {"no memory there", static_cast<std::int32_t>(kWideAddress), true, "", "caf\xC3\xA9 ?"},
        {"a partial read", static_cast<std::int32_t>(kWideAddress), true, std::string(2079, 'a'), "caf\xC3\xA9 ?"},
        {"the process refused", static_cast<std::int32_t>(kWideAddress), false, "", ""},
    };
    const struct {
        void (*command)(char*);
        const char* argument;
        PlayerRequest wide;
        Sent expected[5];
    } kCommands[] = {
        {GetListTitleUtf8,
         "2",
         PlayerRequest::EntryTitleWideAddress,
         {{kMain, kWmUser, 0, 124}, {kMain, kWmUser, 1, 213}, {kMain, kWmUser, 1, 212}, {}}},
        {GetListFileUtf8,
         "2",
         PlayerRequest::EntryFileWideAddress,
         {{kMain, kWmUser, 0, 124}, {kMain, kWmUser, 1, 214}, {kMain, kWmUser, 1, 211}, {}}},
        {GetFileUtf8,
         "",
         PlayerRequest::EntryFileWideAddress,
         {{kMain, kWmUser, 0, 104}, {kMain, kWmUser, 0, 125}, {kMain, kWmUser, 1, 214}, {kMain, kWmUser, 1, 211}, {}}},
    };
    for (const auto& command : kCommands) {
        for (const auto& c : kCases) {
            SetUp();
            Player().Reply(command.wide, {c.wideReply});
            Player().memory.erase(kWideAddress);
            if (!c.wideMemory.empty()) Player().PutText(kWideAddress, c.wideMemory);
            Player().processOpens = c.opens;
            EXPECT_EQ(Call(command.command, command.argument), c.result) << c.name;
            EXPECT_SENT(command.expected) << c.name;
            const bool readsWide = c.wideReply != 0 && c.wideReply != 1;
            EXPECT_EQ(Count("ReadProcessMemory 28672 2080"), readsWide && c.opens ? 1 : 0) << c.name;
            EXPECT_EQ(Count("ReadProcessMemory 20480 1040"), c.opens ? 1 : 0) << c.name;
            EXPECT_EQ(Count("ReadProcessMemory 20480 256"), 0) << c.name;
            // Both reads go through one opening of the process.
            EXPECT_EQ(Count("OpenProcess 2035711 4242"), 1) << c.name;
            EXPECT_EQ(Player().openProcesses, 0) << c.name;
        }
    }
}

// The text is the units before the first 0, at most 1,039 of them; a title
// too long for 2,047 bytes is cut at a character's end, a path is not cut.
// Without a 0 in the 1,040 units the text is known to be cut: the title ends
// at its last whole character, the path is refused; so is a path whose last
// pair lost its low half.
TEST_F(UnicodeEntryTextTest, TakesTheUnitsBeforeTheFirstZeroAndCutsOnlyATitle) {
    std::string japanese682;
    for (int i = 0; i < 682; ++i) japanese682 += "\xE6\x97\xA5";
    std::string accented1023;
    for (int i = 0; i < 1023; ++i) accented1023 += "\xC3\xA9";
    const struct {
        const char* name;
        std::u16string buffer;  // all 1,040 units
        std::string title;
        std::string file;
    } kCases[] = {
        {"a 0 early", WideBuffer(std::u16string(u"ab\0cd", 5)), "ab", "ab"},
        {"empty", WideBuffer(u""), "", ""},
        {"no 0 at all", std::u16string(1040, u'w'), std::string(1039, 'w'), "0"},
        {"no 0, a pair at the read's end", std::u16string(1038, u'w') + u"\U0001F3B5", std::string(1038, 'w'), "0"},
        {"no 0, a pair just before the read's end", std::u16string(1037, u'w') + u"\U0001F3B5z",
         std::string(1037, 'w') + "\xF0\x9F\x8E\xB5", "0"},
        {"a pair cut before the 0", WideBuffer(u"ab\xD83C"), "ab", "0"},
        {"a lone surrogate", WideBuffer(u"a\xD800z"), "a\xEF\xBF\xBDz", "a\xEF\xBF\xBDz"},
        {"2,047 bytes", WideBuffer(std::u16string(1023, u'\u00E9') + u"x"), accented1023 + "x", accented1023 + "x"},
        {"2,048 bytes", WideBuffer(std::u16string(1024, u'\u00E9')), accented1023, "0"},
        {"3,117 bytes", std::u16string(1040, u'\u65E5'), japanese682, "0"},
        {"a pair that fits", WideBuffer(std::u16string(1021, u'\u00E9') + u"x\U0001F3B5"),
         accented1023.substr(0, 2042) + "x\xF0\x9F\x8E\xB5", accented1023.substr(0, 2042) + "x\xF0\x9F\x8E\xB5"},
        {"a pair that does not", WideBuffer(std::u16string(1021, u'\u00E9') + u"xy\U0001F3B5"),
         accented1023.substr(0, 2042) + "xy", "0"},
    };
    for (const auto& c : kCases) {
        SetUp();
        Player().PutWideText(kWideAddress, c.buffer);
        EXPECT_EQ(Call(GetListTitleUtf8, "2"), c.title) << c.name;
        EXPECT_EQ(Call(GetFileUtf8, ""), c.file) << c.name;
        EXPECT_EQ(Call(GetListFileUtf8, "2"), c.file) << c.name;
    }
}

}  // namespace
}  // namespace kelotra
