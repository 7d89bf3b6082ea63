// How SetListAdd, SetListFile and SetListRemove find the playlist editor: the
// top-level window of the main window's process first; only without one is
// the main window asked to name it (a modern skin keeps it as a child of its
// frame), and the answer is used only when it names a window of the editor's
// class. Two players: two_players_test.cpp.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <cstring>
#include <string>
#include <vector>

#include "frame/commands.h"
#include "tests/fake/call_command.h"
#include "tests/fake/expect_sent.h"

namespace kelotra {
namespace {

using fake::HandleValue;
using fake::kAnyLParam;
using fake::kMain;
using fake::kPlaylist;
using fake::Player;
using fake::Sent;

class PlaylistEditorLookupTest : public ::testing::Test {
protected:
    void SetUp() override {
        Player().Reset();
        Player().playlistEmbedded = true;
        Player().Reply(PlayerRequest::ListLength, {5});
        Player().ReplyToInsert({1});
    }
    std::string Call(void (*command)(char*), const std::string& argument) {
        return fake::CallCommand(command, argument, buffer_);
    }
    char buffer_[fake::kHostBufferSize];
};

const Sent kAskForTheEditor[] = {{kMain, kWmUser, 1, 260}, {}};

struct Failure {
    void (*command)(char*);
    const char* argument;
    const char* result;
};
const Failure kNoEditor[] = {
    {SetListAdd, "C:\\a.mp3", "900"}, {SetListFile, "C:\\a.mp3", "900"}, {SetListRemove, "2", "0"}};

TEST_F(PlaylistEditorLookupTest, ATopLevelEditorIsUsedWithoutAskingTheMainWindow) {
    Player().playlistEmbedded = false;
    Player().Reply(PlayerRequest::WindowHandle, {HandleValue(kPlaylist)});
    EXPECT_EQ(Call(SetListAdd, "C:\\a.mp3"), "1");
    static const Sent kAppend[] = {
        {kMain, kWmUser, 0, 124},
        {kPlaylist, kWmCopyData, 0, kAnyLParam, 106, 264, 5, "C:\\a.mp3"},
        {},
    };
    EXPECT_SENT(kAppend);
    const std::vector<std::string> kCalls = {"FindWindowA Winamp v1.x",  "FindWindowA Winamp PE",
                                             "GetWindowThreadProcessId", "GetWindowThreadProcessId",
                                             "SendMessageA 1024",        "SendMessageA 74"};
    EXPECT_EQ(Player().calls, kCalls);
}

TEST_F(PlaylistEditorLookupTest, AnEmbeddedEditorNamedByTheMainWindowTakesTheInsert) {
    Player().Reply(PlayerRequest::WindowHandle, {HandleValue(kPlaylist)});
    EXPECT_EQ(Call(SetListAdd, "C:\\a.mp3"), "1");
    static const Sent kAppend[] = {
        {kMain, kWmUser, 1, 260},
        {kMain, kWmUser, 0, 124},
        {kPlaylist, kWmCopyData, 0, kAnyLParam, 106, 264, 5, "C:\\a.mp3"},
        {},
    };
    EXPECT_SENT(kAppend);
    // The length goes to the main window that named the editor.
    const std::vector<std::string> kCalls = {
        "FindWindowA Winamp v1.x", "FindWindowA Winamp PE", "GetWindowThreadProcessId", "SendMessageA 1024",
        "GetClassNameA",           "SendMessageA 1024",     "SendMessageA 74"};
    EXPECT_EQ(Player().calls, kCalls);

    Player().sent.clear();
    Player().ReplyToInsert({-3});
    EXPECT_EQ(Call(SetListFile, "C:\\New.MP3"), "-3");
    static const Sent kReplace[] = {
        {kMain, kWmUser, 1, 260},
        {kMain, kWmUser, 0, 124},
        {kMain, kWmUser, 0, 101},
        {kPlaylist, kWmCopyData, 0, kAnyLParam, 106, 264, 5, "C:\\New.MP3"},
        {},
    };
    EXPECT_SENT(kReplace);
}

TEST_F(PlaylistEditorLookupTest, AnEmbeddedEditorTakesTheDeleteAndTheBufferStaysAsItCame) {
    Player().Reply(PlayerRequest::WindowHandle, {HandleValue(kPlaylist)});
    EXPECT_EQ(Call(SetListRemove, " 2x"), " 2x");
    static const Sent kDeleteSecond[] = {
        {kMain, kWmUser, 1, 260}, {kMain, kWmUser, 0, 124}, {kPlaylist, kWmUser, 104, 1}, {}};
    EXPECT_SENT(kDeleteSecond);
}

TEST_F(PlaylistEditorLookupTest, AReplyOfZeroIsNoEditor) {
    for (const Failure& c : kNoEditor) {
        Player().sent.clear();
        Player().Reply(PlayerRequest::WindowHandle, {0});
        EXPECT_EQ(Call(c.command, c.argument), c.result);
        EXPECT_SENT(kAskForTheEditor);
    }
    // No class is asked of a null handle.
    EXPECT_EQ(std::count(Player().calls.begin(), Player().calls.end(), "GetClassNameA"), 0);
}

// A player that does not know the request answers 1; others may name some
// other window. Only the editor's exact class name counts.
TEST_F(PlaylistEditorLookupTest, AReplyNamingAWindowOfAnotherClassIsNoEditor) {
    const struct {
        std::int32_t reply;
        const char* editorClass;
    } kReplies[] = {
        {1, "Winamp PE"},                           // no window at all
        {-1, "Winamp PE"},                          // nor here
        {HandleValue(kMain), "Winamp PE"},          // the main window itself
        {HandleValue(fake::kActive), "Winamp PE"},  // a window of the host's
        {HandleValue(kPlaylist), "Winamp PE2"},
        {HandleValue(kPlaylist), "Winamp PE "},
        {HandleValue(kPlaylist), "Winamp P"},
        {HandleValue(kPlaylist), "winamp pe"},
        {HandleValue(kPlaylist), "Winamp PE and a longer name"},
    };
    for (const auto& r : kReplies) {
        for (const Failure& c : kNoEditor) {
            Player().sent.clear();
            Player().playlistClass = r.editorClass;
            Player().Reply(PlayerRequest::WindowHandle, {r.reply});
            EXPECT_EQ(Call(c.command, c.argument), c.result) << r.reply << " " << r.editorClass;
            EXPECT_SENT(kAskForTheEditor);
        }
    }
}

TEST_F(PlaylistEditorLookupTest, WithoutAMainWindowNothingIsAsked) {
    Player().mainWindow = false;
    Player().Reply(PlayerRequest::WindowHandle, {HandleValue(kPlaylist)});
    for (const Failure& c : kNoEditor) {
        Player().sent.clear();
        EXPECT_EQ(Call(c.command, c.argument), c.result);
        EXPECT_NOTHING_SENT();
    }
}

}  // namespace
}  // namespace kelotra
