// SetListAdd, SetListFile, SetListClear and SetListRemove against the fake
// player. The range test of SetListRemove's entry number is covered with the
// other numbered commands in playlist_navigation_test.cpp.
#include <gtest/gtest.h>

#include <cstdint>
#include <cstring>
#include <string>
#include <vector>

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

// Runs the commands that change the playlist against the fake player and checks the text each
// leaves for the host together with the messages that reached the player's windows. A test scripts
// replies on the one shared player, runs a command and compares what was sent with a table closed
// by an empty element. Scripts, windows and recorded messages last from call to call, so each loop
// resets the player or empties the sent list between cases.
class PlaylistEditingTest : public ::testing::Test {
protected:
    void SetUp() override { Player().Reset(); }
    std::string Call(void (*command)(char*), const std::string& argument) {
        return fake::CallCommand(command, argument, buffer_);
    }
    char buffer_[fake::kHostBufferSize];
};

TEST_F(PlaylistEditingTest, SetListAddInsertsThePathAsGivenBehindTheLastEntry) {
    const struct {
        const char* path;
        // Both the reply to the length request and the position expected in the insert: the player
        // counts from 0, so five entries fill 0 to 4 and 5 is the place behind them.
        std::int32_t length;
        std::int32_t reply;
        const char* result;
    } kCases[] = {
        {"C:\\Music\\Song One.MP3", 5, 1, "1"},  // upper case reaches the record unchanged
        {"d:\\\xC4\xE4nit\\x.ogg", 0, 1, "1"},
        {"", 5, 0, "0"},
        {"  padded  ", 2, 1, "1"},
        {"C:\\a.mp3", 5, -1, "-1"},
        {"C:\\a.mp3", 5, INT32_MIN, "-2147483648"},
    };
    for (const auto& c : kCases) {
        Player().Reset();
        Player().Reply(PlayerRequest::ListLength, {c.length});
        Player().ReplyToInsert({c.reply});
        EXPECT_EQ(Call(SetListAdd, c.path), c.result) << c.path;
        // The lParam of WM_COPYDATA is the address of the sender's structure, which cannot be
        // known beforehand, so any value passes; the position and path of the record are compared
        // instead.
        const Sent kAppend[] = {
            {kMain, kWmUser, 0, 124},
            {kPlaylist, kWmCopyData, 0, kAnyLParam, 106, 264, c.length, c.path},
            {},
        };
        EXPECT_SENT(kAppend);
    }
}

// The length has to be read before the clear. The insert then carries 5, the old count, even
// though the clear has been sent by that time.
TEST_F(PlaylistEditingTest, SetListFileClearsAfterReadingTheLengthAndInsertsAtTheOldLength) {
    Player().Reply(PlayerRequest::ListLength, {5});
    Player().Reply(PlayerRequest::ClearList, {-7});  // the clear's reply is not the result
    Player().ReplyToInsert({-3});
    EXPECT_EQ(Call(SetListFile, "C:\\Music\\New.MP3"), "-3");
    static const Sent kReplaceOnFive[] = {
        {kMain, kWmUser, 0, 124},
        {kMain, kWmUser, 0, 101},
        {kPlaylist, kWmCopyData, 0, kAnyLParam, 106, 264, 5, "C:\\Music\\New.MP3"},
        {},
    };
    EXPECT_SENT(kReplaceOnFive);
    // The main window is looked up once, and the editor that belongs to its
    // process; both of its requests go to that one.
    const std::vector<std::string> kCalls = {
        "FindWindowA Winamp v1.x", "FindWindowA Winamp PE", "GetWindowThreadProcessId", "GetWindowThreadProcessId",
        "SendMessageA 1024",       "SendMessageA 1024",     "SendMessageA 74"};
    // 1024 is WM_USER and 74 is WM_COPYDATA. The two process lookups, one for each window, come
    // before the first message.
    EXPECT_EQ(Player().calls, kCalls);
}

TEST_F(PlaylistEditingTest, SetListFileClearsNothingWhenTheMainWindowVanishesAfterTheLength) {
    Player().Reply(PlayerRequest::ListLength, {4});
    Player().ReplyToInsert({1});
    // Takes effect after the length request, the first message to the main window. The clear that
    // would follow is skipped, while the insert still reaches the editor at position 4 and its
    // reply becomes the result.
    Player().afterMessage = [](const fake::Message& m) {
        if (m.window == kMain) Player().mainWindow = false;
    };
    EXPECT_EQ(Call(SetListFile, "x.mp3"), "1");
    static const Sent kNoClear[] = {
        {kMain, kWmUser, 0, 124},
        {kPlaylist, kWmCopyData, 0, kAnyLParam, 106, 264, 4, "x.mp3"},
        {},
    };
    EXPECT_SENT(kNoClear);
}

