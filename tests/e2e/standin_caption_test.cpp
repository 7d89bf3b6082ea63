// The stand-in's caption, as the player writes it: at start-up, play, pause
// and stop, and at title updates; never at a clear, a select, an insert or a
// delete. Read as another process reads it (GetWindowText), and as the
// player's own WM_GETTEXT answers it.
#include "tests/e2e/direct.h"
#include "tests/e2e/fixture.h"

namespace e2e {
namespace {

using direct::Caption;
using direct::Editor;
using direct::Press;
using direct::Request;

constexpr WPARAM kPlay = 40045, kPause = 40046, kStop = 40047, kNext = 40048;
constexpr char kStartUp[] = "Winamp 5.9.2 Build 10042";

class StandinCaptionTest : public E2eTest {
protected:
    static void AddTwoSongs() {
        player().Add("C:\\music\\one.mp3", "Artist - One", 200);
        player().Add("C:\\music\\two.mp3", "Artist - Two", 100);
    }
    // What the player's own window procedure answers to WM_GETTEXT.
    static std::string ExplicitText() {
        char text[2048] = {};
        SendMessageA(direct::Main(), WM_GETTEXT, sizeof text, reinterpret_cast<LPARAM>(text));
        return text;
    }
};

TEST_F(StandinCaptionTest, IsWrittenAtPlayPauseAndStopAndGoesStaleAfterEditing) {
    EXPECT_EQ(Caption(), kStartUp);
    AddTwoSongs();
    EXPECT_EQ(Caption(), kStartUp) << "a restored list leaves the start-up caption";
    Press(kPlay);
    EXPECT_EQ(Caption(), "1. Artist - One - Winamp");
    Press(kPause);
    EXPECT_EQ(Caption(), "1. Artist - One - Winamp [Paused]");
    Request(121, 1);
    SendMessageA(Editor(), WM_USER, 104, 0);
    player().Add("C:\\music\\three.mp3", "Three", 10);
    EXPECT_EQ(Caption(), "1. Artist - One - Winamp [Paused]") << "select, delete and insert rewrite nothing";
    Press(kPlay);
    EXPECT_EQ(Caption(), "1. Artist - Two - Winamp") << "N and the title as they stand now";
    Request(101);
    EXPECT_EQ(Caption(), "1. Artist - Two - Winamp") << "a clear rewrites nothing";
    Press(kStop);
    EXPECT_EQ(Caption(), kStartUp) << "stopped with an empty list";
}

// The emulation numbers from 0 and shows no state marker, whatever happened.
TEST_F(StandinCaptionTest, TheEmulationsCaptionFollowsItsCurrentEntry) {
    player().SetProfile("emulation");
    EXPECT_EQ(Caption(), "Winamp 2.80");
    AddTwoSongs();
    for (const char* status : {"stopped", "playing", "paused"}) {
        player().SetStatus(status);
        EXPECT_EQ(Caption(), "0. Artist - One - Winamp") << status;
    }
    player().Reset();
    player().SetProfile("winamp2");
    EXPECT_EQ(Caption(), "Winamp 2.81");
}

// About a second after a change in the song display, a title update writes
// the caption without the state marker: the number of the list position,
// the title of the song the player holds, which also goes into the entry at
// the list position with its length.
TEST_F(StandinCaptionTest, ATitleUpdateAfterAVolumeOrSwitchChangeDropsTheMarker) {
    const struct { std::int32_t request, argument; } kChanges[] = {{122, 100}, {252, 1}, {253, 1}};
    for (const auto& c : kChanges) {
        player().Reset();
        AddTwoSongs();
        player().SetStatus("paused");
        Request(121, 1);
        Request(c.request, c.argument);
        player().Do({"advance", "999"});
        EXPECT_EQ(Caption(), "1. Artist - One - Winamp [Paused]") << c.request;
        player().Do({"advance", "1"});
        EXPECT_EQ(Caption(), "2. Artist - One - Winamp") << c.request;
        EXPECT_EQ(player().State().status, "paused") << c.request;
        const std::vector<Entry> entries = player().Entries();
        EXPECT_EQ(entries[1].title, "Artist - One") << c.request;
        EXPECT_EQ(entries[1].length, 200) << c.request;
        EXPECT_EQ(entries[1].file, "C:\\music\\two.mp3") << c.request;
    }
    player().Reset();
    AddTwoSongs();
    player().SetStatus("playing");
    player().SetStatus("stopped");
    Request(252, 0);  // already off: no change, no update
    player().Do({"advance", "2000"});
    EXPECT_EQ(Caption(), "1. Artist - One - Winamp [Stopped]");
}

// With the list cleared a title update still names the song the player
// holds, numbered from the list position; holding none, it writes nothing.
TEST_F(StandinCaptionTest, ATitleUpdateOnAnEmptyListNamesTheHeldSong) {
    Request(122, 100);
    player().Do({"advance", "1000"});
    EXPECT_EQ(Caption(), kStartUp) << "nothing held since start-up";
    AddTwoSongs();
    Request(121, 1);
    Press(kPlay);
    Request(101);
    Request(122, 100);
    player().Do({"advance", "1000"});
    EXPECT_EQ(Caption(), "1. Artist - Two - Winamp");
    EXPECT_EQ(player().State().count, 0);
}

// Play, pause, unpause and stop write the number and title last copied from
// the list position: at play, next, previous, inserts and deletes, but not
// at a select or a clear, so they go on naming the song that plays.
TEST_F(StandinCaptionTest, PauseAndStopNameWhatWasLastCopiedNotTheSelectedEntry) {
    AddTwoSongs();
    Press(kPlay);
    Request(121, 1);
    Press(kPause);
    EXPECT_EQ(Caption(), "1. Artist - One - Winamp [Paused]");
    Press(kPause);
    EXPECT_EQ(Caption(), "1. Artist - One - Winamp");
    Request(101);
    Press(kPause);
    EXPECT_EQ(Caption(), "1. Artist - One - Winamp [Paused]") << "after a clear";
    player().Reset();
    AddTwoSongs();
    Press(kPlay);
    Request(121, 1);
    Press(kStop);
    EXPECT_EQ(Caption(), "1. Artist - One - Winamp [Stopped]");
    Press(kPlay);
    EXPECT_EQ(Caption(), "2. Artist - Two - Winamp") << "play copies the entry it plays";
    Request(121, 0);
    player().Add("C:\\music\\three.mp3", "Three", 10);
    Press(kPause);
    EXPECT_EQ(Caption(), "1. Artist - One - Winamp [Paused]") << "an insert copies the list position";
}

TEST_F(StandinCaptionTest, NumberingOffLeavesTheNumberOutAndTheCaptionHoldsAtMost387Characters) {
    player().SetNumbering(false);
    AddTwoSongs();
    Press(kPlay);
    EXPECT_EQ(Caption(), "Artist - One - Winamp");
    EXPECT_FALSE(player().State().numbering);
    player().SetNumbering(true);
    player().Add("C:\\long.mp3", std::string(390, 'y'), 10);
    Request(121, 2);
    Press(kPlay);
    EXPECT_EQ(Caption(), "3. " + std::string(384, 'y')) << "the marker lost";
}

// Stopped, next moves the list position and writes the caption anew.
TEST_F(StandinCaptionTest, NextWhileStoppedUpdatesTheCaption) {
    AddTwoSongs();
    player().SetStatus("playing");
    player().SetStatus("stopped");
    Press(kNext);
    EXPECT_EQ(Caption(), "2. Artist - Two - Winamp [Stopped]");
    EXPECT_EQ(player().State().status, "stopped");
}

// Scrolling shows the tail, " *** " and the whole caption again; the
// player's own WM_GETTEXT answers the caption unscrolled, while
// WM_GETTEXTLENGTH, which it leaves to the default, the shown text's length.
// (Sent in the other character set, the system would work the length out
// from WM_GETTEXT, so the case asks in the window's own.)
TEST_F(StandinCaptionTest, ScrollingShowsTheTailThenTheWholeCaptionWhileWmGetTextAnswersItWhole) {
    const auto explicitLength = [] { return SendMessageW(direct::Main(), WM_GETTEXTLENGTH, 0, 0); };
    AddTwoSongs();
    player().SetStatus("paused");
    player().Do({"scroll", "4"});
    const std::string shown = "rtist - One - Winamp [Paused] *** 1. Artist - One - Winamp [Paused]";
    EXPECT_EQ(Caption(), shown);
    EXPECT_EQ(ExplicitText(), "1. Artist - One - Winamp [Paused]");
    EXPECT_EQ(explicitLength(), static_cast<LRESULT>(shown.size()));
    EXPECT_EQ(GetWindowTextLengthW(direct::Main()), static_cast<int>(shown.size())) << "from the system's copy";
    player().SetCaption("fixed - Winamp");
    EXPECT_EQ(Caption(), "d - Winamp *** fixed - Winamp");
    EXPECT_EQ(ExplicitText(), "fixed - Winamp");
    EXPECT_EQ(explicitLength(), 29);
    player().Do({"scroll", "off"});
    EXPECT_EQ(Caption(), "fixed - Winamp");
    EXPECT_EQ(explicitLength(), 14);
}

}  // namespace
}  // namespace e2e
