// kelotra-call against a player that answers as Winamp 5.9 does: play on an
// empty playlist would wait for the player's open-file dialog, so play,
// toggle and jump refuse it before pressing anything; a select moves only
// the list position; a modern skin holds the editor inside its own frame.
#include <cstring>
#include <string>
#include <vector>

#include "tests/e2e/controller_fixture.h"
#include "tests/e2e/host.h"

namespace e2e {
namespace {

class ControllerRealPlayerTest : public ControllerTest {};

TEST_F(ControllerRealPlayerTest, PlayToggleAndJumpRefuseAnEmptyPlaylist) {
    for (const char* verb : {"play", "toggle", "jump 1"}) {
        player().ClearLog();
        const std::string name(verb, std::strcspn(verb, " "));
        ExpectRefused(verb, 1, name + ": the playlist is empty: add a file first");
        // The state, the length, and no button.
        const Logged kAskedOnly[] = {kStatusRequest, kLengthRequest, kEnd};
        EXPECT_LOGGED(kAskedOnly) << verb;
    }
    EXPECT_EQ(player().State().status, "stopped");
}

// The rule holds in every state: toggle refuses an empty playlist also while
// a song plays on after a clear; pause still pauses that song.
TEST_F(ControllerRealPlayerTest, ToggleRefusesAnEmptyPlaylistAlsoWhileASongPlaysOn) {
    PlaySecondOfThreeSongs();
    ExpectPrints("clear", "");
    ASSERT_EQ(player().State().status, "playing");  // a clear leaves the song playing
    player().ClearLog();
    ExpectRefused("toggle", 1, "toggle: the playlist is empty");
    const Logged kAskedOnly[] = {kStatusRequest, kStatusRequest, kLengthRequest, kEnd};
    EXPECT_LOGGED(kAskedOnly);
    EXPECT_EQ(player().State().status, "playing");
    ExpectPrints("pause", "");
    EXPECT_EQ(player().State().status, "paused");
    ExpectRefused("toggle", 1, "toggle: the playlist is empty");
    EXPECT_EQ(player().State().status, "paused");
}

// A select moves only the list position: the current entry is the selected
// one, the times and the caption those of the song that plays on.
TEST_F(ControllerRealPlayerTest, AfterASelectTheCurrentEntryIsTheSelectedOne) {
    PlaySecondOfThreeSongs();
    EXPECT_EQ(Call("SetListPosition", "3"), "1");
    const PlayerState state = player().State();
    ASSERT_EQ(state.index, 2);
    ASSERT_EQ(state.playing, 1);
    ExpectPrints("now --format \"{index}|{title}|{caption}|{position}/{length}\"",
                 "3|Artist C - Song C|Artist B - Song B|1:01/3:00\n");
    ExpectPrints("now", "Playing: Artist C - Song C [1:01/3:00]\n");
    ExpectPrints("list", "  1. Artist A - Song A\n  2. Artist B - Song B\n* 3. Artist C - Song C\n");
    ExpectPrints("status", "Playing\n");
    // jump selects and plays: the two agree again.
    ExpectPrints("jump 3", "");
    EXPECT_EQ(player().State().playing, 2);
    ExpectPrints("now --format \"{index}|{title}|{caption}\"", "3|Artist C - Song C|Artist C - Song C\n");
}

TEST_F(ControllerRealPlayerTest, AddAndRemoveReachAnEditorInsideAModernSkin) {
    AddThreeSongs();
    player().SetSkin("modern");
    const ScratchFiles file({"C:\\music\\d.mp3"});
    ExpectPrints("add C:\\music\\d.mp3", "");
    ExpectPrints("remove 1", "");
    std::vector<std::string> files;
    for (const Entry& entry : player().Entries()) files.push_back(entry.file);
    EXPECT_EQ(files, (std::vector<std::string>{"C:\\music\\b.mp3", "C:\\music\\c.mp3", "C:\\music\\d.mp3"}));
}

}  // namespace
}  // namespace e2e
