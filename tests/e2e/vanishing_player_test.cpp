// A player that changes, closes, dies or hangs while a command is talking to
// it: the call still returns, with a defined text, and the host lives on.
#include <string>
#include <vector>

#include "tests/e2e/fixture.h"

namespace e2e {
namespace {

// Once the message `match` (a request number, or "#N") has been handled,
// and before the library has its reply, the stand-in runs `command`.
struct MidCall {
    const char* match;
    std::vector<std::string> command;
};

class PlayingPlayerTest : public E2eTest {
protected:
    void SetUp() override {
        E2eTest::SetUp();
        PlaySecondOfThreeSongs();
    }
    static void Script(const std::vector<MidCall>& midCall) {
        for (const MidCall& m : midCall) player().After(m.match, m.command);
    }
};

class VanishingPlayerTest : public PlayingPlayerTest {};
class HungPlayerTest : public PlayingPlayerTest {};

const Logged kListLength[] = {{kMain, WM_USER, 0, 124}, {}};
const Logged kListLengthTitle2[] = {{kMain, WM_USER, 0, 124}, {kMain, WM_USER, 1, 212}, {}};
const Logged kFileUpToPosition[] = {{kMain, WM_USER, 0, 104}, {kMain, WM_USER, 0, 125}, {}};
const Logged kFileUpToAddress[] = {{kMain, WM_USER, 0, 104}, {kMain, WM_USER, 0, 125}, {kMain, WM_USER, 1, 211}, {}};
const Logged kOneStatus[] = {{kMain, WM_USER, 0, 104}, {}};
const Logged kTwoStatuses[] = {{kMain, WM_USER, 0, 104}, {kMain, WM_USER, 0, 104}, {}};
const Logged kThreeStatuses[] = {{kMain, WM_USER, 0, 104}, {kMain, WM_USER, 0, 104}, {kMain, WM_USER, 0, 104}, {}};
const Logged kLengthOnly[] = {{kMain, WM_USER, 1, 105}, {}};
const Logged kPositionAndStatus[] = {{kMain, WM_USER, 0, 105}, {kMain, WM_USER, 0, 104}, {}};
const Logged kSampleRateOnly[] = {{kMain, WM_USER, 0, 126}, {}};
const Logged kLengthThenInsertAt3[] = {
    {kMain, WM_USER, 0, 124}, {kPlaylist, WM_COPYDATA, 0, kAnyLParam, 106, 264, 3, "C:\\new.mp3"}, {}};

// A window that is gone answers every message with 0 and owns no process:
// a request to it reads as 0, a text read from it (a caption, an entry's
// text) as the empty text. Where the player only changes, the library uses
// each reply as it came.
TEST_F(VanishingPlayerTest, EveryCommandGivesADefinedTextWhenThePlayerChangesOrGoesMidCall) {
    const struct {
        const char* command;
        const char* argument;
        std::vector<MidCall> midCall;
        const char* result;
        const Logged* log;
        std::int32_t entriesAfter;
    } kCases[] = {
        // The title's address is asked of a window that is gone: address 0,
        // read from no process.
        {"GetListTitle", "2", {{"124", {"windows", "none"}}}, "", kListLength, 3},
        // The entry is gone, the player answers address 0, which its process
        // cannot read.
        {"GetListTitle", "2", {{"124", {"clear"}}}, "", kListLengthTitle2, 0},
        {"GetFile", "", {{"125", {"windows", "none"}}}, "", kFileUpToPosition, 3},
        // A good address, but the window that names the process is gone.
        {"GetFile", "", {{"211", {"windows", "none"}}}, "", kFileUpToAddress, 3},
        // Gone after the Playing status: the second caption read finds no
        // window and leaves its buffer empty.
        {"GetTitle", "", {{"#2", {"windows", "none"}}}, "", kTwoStatuses, 3},
        // Gone after the first status: the next two read 0, neither Playing
        // nor Paused, so the state is unknown rather than "not running".
        {"GetTitle", "fi", {{"#1", {"windows", "none"}}}, "Todella Todella Outo Virhe :)", kOneStatus, 3},
        // Playing, then paused, then playing again: no test sees its state.
        {"GetTitle",
         "",
         {{"#1", {"status", "paused"}}, {"#2", {"status", "playing"}}},
         "Very Very Unknown Error :)",
         kThreeStatuses,
         3},
        // The title is cut from the second caption read, not the first.
        {"GetTitle",
         "",
         {{"#2", {"caption", "7. Other Artist - Other Song - Winamp"}}},
         "Other Artist - Other Song",
         kTwoStatuses,
         3},
        // A hidden window is still found, asked and read.
        {"GetTitle", "num", {{"#2", {"hide", "main"}}}, "Artist B - Song B", kTwoStatuses, 3},
        // The position request goes to no window: 0, and so does the status,
        // which reads as stopped.
        {"GetTime", "", {{"#1", {"windows", "none"}}}, "0", kLengthOnly, 3},
        {"GetPosition", "", {{"105", {"status", "stopped"}}}, "0", kPositionAndStatus, 3},
        {"GetKhz", "", {{"126", {"windows", "none"}}}, "0", kSampleRateOnly, 3},
        // The select reaches no window; "1" says only that it was sent.
        {"SetListPosition", "3", {{"124", {"windows", "none"}}}, "1", kListLength, 3},
        // The main window goes after the length: no clear, and the insert
        // still reaches the editor at the old end of the list.
        {"SetListFile", "C:\\new.mp3", {{"124", {"windows", "playlist"}}}, "1", kLengthThenInsertAt3, 4},
        // The editor goes too: the insert reaches no window and answers 0.
        {"SetListFile", "C:\\new.mp3", {{"124", {"windows", "none"}}}, "0", kListLength, 3},
        {"SetListAdd", "C:\\new.mp3", {{"124", {"windows", "main"}}}, "0", kListLength, 3},
        // The delete reaches no window; success writes nothing, as always.
        {"SetListRemove", "2", {{"124", {"windows", "main"}}}, "2", kListLength, 3},
    };
    for (const auto& c : kCases) {
        const std::string label = std::string(c.command) + " \"" + c.argument + "\" after " + c.midCall[0].match;
        player().Reset();
        PlaySecondOfThreeSongs();
        Script(c.midCall);
        EXPECT_EQ(Call(c.command, c.argument), c.result) << label;
        EXPECT_LOGGED(c.log) << label;
        EXPECT_EQ(player().State().count, c.entriesAfter) << label;
    }
}

// The player's process ends in the middle of a request, which then has no
// answer: the library reads 0 for it, and everything after it reaches no
// window. The next case starts a new stand-in.
TEST_F(VanishingPlayerTest, APlayerProcessThatDiesMidCallLeavesADefinedText) {
    const struct {
        const char* command;
        const char* argument;
        const char* match;
        const char* result;
    } kCases[] = {
        // No length: position 0, and the insert goes to a dead editor.
        {"SetListAdd", "C:\\new.mp3", "124", "0"},
        // No length: entry 2 is out of range.
        {"GetListTitle", "2", "124", "0"},
        // No address, and no process owns the window any more.
        {"GetFile", "", "211", ""},
        // No answer to the first status: stopped.
        {"GetTitle", "", "#1", "Stopped"},
    };
    for (const auto& c : kCases) {
        const std::string label = std::string(c.command) + " \"" + c.argument + "\" dying after " + c.match;
        player().Reset();
        PlaySecondOfThreeSongs();
        player().After(c.match, {"exit"});
        EXPECT_EQ(Call(c.command, c.argument), c.result) << label;
        ASSERT_TRUE(player().WaitForExit(10000)) << label;
    }
    player().Reset();
    ASSERT_TRUE(player().Running());
    EXPECT_EQ(player().State().windows, "main,playlist");
    EXPECT_EQ(Call("GetListLength"), "0");
}

// Messages go without a time-out, by design: a call to a player that stops
// answering waits for it, then gives the right result.
TEST_F(HungPlayerTest, ACallWaitsOutAHungPlayerAndGivesTheRightResult) {
    player().Do({"hang", "1000"});
    EXPECT_EQ(Call("GetTitle", ""), "Artist B - Song B");
    EXPECT_LOGGED(kTwoStatuses);

    player().ClearLog();
    player().After("124", {"hang", "1000"});
    EXPECT_EQ(Call("GetListTitle", "2"), "Artist B - Song B");
    EXPECT_LOGGED(kListLengthTitle2);
}

}  // namespace
}  // namespace e2e