// With a main window but no editor the main window is asked for one first:
// playlist_editor_lookup_test.cpp.
TEST_F(PlaylistEditingTest, WithoutThePlaylistEditorNothingIsSent) {
    const struct {
        void (*command)(char*);
        // The inserting commands report a missing editor as 900, SetListRemove as the same 0 it
        // gives for a number out of range.
        const char* result;
    } kCases[] = {{SetListAdd, "900"}, {SetListFile, "900"}, {SetListRemove, "0"}};
    for (const auto& c : kCases) {
        for (const std::string& argument : {std::string("1"), std::string("C:\\a.mp3"), std::string(2000, 'p')}) {
            Player().Reset();
            Player().playlistWindow = false;
            Player().mainWindow = false;
            Player().Reply(PlayerRequest::ListLength, {5});
            EXPECT_EQ(Call(c.command, argument), c.result);
            EXPECT_NOTHING_SENT();
        }
    }
}

TEST_F(PlaylistEditingTest, WithoutTheMainWindowTheEditorSeesAnEmptyPlaylist) {
    Player().mainWindow = false;
    Player().ReplyToInsert({1});
    static const Sent kInsertAtZero[] = {{kPlaylist, kWmCopyData, 0, kAnyLParam, 106, 264, 0, "a.mp3"}, {}};
    for (auto command : {SetListAdd, SetListFile}) {
        // Only the record of messages is emptied here; a full reset would bring the main window
        // back.
        Player().sent.clear();
        EXPECT_EQ(Call(command, "a.mp3"), "1");
        EXPECT_SENT(kInsertAtZero);
    }
    // Without the main window the length counts as 0, so even "1" is out of range and no delete is
    // sent.
    for (const char* argument : {"1", "0", "5", "-1", "", "2147483647"}) {
        Player().sent.clear();
        EXPECT_EQ(Call(SetListRemove, argument), "0") << argument;
        EXPECT_NOTHING_SENT();
    }
}

// The record holds 259 characters and the NUL; a longer path is refused
// rather than cut, before any request.
TEST_F(PlaylistEditingTest, APathLongerThanTheRecordIsRefused) {
    // 3 + 250 + 6 characters make 259, the longest path accepted; the "x" added below gives the
    // shortest one refused.
    const std::string k259 = "C:\\" + std::string(250, 'd') + "\\a.MP3";
    ASSERT_EQ(k259.size(), 259u);
    for (auto command : {SetListAdd, SetListFile}) {
        Player().Reset();
        Player().Reply(PlayerRequest::ListLength, {0});
        Player().ReplyToInsert({1});
        EXPECT_EQ(Call(command, k259), "1");
        // These two assertions guard the access after them, which needs a message and a record in
        // it. The insert is the last message of either command.
        ASSERT_FALSE(Player().sent.empty());
        ASSERT_TRUE(Player().sent.back().copyData);
        EXPECT_EQ(Player().sent.back().copyData->path, k259);

        for (const std::string& tooLong : {k259 + "x", std::string(2000, 'y')}) {
            Player().Reset();
            Player().Reply(PlayerRequest::ListLength, {5});
            EXPECT_EQ(Call(command, tooLong), "900") << tooLong.size();
            EXPECT_NOTHING_SENT();
        }
    }
}

TEST_F(PlaylistEditingTest, SetListClearPassesTheClearsReplyOn) {
    for (const std::int32_t reply : {0, 1, -1, INT32_MIN}) {
        Player().Reset();
        Player().Reply(PlayerRequest::ClearList, {reply});
        EXPECT_EQ(Call(SetListClear, "junk"), std::to_string(reply));
        static const Sent kClear[] = {{kMain, kWmUser, 0, 101}, {}};
        EXPECT_SENT(kClear);
    }
    // The main window is the guard, whatever the playlist editor does.
    Player().Reset();
    Player().mainWindow = false;
    EXPECT_EQ(Call(SetListClear, ""), "900");
    EXPECT_NOTHING_SENT();
}

// Parsing skips the blanks of "  2abc" and stops at the letters, which gives entry 2 and so index
// 1 in the delete message.
TEST_F(PlaylistEditingTest, SetListRemoveLeavesTheHostsBufferUntouched) {
    for (const std::int32_t deleteReply : {0, -1}) {  // the delete's reply is never looked at
        Player().Reset();
        Player().Reply(PlayerRequest::ListLength, {3});
        Player().ReplyToInsert({deleteReply});
        std::memset(buffer_, '#', sizeof buffer_);
        std::memcpy(buffer_, "  2abc", 7);
        char before[sizeof buffer_];
        std::memcpy(before, buffer_, sizeof buffer_);
        // Called directly so that the whole buffer can be compared: a comparison of texts would
        // end at the NUL and miss a write among the '#' bytes behind it.
        SetListRemove(buffer_);
        EXPECT_EQ(std::memcmp(buffer_, before, sizeof buffer_), 0);
        static const Sent kDeleteSecond[] = {{kMain, kWmUser, 0, 124}, {kPlaylist, kWmUser, 104, 1}, {}};
        EXPECT_SENT(kDeleteSecond);
    }
}

}  // namespace
}  // namespace kelotra
