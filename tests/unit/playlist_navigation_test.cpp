// GetListLength, GetListPosition, SetListPosition, GetListTitle, GetListFile
// and GetFile against the fake player, with the entry-number range test that
// SetListRemove shares.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <cstring>
#include <string>

#include "frame/commands.h"
#include "tests/fake/call_command.h"
#include "tests/fake/expect_sent.h"

namespace kelotra {
namespace {

using fake::kMain;
using fake::kPlaylist;
using fake::Player;
using fake::Sent;

// Checks the commands that read or move within the playlist by scripting the fake player's replies
// and comparing the text given back with the messages sent. For entry texts the player answers
// with an address, this one, and the command reads 256 bytes there from the player's process, so
// those tests also place bytes at the address and look at the recorded system calls. Replies,
// memory and records belong to the one shared player, which is why it is reset before each case
// and scripted before the command runs.
constexpr std::uint32_t kTextAddress = 0x5000;

class PlaylistNavigationTest : public ::testing::Test {
protected:
    void SetUp() override { Player().Reset(); }
    std::string Call(void (*command)(char*), const char* argument) { return fake::CallCommand(command, argument); }
};

// The player counts entries from 0 and the host from 1, so GetListPosition adds 1: a reply of 4
// becomes "5" and -1 becomes "0". The length is passed on as it came, even when negative. The
// argument "7" has no influence.
TEST_F(PlaylistNavigationTest, LengthAndPositionReportTheReplyInTheHostsNumbers) {
    const struct {
        void (*command)(char*);
        PlayerRequest request;
        std::int32_t reply;
        const char* result;
    } kCases[] = {
        {GetListLength, PlayerRequest::ListLength, 5, "5"},
        {GetListLength, PlayerRequest::ListLength, 0, "0"},
        {GetListLength, PlayerRequest::ListLength, -2, "-2"},
        {GetListPosition, PlayerRequest::ListPosition, 0, "1"},
        {GetListPosition, PlayerRequest::ListPosition, 4, "5"},
        {GetListPosition, PlayerRequest::ListPosition, -1, "0"},
        {GetListPosition, PlayerRequest::ListPosition, INT32_MAX, "-2147483648"},  // wraps, never overflows
    };
    for (const auto& c : kCases) {
        Player().Reset();
        Player().Reply(c.request, {c.reply});
        EXPECT_EQ(Call(c.command, "7"), c.result) << c.reply;
        // The enumerator's value is itself the lParam of the message, so one field of the case
        // both scripts the reply and names the expected request.
        const Sent kOneRequest[] = {{kMain, kWmUser, 0, static_cast<std::int64_t>(c.request)}, {}};
        EXPECT_SENT(kOneRequest);
    }
}

TEST_F(PlaylistNavigationTest, EveryCommandWithoutThePlayerGivesZeroAndSendsNothing) {
    for (auto command : {GetListLength, GetListPosition, SetListPosition, GetListTitle, GetListFile, GetFile}) {
        for (const char* argument : {"", "1", "abc"}) {
            Player().Reset();
            Player().mainWindow = false;
            // With five entries and a playing state scripted, neither an empty playlist nor a
            // stopped player can explain the "0"; it has to come from the missing main window.
            Player().Reply(PlayerRequest::ListLength, {5});
            Player().Reply(PlayerRequest::PlaybackStatus, {1});
            EXPECT_EQ(Call(command, argument), "0");
            EXPECT_NOTHING_SENT();
            EXPECT_EQ(std::count(Player().calls.begin(), Player().calls.end(), "GetWindowThreadProcessId"), 0);
        }
    }
}

// The three commands that take a 1-based entry number ask for the length on
// every call and test the number itself against it.
TEST_F(PlaylistNavigationTest, EntryNumbersOutsideThePlaylistAreRefusedAfterTheLengthRequest) {
    // Free to mark a refusal, because an accepted index is the entry number less 1 and so at least
    // 0.
    constexpr std::int32_t kRefused = -1;
    const struct {
        const char* argument;
        std::int32_t length;
        // The 0-based index expected in the second message: "3rd" is read as 3 and gives 2, while
        // a text that does not begin with a number is refused just as "0" is.
        std::int32_t index;
    } kCases[] = {
        {"1", 5, 0},
        {"5", 5, 4},  // the last entry
        {"6", 5, kRefused},
        {"0", 5, kRefused},
        {"-1", 5, kRefused},
        {"-2147483648", 5, kRefused},
        {"2147483647", 5, kRefused},
        {"", 5, kRefused},
        {"abc", 5, kRefused},
        {"3rd", 5, 2},
        {"  3", 5, 2},
        {"1", 0, kRefused},  // an empty playlist
        {"0", 0, kRefused},
        {"1", -1, kRefused},  // compared signed: a negative length holds nothing
    };
    const struct {
        const char* name;
        void (*command)(char*);
    } kCommands[] = {
        {"SetListPosition", SetListPosition}, {"GetListTitle", GetListTitle}, {"SetListRemove", SetListRemove}};
    for (const auto& command : kCommands) {
        for (const auto& c : kCases) {
            Player().Reset();
            Player().Reply(PlayerRequest::ListLength, {c.length});
            Player().Reply(PlayerRequest::EntryTitleAddress, {kTextAddress});
            // The title with its NUL takes 6 bytes and the filler 250, together the 256 that are
            // read. Filler would appear in the result if the text were not ended at its NUL.
            Player().PutText(kTextAddress, std::string("Title\0", 6) + std::string(250, '\xEE'));
            const std::string result = Call(command.command, c.argument);
            const std::string trace =
                std::string(command.name) + " \"" + c.argument + "\" of " + std::to_string(c.length);
            if (c.index == kRefused) {
                EXPECT_EQ(result, "0") << trace;
                // Expected even for "0" and "abc", since the number is tested only once the length
                // is known. A refused number sends nothing further.
                static const Sent kLengthOnly[] = {{kMain, kWmUser, 0, 124}, {}};
                EXPECT_SENT(kLengthOnly) << trace;
                continue;
            }
            const Sent kSelect[] = {{kMain, kWmUser, 0, 124}, {kMain, kWmUser, c.index, 121}, {}};
            const Sent kTitle[] = {{kMain, kWmUser, 0, 124}, {kMain, kWmUser, c.index, 212}, {}};
            // The other two requests carry the index in wParam and go to the main window; the
            // delete goes to the editor with 104 in wParam and the index in lParam.
            const Sent kDelete[] = {{kMain, kWmUser, 0, 124}, {kPlaylist, kWmUser, 104, c.index}, {}};
            const Sent* expected = command.command == SetListPosition ? kSelect
                                   : command.command == GetListTitle  ? kTitle
                                                                      : kDelete;
            // SetListRemove leaves the buffer alone when it succeeds, so its expected text is the
            // argument itself, blanks of "  3" included.
            const std::string success = command.command == SetListPosition ? "1"
                                        : command.command == GetListTitle  ? "Title"
                                                                           : c.argument;
            EXPECT_EQ(result, success) << trace;
            EXPECT_SENT(expected) << trace;
        }
    }
}

// Both entry texts come out of the player's process, read whole and once.
TEST_F(PlaylistNavigationTest, EntryTextsAreWhatWasReadFromThePlayer) {
    const std::string k255(255, 'x');
    const struct {
        const char* name;
        std::string bytes;  // at the address the player names
        bool opens;
        std::string result;
    } kCases[] = {
        {"abc then junk", std::string("abc\0", 4) + std::string(252, '\xEE'), true, "abc"},
        {"empty", std::string(256, '\0'), true, ""},
        {"255 characters", k255 + std::string(1, '\0'), true, k255},
        {"no NUL", std::string(256, 'y'), true, std::string(255, 'y')},
        {"partial read", "abcdef", true, ""},
        {"open refused", std::string(256, 'z'), false, ""},
    };
    const struct {
        const char* name;
        void (*command)(char*);
    } kCommands[] = {{"GetListTitle", GetListTitle}, {"GetListFile", GetListFile}, {"GetFile", GetFile}};
    for (const auto& command : kCommands) {
        for (const auto& c : kCases) {
            Player().Reset();
            // Gets all three commands as far as the read: a length of 3 puts "2" in range for the
            // two that take a number, and status 1 keeps GetFile, which ignores the argument, from
            // ending early.
            Player().Reply(PlayerRequest::ListLength, {3});
            Player().Reply(PlayerRequest::PlaybackStatus, {1});
            Player().Reply(PlayerRequest::EntryTitleAddress, {kTextAddress});
            Player().Reply(PlayerRequest::EntryFileAddress, {kTextAddress});
            Player().PutText(kTextAddress, c.bytes);
            Player().processOpens = c.opens;
            EXPECT_EQ(Call(command.command, "2"), c.result) << command.name << ": " << c.name;
            const auto& calls = Player().calls;
            EXPECT_EQ(std::count(calls.begin(), calls.end(), "OpenProcess 2035711 4242"), 1) << c.name;
            // 20480 is kTextAddress in decimal and 256 the number of bytes asked for. A refused
            // open must not be followed by a read.
            EXPECT_EQ(std::count(calls.begin(), calls.end(), "ReadProcessMemory 20480 256"), c.opens ? 1 : 0) << c.name;
            // Has to hold after a partial read as well, where the text is given up but the process
            // was opened.
            EXPECT_EQ(Player().openProcesses, 0) << c.name;
        }
    }
}

// Any entry's file, by GetListTitle's steps with the file's request, whatever
// the state: nothing asks for it or moves the list.
TEST_F(PlaylistNavigationTest, GetListFileReadsTheNumberedEntrysFileInEveryState) {
    static const char kFile[] = "C:\\Music\\b.mp3";
    const struct {
        const char* argument;
        std::int32_t length;
        std::int32_t index;  // -1: refused after the length request
    } kCases[] = {{"1", 3, 0}, {"3", 3, 2}, {" 2x", 3, 1}, {"4", 3, -1}, {"0", 3, -1}, {"", 3, -1}, {"1", 0, -1}};
    for (const auto& c : kCases) {
        // Status 0 is the one for which GetFile gives "0". Here it must change nothing, and the
        // expected messages hold no status request.
        for (const std::int32_t status : {0, 1, 3}) {
            Player().Reset();
            Player().Reply(PlayerRequest::PlaybackStatus, {status});
            Player().Reply(PlayerRequest::ListLength, {c.length});
            Player().Reply(PlayerRequest::EntryFileAddress, {kTextAddress});
            // The file name has 14 characters and sizeof counts its NUL as well, so 256 - 15 + 1 =
            // 242 zeros fill up the 256 bytes. With fewer the read would be partial and the result
            // empty.
            Player().PutText(kTextAddress, std::string(kFile) + std::string(256 - sizeof kFile + 1, '\0'));
            const std::string trace = std::string("\"") + c.argument + "\" of " + std::to_string(c.length);
            EXPECT_EQ(Call(GetListFile, c.argument), c.index < 0 ? "0" : kFile) << trace;
            const Sent kFileOf[] = {{kMain, kWmUser, 0, 124}, {kMain, kWmUser, c.index, 211}, {}};
            static const Sent kLengthOnly[] = {{kMain, kWmUser, 0, 124}, {}};
            EXPECT_SENT(c.index < 0 ? kLengthOnly : kFileOf) << trace;
            EXPECT_EQ(std::count(Player().calls.begin(), Player().calls.end(), "OpenProcess 2035711 4242"),
                      c.index < 0 ? 0 : 1)
                << trace;
        }
    }
}

// The status is asked for first, and 0 ends the command there. Otherwise the position is requested
// and its reply goes into the file request unchanged: 2 is sent as 2, without the 1 that
// GetListPosition adds for the host.
TEST_F(PlaylistNavigationTest, GetFileReadsTheCurrentEntryUnlessStopped) {
    static const char kFile[] = "C:\\Music\\a.mp3";
    const struct {
        std::int32_t status;
        std::int32_t position;
        const char* result;
        // Room for the longest sequence, three messages, and the empty element that ends it.
        Sent expected[4];
    } kCases[] = {
        {0, 2, "0", {{kMain, kWmUser, 0, 104}, {}}},
        {1, 2, kFile, {{kMain, kWmUser, 0, 104}, {kMain, kWmUser, 0, 125}, {kMain, kWmUser, 2, 211}, {}}},
        {3, 0, kFile, {{kMain, kWmUser, 0, 104}, {kMain, kWmUser, 0, 125}, {kMain, kWmUser, 0, 211}, {}}},
        // Any other state goes on, and the player's index is passed back untested.
        {2, -1, kFile, {{kMain, kWmUser, 0, 104}, {kMain, kWmUser, 0, 125}, {kMain, kWmUser, -1, 211}, {}}},
        {-4, 9, kFile, {{kMain, kWmUser, 0, 104}, {kMain, kWmUser, 0, 125}, {kMain, kWmUser, 9, 211}, {}}},
    };
    for (const auto& c : kCases) {
        // The argument must not matter: "3" may not select an entry, nor may an empty text cause a
        // refusal.
        for (const char* argument : {"", "3", "stop"}) {
            Player().Reset();
            Player().Reply(PlayerRequest::PlaybackStatus, {c.status});
            Player().Reply(PlayerRequest::ListPosition, {c.position});
            Player().Reply(PlayerRequest::EntryFileAddress, {kTextAddress});
            Player().PutText(kTextAddress, std::string(kFile) + std::string(242, '\0'));
            EXPECT_EQ(Call(GetFile, argument), c.result) << c.status << " \"" << argument << '"';
            EXPECT_SENT(c.expected);
        }
    }
}

TEST_F(PlaylistNavigationTest, GetListTitleReadsFromTheProcessOfTheMainWindow) {
    Player().Reply(PlayerRequest::ListLength, {3});
    Player().Reply(PlayerRequest::EntryTitleAddress, {kTextAddress});
    // An empty title is enough, because this test compares the calls and not the text.
    Player().PutText(kTextAddress, std::string(256, '\0'));
    Call(GetListTitle, "1");
    // The window is looked up once, and that window takes both requests and leads to the process
    // whose memory is read. The process is opened only after the address is known and closed right
    // after the single read.
    const std::vector<std::string> kCalls = {
        "FindWindowA Winamp v1.x",  "SendMessageA 1024",           "SendMessageA 1024", "GetWindowThreadProcessId",
        "OpenProcess 2035711 4242", "ReadProcessMemory 20480 256", "CloseHandle"};
    EXPECT_EQ(Player().calls, kCalls);
}

}  // namespace
}  // namespace kelotra
