// Control, GetMode, CloseWinamp and RestartWinamp through the real DLL: the
// exact messages that reached the stand-in, and what they did to its model.
#include "tests/e2e/fixture.h"

namespace e2e {
namespace {

class TransportTest : public E2eTest {};

// With songs in the list: play on an empty one opens the player's dialog.
TEST_F(TransportTest, ControlSendsEachButtonAndLeavesTheFoldedKeyword) {
    AddThreeSongs();
    const struct {
        const char* argument;
        const char* result;
        std::int64_t button;
    } kCases[] = {
        {"play", "play", 40045},   {"PLAY", "play", 40045}, {"stop", "stop", 40047},
        {"Pause", "pause", 40046}, {"next", "next", 40048}, {"Previous", "previous", 40044},
    };
    for (const auto& c : kCases) {
        player().ClearLog();
        EXPECT_EQ(Call("Control", c.argument), c.result);
        const Logged kButton[] = {{kMain, WM_COMMAND, c.button, 0}, {}};
        EXPECT_LOGGED(kButton) << c.argument;
    }
}

// The same road through both profiles: the buttons drive the player alike,
// and only its caption tells the emulation from the real thing.
TEST_F(TransportTest, ControlDrivesThePlayerInBothProfiles) {
    const struct {
        const char* profile;
        const char* playing;
        const char* paused;
        const char* stopped;
    } kProfiles[] = {
        {"winamp", "2. Artist B - Song B - Winamp", "2. Artist B - Song B - Winamp [Paused]",
         "1. Artist A - Song A - Winamp [Stopped]"},
        {"emulation", "1. Artist B - Song B - Winamp", "1. Artist B - Song B - Winamp",
         "0. Artist A - Song A - Winamp"},
    };
    for (const auto& p : kProfiles) {
        player().Reset();
        player().SetProfile(p.profile);
        AddThreeSongs();
        EXPECT_EQ(Call("Control", "play"), "play");
        EXPECT_EQ(Call("Control", "next"), "next");
        PlayerState state = player().State();
        EXPECT_EQ(state.status, "playing") << p.profile;
        EXPECT_EQ(state.index, 1) << p.profile;
        EXPECT_EQ(state.caption, p.playing);
        EXPECT_EQ(Call("Control", "pause"), "pause");
        state = player().State();
        EXPECT_EQ(state.status, "paused") << p.profile;
        EXPECT_EQ(state.caption, p.paused);
        EXPECT_EQ(Call("Control", "previous"), "previous");
        EXPECT_EQ(Call("Control", "stop"), "stop");
        state = player().State();
        EXPECT_EQ(state.status, "stopped") << p.profile;
        EXPECT_EQ(state.index, 0) << p.profile;
        EXPECT_EQ(state.caption, p.stopped);
        const Logged kSequence[] = {
            {kMain, WM_COMMAND, 40045, 0}, {kMain, WM_COMMAND, 40048, 0}, {kMain, WM_COMMAND, 40046, 0},
            {kMain, WM_COMMAND, 40044, 0}, {kMain, WM_COMMAND, 40047, 0}, {},
        };
        EXPECT_LOGGED(kSequence) << p.profile;
    }
}

TEST_F(TransportTest, ControlRefusesAnythingButAWholeKeyword) {
    for (const char* argument : {"", " play", "play ", "prev", "plays", "p\xC4use", "shuffle\t"}) {
        player().ClearLog();
        EXPECT_EQ(Call("Control", argument), "0") << '"' << argument << '"';
        EXPECT_NOTHING_LOGGED() << '"' << argument << '"';
    }
}

TEST_F(TransportTest, ControlFlipsShuffleAndRepeatInThePlayer) {
    const struct {
        const char* argument;
        const char* result;
        std::int64_t query, change;
    } kSwitches[] = {{"shuffle", "shuffle", 250, 252}, {"REPEAT", "repeat", 251, 253}};
    for (const auto& s : kSwitches) {
        EXPECT_EQ(Call("Control", s.argument), s.result);
        EXPECT_EQ(Call("Control", s.argument), s.result);
        EXPECT_EQ(Call("Control", s.argument), s.result);
        const Logged kThreeFlips[] = {
            {kMain, WM_USER, 0, s.query},
            {kMain, WM_USER, 1, s.change},
            {kMain, WM_USER, 0, s.query},
            {kMain, WM_USER, 0, s.change},
            {kMain, WM_USER, 0, s.query},
            {kMain, WM_USER, 1, s.change},
            {},
        };
        EXPECT_LOGGED(kThreeFlips) << s.argument;
        player().ClearLog();
    }
    const PlayerState state = player().State();
    EXPECT_TRUE(state.shuffle);
    EXPECT_TRUE(state.repeat);
}

TEST_F(TransportTest, ControlLeavesASwitchInAnUnknownPosition) {
    player().SetReply("250", {2});
    EXPECT_EQ(Call("Control", "shuffle"), "0");
    const Logged kQueryOnly[] = {{kMain, WM_USER, 0, 250}, {}};
    EXPECT_LOGGED(kQueryOnly);
    EXPECT_FALSE(player().State().shuffle);
}

// The player vanishes between the query and the change: the change goes to
// a window that is gone, and nothing in the host notices.
TEST_F(TransportTest, ControlSurvivesAPlayerThatClosesMidToggle) {
    player().After("251", {"windows", "none"});
    EXPECT_EQ(Call("Control", "repeat"), "repeat");
    const Logged kQueryOnly[] = {{kMain, WM_USER, 0, 251}, {}};
    EXPECT_LOGGED(kQueryOnly);
    EXPECT_EQ(player().State().windows, "none");
}

TEST_F(TransportTest, GetModeReportsTheSwitchAsThePlayerAnswers) {
    player().SetShuffle(true);
    EXPECT_EQ(Call("GetMode", "Shuffle"), "1");
    EXPECT_EQ(Call("GetMode", "repeat"), "0");
    player().SetReply("251", {-1});
    EXPECT_EQ(Call("GetMode", "REPEAT"), "-1");
    const Logged kQueries[] = {{kMain, WM_USER, 0, 250}, {kMain, WM_USER, 0, 251}, {kMain, WM_USER, 0, 251}, {}};
    EXPECT_LOGGED(kQueries);
}

TEST_F(TransportTest, GetModeAsksNothingForAnUnknownMode) {
    for (const char* argument : {"play", "", "shuffle "}) {
        EXPECT_EQ(Call("GetMode", argument), "900") << '"' << argument << '"';
    }
    EXPECT_NOTHING_LOGGED();
}

TEST_F(TransportTest, CloseWinampClosesThePlayer) {
    player().Do({"on-close", "stay"});
    EXPECT_EQ(Call("CloseWinamp", "IGNORED"), "1");
    const Logged kClose[] = {{kMain, WM_CLOSE, 0, 0}, {}};
    EXPECT_LOGGED(kClose);
    EXPECT_EQ(player().State().windows, "none");
    EXPECT_EQ(FindWindowA("Winamp v1.x", nullptr), nullptr);
}

// As the real player does, the stand-in ends its process on WM_CLOSE; the
// next case starts a new one.
TEST_F(TransportTest, CloseWinampEndsThePlayerProcess) {
    EXPECT_EQ(Call("CloseWinamp", ""), "1");
    EXPECT_TRUE(player().WaitForExit(10000));
    EXPECT_EQ(Call("Control", "play"), "0");
}

// Told to stay, the stand-in's own process plays the new player, so that
// its log can still be read.
TEST_F(TransportTest, RestartWinampSendsRestart) {
    player().Do({"on-close", "stay"});
    EXPECT_EQ(Call("RestartWinamp", "Whatever"), "1");
    const Logged kRestart[] = {{kMain, WM_USER, 0, 135}, {}};
    EXPECT_LOGGED(kRestart);
}

// The player closes before it answers, and a new one starts with the list
// restored, stopped, under its start-up caption.
TEST_F(TransportTest, RestartWinampClosesThePlayerAndANewOneStarts) {
    AddThreeSongs();
    player().SetStatus("playing");
    EXPECT_EQ(Call("RestartWinamp", ""), "1");
    ASSERT_TRUE(player().AdoptSuccessor());
    const PlayerState state = player().State();
    EXPECT_EQ(state.windows, "main,playlist");
    EXPECT_EQ(state.status, "stopped");
    EXPECT_EQ(state.count, 3);
    EXPECT_EQ(state.caption, "Winamp 5.9.2 Build 10042");
    EXPECT_EQ(Call("GetListTitle", "3"), "Artist C - Song C");
}

// The playlist editor and a Winamp 3.x window stay, so that a message sent
// to either would show in the log.
TEST_F(TransportTest, WithoutAMainWindowNothingIsSent) {
    for (const char* windows : {"none", "playlist,studio"}) {
        player().SetWindows(windows);
        player().ClearLog();
        EXPECT_EQ(Call("Control", "play"), "0") << windows;
        EXPECT_EQ(Call("Control", "SHUFFLE"), "0") << windows;
        EXPECT_EQ(Call("GetMode", "repeat"), "900") << windows;
        EXPECT_EQ(Call("CloseWinamp", ""), "0") << windows;
        EXPECT_EQ(Call("RestartWinamp", ""), "0") << windows;
        EXPECT_NOTHING_LOGGED() << windows;
    }
}

}  // namespace
}  // namespace e2e
