// Two players on one desktop: every editor keeps the class "Winamp PE", so
// the first one in the z-order may be the other player's. An editing call
// sends everything to the player whose main window it found: its editor is
// the one of that window's process, else the one that main window names.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "frame/commands.h"
#include "tests/fake/call_command.h"
#include "tests/fake/expect_sent.h"

namespace kelotra {
namespace {

using fake::kMain;
using fake::kOtherMain;
using fake::kOtherPlaylist;
using fake::kPlaylist;
using fake::Message;
using fake::Player;
using fake::Target;

struct Command {
    const char* name;
    void (*command)(char*);
    const char* argument;
    const char* result;
};

const Command kEditingCommands[] = {
    {"SetListAdd", SetListAdd, "C:\\a.mp3", "1"},         {"SetListFile", SetListFile, "C:\\a.mp3", "1"},
    {"SetListAddUtf8", SetListAddUtf8, "C:\\a.mp3", "1"}, {"SetListFileUtf8", SetListFileUtf8, "C:\\a.mp3", "1"},
    {"SetListRemove", SetListRemove, "2", "2"},
};

// The answers of either player; the 260 request names the first player's
// editor, which only its own main window is asked for.
void Script() {
    Player().Reply(PlayerRequest::ListLength, {5});
    Player().Reply(PlayerRequest::Version, {0x5091});
    Player().Reply(PlayerRequest::WindowHandle, {fake::HandleValue(kPlaylist)});
    Player().ReplyToInsert({1});
}

struct Desktop {
    const char* name;
    bool firstEditorEmbedded;  // the first player's editor under a modern skin
    bool otherMainFirst;
    bool otherEditorFirst;
    Target main;  // the windows that must get every message
    Target editor;
};

const Desktop kDesktops[] = {
    {"the other player's editor is the first in the z-order", false, false, true, kMain, kPlaylist},
    {"the found player's editor is the first", false, false, false, kMain, kPlaylist},
    {"the found player's editor is embedded, the other's top-level", true, false, true, kMain, kPlaylist},
    {"the other player's main window is found", false, true, false, kOtherMain, kOtherPlaylist},
};

// What the player gets when it runs alone, moved to the windows `desktop`
// says.
std::vector<Message> AloneMovedTo(const Command& c, const Desktop& desktop) {
    Player().Reset();
    Script();
    Player().playlistEmbedded = desktop.firstEditorEmbedded;
    EXPECT_EQ(fake::CallCommand(c.command, c.argument), c.result) << c.name;
    std::vector<Message> messages = Player().sent;
    for (Message& m : messages) m.window = m.window == kMain ? desktop.main : desktop.editor;
    return messages;
}

TEST(TwoPlayers, EveryMessageOfAnEditingCallReachesThePlayerWhoseMainWindowItFound) {
    for (const Desktop& desktop : kDesktops) {
        for (const Command& c : kEditingCommands) {
            const std::vector<Message> expected = AloneMovedTo(c, desktop);
            Player().Reset();
            Script();
            Player().playlistEmbedded = desktop.firstEditorEmbedded;
            Player().otherMainWindow = true;
            Player().otherPlaylistWindow = true;
            Player().otherMainFirst = desktop.otherMainFirst;
            Player().otherPlaylistFirst = desktop.otherEditorFirst;
            EXPECT_EQ(fake::CallCommand(c.command, c.argument), c.result) << c.name << ": " << desktop.name;
            const std::vector<Message>& sent = Player().sent;
            ASSERT_EQ(sent.size(), expected.size()) << c.name << ": " << desktop.name;
            for (std::size_t i = 0; i < sent.size(); ++i) {
                EXPECT_EQ(sent[i].window, expected[i].window) << c.name << ": " << desktop.name << ", message " << i;
                EXPECT_EQ(sent[i].message, expected[i].message) << c.name << ": " << desktop.name;
                EXPECT_EQ(sent[i].wParam, expected[i].wParam) << c.name << ": " << desktop.name;
                EXPECT_EQ(sent[i].lParam, expected[i].lParam) << c.name << ": " << desktop.name;
            }
        }
    }
}

// A found player without any editor of its own: the other player's editor is
// never taken for it.
TEST(TwoPlayers, TheOtherPlayersEditorIsNeverUsedForTheFoundOne) {
    const struct {
        void (*command)(char*);
        const char* result;
    } kCases[] = {{SetListAdd, "900"}, {SetListFile, "900"}, {SetListAddUtf8, "900"}, {SetListRemove, "0"}};
    for (const auto& c : kCases) {
        Player().Reset();
        Script();
        Player().playlistEmbedded = true;
        Player().Reply(PlayerRequest::WindowHandle, {0});
        Player().otherPlaylistWindow = true;
        EXPECT_EQ(fake::CallCommand(c.command, "2"), c.result);
        static const fake::Sent kAskForTheEditor[] = {{kMain, kWmUser, 1, 260}, {}};
        EXPECT_SENT(kAskForTheEditor);
    }
}

// Without any main window the first editor, whoever's, takes the insert as
// an editor alone always has: at the start of an empty list.
TEST(TwoPlayers, WithoutAMainWindowTheFirstEditorTakesTheInsertAtZero) {
    Player().Reset();
    Script();
    Player().mainWindow = false;
    Player().otherPlaylistWindow = true;
    EXPECT_EQ(fake::CallCommand(SetListAdd, "a.mp3"), "1");
    static const fake::Sent kInsertAtZero[] = {{kOtherPlaylist, kWmCopyData, 0, fake::kAnyLParam, 106, 264, 0, "a.mp3"},
                                               {}};
    EXPECT_SENT(kInsertAtZero);
}

}  // namespace
}  // namespace kelotra
