// A player the library may not send to (one run as administrator, below a
// host that is not): Windows answers every message with 0 and leaves
// ERROR_ACCESS_DENIED. Each command stops at the refused message, sends
// nothing more and gives the result it gives when no player runs; a 0 that
// the player did answer stays an answer, whatever error the host left.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "frame/commands.h"
#include "player/link.h"
#include "tests/fake/call_command.h"
#include "tests/fake/expect_sent.h"

namespace kelotra {
namespace {

using fake::Message;
using fake::Player;

constexpr std::uint32_t kTextAddress = 0x5000;

struct Case {
    const char* name;
    void (*command)(char*);
    const char* argument;
    bool embeddedEditor = false;  // found only by asking the main window (260)
};

// Every command that sends, each family and each of its ways through.
const Case kCases[] = {
    {"Control play", Control, "play"},
    {"Control shuffle", Control, "shuffle"},
    {"GetMode", GetMode, "repeat"},
    {"CloseWinamp", CloseWinamp, ""},
    {"RestartWinamp", RestartWinamp, ""},
    {"GetTitle", GetTitle, ""},
    {"GetTitle fi", GetTitle, "fi"},
    {"GetTitle num", GetTitle, "num"},
    {"GetTitle check", GetTitle, "check"},
    {"GetTitleUtf8 fi", GetTitleUtf8, "fi"},
    {"GetTime", GetTime, ""},
    {"GetPosition", GetPosition, ""},
    {"SetPosition", SetPosition, "10"},
    {"GetKhz", GetKhz, ""},
    {"GetBitrate", GetBitrate, ""},
    {"GetChannels", GetChannels, ""},
    {"GetVolume", GetVolume, ""},
    {"SetVolume", SetVolume, "50"},
    {"GetWinampVersion", GetWinampVersion, "dec"},
    {"GetRating", GetRating, ""},
    {"SetRating", SetRating, "3"},
    {"GetTag", GetTag, "album"},
    {"GetTagUtf8 entry", GetTagUtf8, "album 2"},
    {"GetListLength", GetListLength, ""},
    {"GetListPosition", GetListPosition, ""},
    {"SetListPosition", SetListPosition, "2"},
    {"GetListTitle", GetListTitle, "2"},
    {"GetListTitleUtf8", GetListTitleUtf8, "2"},
    {"GetFile", GetFile, ""},
    {"GetFileUtf8", GetFileUtf8, ""},
    {"GetListFile", GetListFile, "2"},
    {"GetListFileUtf8", GetListFileUtf8, "2"},
    {"FindListEntry", FindListEntry, "1 song"},
    {"FindListEntryUtf8", FindListEntryUtf8, "2 SONG"},
    {"SetListAdd", SetListAdd, "C:\\a.mp3"},
    {"SetListFile", SetListFile, "C:\\a.mp3"},
    {"SetListFile embedded", SetListFile, "C:\\a.mp3", true},
    {"SetListAddUtf8", SetListAddUtf8, "C:\\a.mp3"},
    {"SetListFileUtf8", SetListFileUtf8, "C:\\a.mp3"},
    {"SetListClear", SetListClear, ""},
    {"SetListRemove", SetListRemove, "2"},
    {"SetListRemove embedded", SetListRemove, "2", true},
};

// A playing player with five entries, the second current, whose answers all
// differ from the results without a player; every text it names readable.
void Arrange(const Case& c) {
    Player().Reset();
    Player().playlistEmbedded = c.embeddedEditor;
    Player().Reply(PlayerRequest::WindowHandle, {fake::HandleValue(fake::kPlaylist)});
    Player().Reply(PlayerRequest::PlaybackStatus, {1});
    Player().Reply(PlayerRequest::OutputTime, {200000});
    Player().Reply(PlayerRequest::StreamInfo, {44});
    Player().Reply(PlayerRequest::Volume, {100});
    Player().Reply(PlayerRequest::Version, {0x5091});
    Player().Reply(PlayerRequest::QueryShuffle, {0});
    Player().Reply(PlayerRequest::QueryRepeat, {1});
    Player().Reply(PlayerRequest::QueryRating, {4});
    Player().Reply(PlayerRequest::ChangeRating, {1});
    Player().Reply(PlayerRequest::ClearList, {1});
    Player().Reply(PlayerRequest::ListLength, {5});
    Player().Reply(PlayerRequest::ListPosition, {1});
    Player().Reply(PlayerRequest::EntryTitleAddress, {kTextAddress});
    Player().Reply(PlayerRequest::EntryFileAddress, {kTextAddress});
    Player().ReplyToInsert({1});
    Player().PutText(kTextAddress, "C:\\Music\\Song.mp3" + std::string(kPlayerTextBufferSize, '\0'));
    Player().captions = {"2. Song - Winamp"};
    Player().tagAnswers = {fake::TagAnswer(u"Album")};
}

std::string Call(const Case& c) { return fake::CallCommand(c.command, c.argument); }

bool Same(const Message& a, const Message& b) {
    return a.window == b.window && a.message == b.message && a.wParam == b.wParam && a.lParam == b.lParam;
}

::testing::AssertionResult SameMessages(const std::vector<Message>& actual, const std::vector<Message>& expected,
                                        std::size_t count) {
    if (actual.size() != count) return ::testing::AssertionFailure() << actual.size() << " messages sent";
    for (std::size_t i = 0; i < count; ++i) {
        if (!Same(actual[i], expected[i])) return ::testing::AssertionFailure() << "message " << i + 1 << " differs";
    }
    return ::testing::AssertionSuccess();
}

// Refused at its first message, at each later one, and at its last.
TEST(RefusedMessages, EachCommandStopsAtTheRefusedMessageWithItsNoPlayerResult) {
    for (const Case& c : kCases) {
        Arrange(c);
        Player().mainWindow = false;
        Player().playlistWindow = false;
        const std::string noPlayer = Call(c);

        Arrange(c);
        const std::string answered = Call(c);
        const std::vector<Message> messages = Player().sent;
        ASSERT_FALSE(messages.empty()) << c.name;
        ASSERT_NE(answered, noPlayer) << c.name << ": the fixture cannot tell a refusal";

        for (std::size_t n = 1; n <= messages.size(); ++n) {
            Arrange(c);
            Player().refuseFrom = n;
            EXPECT_EQ(Call(c), noPlayer) << c.name << ", refused at message " << n;
            EXPECT_TRUE(SameMessages(Player().sent, messages, n - 1)) << c.name << ", refused at message " << n;
            ASSERT_EQ(Player().refused.size(), 1u) << c.name << ": went on after message " << n << " was refused";
            EXPECT_TRUE(Same(Player().refused.front(), messages[n - 1])) << c.name;
            EXPECT_EQ(Player().openMessageWindows, 0) << c.name;
            EXPECT_EQ(Player().openProcesses, 0) << c.name;
        }
    }
}

// The last error is cleared before each send: an error 5 the host left in
// the thread does not make the player's 0 a refusal.
TEST(RefusedMessages, AZeroAnsweredWithAStaleAccessDeniedIsAnAnswer) {
    for (const Case& c : kCases) {
        // Every request unscripted: each answer is 0.
        Player().Reset();
        Player().playlistEmbedded = c.embeddedEditor;
        const std::string result = Call(c);
        const std::vector<Message> messages = Player().sent;

        Player().Reset();
        Player().playlistEmbedded = c.embeddedEditor;
        Player().lastError = platform::kErrorAccessDenied;
        EXPECT_EQ(Call(c), result) << c.name;
        EXPECT_TRUE(SameMessages(Player().sent, messages, messages.size())) << c.name;
    }
}

// The same for an error that the call's own reads left between two sends: a
// player's process that cannot be opened leaves error 5 too.
TEST(RefusedMessages, AZeroAfterAFailedReadOfThePlayersMemoryIsAnAnswer) {
    Player().Reset();
    Player().processOpens = false;
    Player().Reply(PlayerRequest::CurrentFileWideAddress, {0x7000});
    Player().Reply(PlayerRequest::ListPosition, {0});
    EXPECT_EQ(fake::CallCommand(GetTagUtf8, "album"), "");
    static const fake::Sent kFallBackToTheFirstEntry[] = {
        {fake::kMain, kWmUser, 0, 3031}, {fake::kMain, kWmUser, 0, 125}, {fake::kMain, kWmUser, 0, 211}, {}};
    EXPECT_SENT(kFallBackToTheFirstEntry);
}

// A player whose process ends while it handles a message leaves no answer
// and, under Wine, error 5 too; its windows are gone, so that is no refusal:
// the 0 is read as the commands always read it.
TEST(RefusedMessages, APlayerThatEndsDuringTheSendIsNoRefusal) {
    const Case getTitle{"GetTitle", GetTitle, ""};
    Arrange(getTitle);
    Player().afterMessage = [](const Message&) {
        Player().mainWindow = false;
        Player().playlistWindow = false;
        Player().lastError = platform::kErrorAccessDenied;
    };
    Player().Reply(PlayerRequest::PlaybackStatus, {0});
    EXPECT_EQ(Call(getTitle), "Stopped");
    static const fake::Sent kOneStatus[] = {{fake::kMain, kWmUser, 0, 104}, {}};
    EXPECT_SENT(kOneStatus);
}

// The caption needs no message: "force" still reads it.
TEST(RefusedMessages, TheCaptionStillReads) {
    const Case force{"GetTitle force", GetTitle, "force"};
    Arrange(force);
    Player().refuseFrom = 1;
    EXPECT_EQ(Call(force), "2. Song - Winamp");
    EXPECT_TRUE(Player().refused.empty());
}

}  // namespace
}  // namespace kelotra
