// SetListAddUtf8 and SetListFileUtf8: the path decoded from UTF-8, the wide
// insert for a player of 5.3 or later, the ANSI insert otherwise, only for a
// path the code page holds whole, and the ANSI insert once more when the
// wide one is refused.
#include <gtest/gtest.h>

#include <cstdint>
#include <string>

#include "frame/commands.h"
#include "tests/fake/call_command.h"
#include "tests/fake/expect_sent.h"

namespace kelotra {
namespace {

using fake::kAnyLParam;
using fake::kMain;
using fake::kPlaylist;
using fake::Player;
using fake::Sent;

constexpr std::int32_t kUnicodePlayer = 0x5092;
constexpr std::int32_t kAnsiPlayer = 0x2081;

// "C:\音楽\Москва 🎵.mp3": no letter of it but the ASCII ones is in the code page.
const std::string kForeignPath =
    "C:\\\xE9\x9F\xB3\xE6\xA5\xBD\\\xD0\x9C\xD0\xBE\xD1\x81\xD0\xBA\xD0\xB2\xD0\xB0 \xF0\x9F\x8E\xB5.mp3";
const std::u16string kForeignUnits = u"C:\\\u97F3\u697D\\\u041C\u043E\u0441\u043A\u0432\u0430 \U0001F3B5.mp3";
// "C:\Café €.mp3": every letter in Windows-1252.
const std::string kWesternPath = "C:\\Caf\xC3\xA9 \xE2\x82\xAC.mp3";
const std::string kWesternBytes = "C:\\Caf\xE9 \x80.mp3";

const Sent kVersionOnly[] = {{kMain, kWmUser, 0, 0}, {}};

class UnicodeInsertTest : public ::testing::Test {
protected:
    void SetUp() override { Arrange(kUnicodePlayer); }
    static void Arrange(std::int32_t version) {
        Player().Reset();
        Player().Reply(PlayerRequest::Version, {version});
        Player().Reply(PlayerRequest::ListLength, {5});
        Player().Reply(PlayerRequest::ClearList, {1});
        Player().ReplyToInsert({1});
    }
    static std::string Call(void (*command)(char*), const std::string& argument) {
        return fake::CallCommand(command, argument);
    }
};

TEST_F(UnicodeInsertTest, APlayerOf53OrLaterTakesTheWideInsert) {
    Player().ReplyToInsert({7});
    EXPECT_EQ(Call(SetListAddUtf8, kForeignPath), "7");
    const Sent kAppend[] = {
        {kMain, kWmUser, 0, 0},
        {kMain, kWmUser, 0, 124},
        {kPlaylist, kWmCopyData, 0, kAnyLParam, 114, 524, 5, kForeignPath.c_str()},
        {},
    };
    EXPECT_SENT(kAppend);
    EXPECT_EQ(Player().sent.back().copyData->widePath, kForeignUnits);

    Arrange(0x5030);
    EXPECT_EQ(Call(SetListFileUtf8, kWesternPath), "1");
    const Sent kReplace[] = {
        {kMain, kWmUser, 0, 0},
        {kMain, kWmUser, 0, 124},
        {kMain, kWmUser, 0, 101},
        {kPlaylist, kWmCopyData, 0, kAnyLParam, 114, 524, 5, kWesternPath.c_str()},
        {},
    };
    EXPECT_SENT(kReplace);
}

// Winamp 2.x, an older 5.x, or no main window at all (a version of 0).
TEST_F(UnicodeInsertTest, AnOlderPlayerTakesThePathInTheCodePage) {
    for (const std::int32_t version : {kAnsiPlayer, 0x502F, 0}) {
        Arrange(version);
        EXPECT_EQ(Call(SetListAddUtf8, kWesternPath), "1") << version;
        const Sent kAppend[] = {
            {kMain, kWmUser, 0, 0},
            {kMain, kWmUser, 0, 124},
            {kPlaylist, kWmCopyData, 0, kAnyLParam, 106, 264, 5, kWesternBytes.c_str()},
            {},
        };
        EXPECT_SENT(kAppend) << version;
    }
    Arrange(kAnsiPlayer);
    Player().mainWindow = false;
    EXPECT_EQ(Call(SetListFileUtf8, kWesternPath), "1");
    const Sent kAtZero[] = {{kPlaylist, kWmCopyData, 0, kAnyLParam, 106, 264, 0, kWesternBytes.c_str()}, {}};
    EXPECT_SENT(kAtZero);
}

// No "?" ever stands for a letter: nothing is inserted, nothing cleared.
TEST_F(UnicodeInsertTest, APathTheCodePageCannotHoldIsNotSentToAnOlderPlayer) {
    for (auto command : {SetListAddUtf8, SetListFileUtf8}) {
        for (const std::string& path : {kForeignPath, std::string("C:\\\xC5\x81\xC3\xB3\x64\xC5\xBA.mp3")}) {
            Arrange(kAnsiPlayer);
            EXPECT_EQ(Call(command, path), "900");
            EXPECT_SENT(kVersionOnly);
        }
    }
}

TEST_F(UnicodeInsertTest, ARefusedWideInsertIsFollowedByTheAnsiOneAtTheSamePlace) {
    Player().ReplyToInsert({0, -4});
    EXPECT_EQ(Call(SetListFileUtf8, kWesternPath), "-4");
    const Sent kTwice[] = {
        {kMain, kWmUser, 0, 0},
        {kMain, kWmUser, 0, 124},
        {kMain, kWmUser, 0, 101},
        {kPlaylist, kWmCopyData, 0, kAnyLParam, 114, 524, 5, kWesternPath.c_str()},
        {kPlaylist, kWmCopyData, 0, kAnyLParam, 106, 264, 5, kWesternBytes.c_str()},
        {},
    };
    EXPECT_SENT(kTwice);

    // A path the code page cannot hold is not sent again: the wide reply stands.
    Arrange(kUnicodePlayer);
    Player().ReplyToInsert({0, 1});
    EXPECT_EQ(Call(SetListAddUtf8, kForeignPath), "0");
    const Sent kOnce[] = {
        {kMain, kWmUser, 0, 0},
        {kMain, kWmUser, 0, 124},
        {kPlaylist, kWmCopyData, 0, kAnyLParam, 114, 524, 5, kForeignPath.c_str()},
        {},
    };
    EXPECT_SENT(kOnce);

    // Any other reply is the result, as the original passes its reply on.
    Arrange(kUnicodePlayer);
    Player().ReplyToInsert({-1});
    EXPECT_EQ(Call(SetListAddUtf8, kWesternPath), "-1");
    EXPECT_EQ(Player().sent.size(), 3u);
}

// Refused before any request: not UTF-8, or more than the record's 259 units.
TEST_F(UnicodeInsertTest, AnArgumentThatIsNotAPathOfTheRecordSendsNothing) {
    std::string emoji129;
    for (int i = 0; i < 129; ++i) emoji129 += "\xF0\x9F\x8E\xB5";
    const struct {
        std::string argument;
        const char* result;
    } kCases[] = {
        {"C:\\a\xFF.mp3", "900"},        {"C:\\Caf\xE9.mp3", "900"},  // Windows-1252, not UTF-8
        {"C:\xC0\xAF\x61.mp3", "900"},                                // an overlong slash
        {"C:\\\xED\xA0\x80.mp3", "900"}, {"C:\\\xC3", "900"},        {std::string(259, 'p'), "1"},
        {std::string(260, 'p'), "900"},  {emoji129 + "p", "1"},  // 259 units
        {emoji129 + "pq", "900"},                                // 260
        {std::string(2047, 'p'), "900"},
    };
    for (auto command : {SetListAddUtf8, SetListFileUtf8}) {
        for (const auto& c : kCases) {
            Arrange(kUnicodePlayer);
            EXPECT_EQ(Call(command, c.argument), c.result) << c.argument.size();
            if (c.result == std::string("900")) {
                EXPECT_NOTHING_SENT() << c.argument.size();
            }
        }
    }
}

TEST_F(UnicodeInsertTest, ThePlaylistEditorIsFoundAsForTheOriginals) {
    Player().playlistWindow = false;
    Player().mainWindow = false;
    EXPECT_EQ(Call(SetListAddUtf8, "C:\\a.mp3"), "900");
    EXPECT_NOTHING_SENT();

    Arrange(kUnicodePlayer);
    Player().playlistEmbedded = true;
    Player().Reply(PlayerRequest::WindowHandle, {fake::HandleValue(kPlaylist)});
    EXPECT_EQ(Call(SetListAddUtf8, ""), "1");
    const Sent kEmbedded[] = {
        {kMain, kWmUser, 1, 260},
        {kMain, kWmUser, 0, 0},
        {kMain, kWmUser, 0, 124},
        {kPlaylist, kWmCopyData, 0, kAnyLParam, 114, 524, 5, ""},
        {},
    };
    EXPECT_SENT(kEmbedded);
}

}  // namespace
}  // namespace kelotra
