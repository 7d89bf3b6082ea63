// GetTime, GetPosition, SetPosition, the stream figures, the volume and the
// player's version through the real DLL: what the stand-in answered in each
// state and profile, what the library made of it, and what reached it.
#include <string>

#include "tests/e2e/fixture.h"

namespace e2e {
namespace {

class PlaybackTest : public E2eTest {
protected:
    // The second entry, 245 s long, at 61.5 s into it.
    void PlaySecondSong(const char* profile, const char* status) {
        player().Reset();
        player().SetProfile(profile);
        player().Add("C:\\music\\a.mp3", "Artist A - Song A", 200);
        player().Add("C:\\music\\b.mp3", "Artist B - Song B", 245);
        player().Select(1);
        player().SetStatus("playing");
        player().SetPosition(61500);
        // Play would start the song afresh; pause keeps the position.
        if (std::string(status) != "playing") player().SetStatus(status);
    }
};

const Logged kTimeAsked[] = {{kMain, WM_USER, 1, 105}, {kMain, WM_USER, 0, 105}, {kMain, WM_USER, 0, 104}, {}};
const Logged kTimeUnknown[] = {{kMain, WM_USER, 1, 105}, {kMain, WM_USER, 0, 105}, {}};
const Logged kPositionAsked[] = {{kMain, WM_USER, 0, 105}, {kMain, WM_USER, 0, 104}, {}};
const Logged kPositionUnknown[] = {{kMain, WM_USER, 0, 105}, {}};

// The real player knows the length of a paused or stopped song; the
// emulation answers -1 for both figures whenever it is not playing.
TEST_F(PlaybackTest, TimeAndPositionFollowThePlayersStateAndProfile) {
    const struct {
        const char* profile;
        const char* status;
        const char* time;
        const Logged* timeRequests;
        const char* position;
        const Logged* positionRequests;
    } kCases[] = {
        {"winamp", "playing", "245", kTimeAsked, "61", kPositionAsked},
        {"winamp", "paused", "245", kTimeAsked, "61", kPositionAsked},
        {"winamp", "stopped", "0", kTimeAsked, "0", kPositionUnknown},
        {"emulation", "playing", "245", kTimeAsked, "61", kPositionAsked},
        {"emulation", "paused", "0", kTimeUnknown, "0", kPositionUnknown},
        {"emulation", "stopped", "0", kTimeUnknown, "0", kPositionUnknown},
    };
    for (const auto& c : kCases) {
        SCOPED_TRACE(std::string(c.profile) + " " + c.status);
        PlaySecondSong(c.profile, c.status);
        player().ClearLog();
        EXPECT_EQ(Call("GetTime", "ignored"), c.time);
        EXPECT_LOGGED(c.timeRequests);
        player().ClearLog();
        EXPECT_EQ(Call("GetPosition", "ignored"), c.position);
        EXPECT_LOGGED(c.positionRequests);
    }
}

// The figure is asked for first, so it goes out also to a stopped player.
TEST_F(PlaybackTest, StreamFiguresComeFromThePlayerUnlessItIsStopped) {
    const struct {
        const char* status;
        const char* khz;
        const char* bitrate;
        const char* channels;
    } kCases[] = {{"playing", "48", "320", "1"}, {"paused", "48", "320", "1"}, {"stopped", "0", "0", "0"}};
    for (const auto& c : kCases) {
        SCOPED_TRACE(c.status);
        PlaySecondSong("winamp", c.status);
        player().Do({"stream", "48", "320", "1"});
        player().ClearLog();
        EXPECT_EQ(Call("GetKhz"), c.khz);
        EXPECT_EQ(Call("GetBitrate"), c.bitrate);
        EXPECT_EQ(Call("GetChannels"), c.channels);
        const Logged kFigures[] = {
            {kMain, WM_USER, 0, 126},
            {kMain, WM_USER, 0, 104},
            {kMain, WM_USER, 1, 126},
            {kMain, WM_USER, 0, 104},
            {kMain, WM_USER, 2, 126},
            {kMain, WM_USER, 0, 104},
            {},
        };
        EXPECT_LOGGED(kFigures);
    }
}

// A stream has no length (-1): "Live" once its position runs, and no seek.
TEST_F(PlaybackTest, AStreamIsLiveWhileItsPositionRunsAndRefusesToSeek) {
    player().Add("http://radio.example/stream", "Radio", -1);
    player().SetStatus("playing");
    EXPECT_EQ(Call("GetTime"), "0");
    player().SetPosition(5000);
    player().ClearLog();
    EXPECT_EQ(Call("GetTime"), "Live");
    EXPECT_LOGGED(kTimeUnknown);
    EXPECT_EQ(Call("GetPosition"), "5");
    for (const char* target : {"0", "3"}) {
        player().ClearLog();
        EXPECT_EQ(Call("SetPosition", target), "0") << target;
        const Logged kNoJump[] = {{kMain, WM_USER, 0, 104}, {kMain, WM_USER, 1, 105}, {}};
        EXPECT_LOGGED(kNoJump) << target;
    }
    EXPECT_EQ(player().State().position, 5000);
}

// The jump really moves the stand-in; a refused target leaves it where it was.
TEST_F(PlaybackTest, SetPositionMovesThePlayersPosition) {
    const struct {
        const char* profile;
        const char* status;
        const char* argument;
        const char* result;
        std::int32_t positionAfter;  // ms
        int requests;                // status, length, jump: how many went out
    } kCases[] = {
        {"winamp", "playing", "90", "1", 90000, 3},    {"winamp", "playing", "245", "1", 245000, 3},
        {"winamp", "playing", "246", "0", 61500, 2},   {"winamp", "playing", "12.7", "1", 12000, 3},
        {"winamp", "playing", "-5", "0", 61500, 0},    {"winamp", "playing", "2147484", "0", 61500, 0},
        {"winamp", "paused", "30", "1", 30000, 3},     {"winamp", "stopped", "30", "0", 0, 1},
        {"emulation", "playing", "30", "1", 30000, 3}, {"emulation", "paused", "30", "0", 61500, 2},
    };
    for (const auto& c : kCases) {
        SCOPED_TRACE(std::string(c.profile) + " " + c.status + " " + c.argument);
        PlaySecondSong(c.profile, c.status);
        player().ClearLog();
        EXPECT_EQ(Call("SetPosition", c.argument), c.result);
        Logged expected[] = {
            {kMain, WM_USER, 0, 104}, {kMain, WM_USER, 1, 105}, {kMain, WM_USER, c.positionAfter, 106}, {}};
        expected[c.requests] = {};
        EXPECT_LOGGED(expected);
        EXPECT_EQ(player().State().position, c.positionAfter);
    }
}

TEST_F(PlaybackTest, SetVolumeChangesThePlayersVolume) {
    const struct {
        const char* argument;
        const char* result;
        std::int32_t volumeAfter;
        bool sent;
    } kCases[] = {
        {"128", "128", 128, true}, {"255", "255", 255, true},  {"+077", "77", 77, true},
        {"0", "0", 0, true},       {"256", "900", 200, false}, {"-1", "900", 200, false},
    };
    for (const auto& c : kCases) {
        SCOPED_TRACE(c.argument);
        player().Reset();
        EXPECT_EQ(Call("SetVolume", c.argument), c.result);
        const Logged kSet[] = {{kMain, WM_USER, c.volumeAfter, 122}, {}};
        EXPECT_LOGGED(c.sent ? kSet : kNothingLogged);
        EXPECT_EQ(player().State().volume, c.volumeAfter);
    }
    player().ClearLog();
    EXPECT_EQ(Call("GetVolume", "77"), "200");
    const Logged kQuery[] = {{kMain, WM_USER, -666, 122}, {}};
    EXPECT_LOGGED(kQuery);
    EXPECT_EQ(Call("SetVolume", "31"), "31");
    EXPECT_EQ(Call("GetVolume"), "31");
}

TEST_F(PlaybackTest, GetWinampVersionFormatsEachProfilesVersion) {
    const struct {
        const char* profile;
        const char* dec;
        const char* oct;
        const char* dotted;
    } kCases[] = {{"winamp", "20626", "50222", "5.02"}, {"emulation", "8320", "20200", "2.00"}};
    for (const auto& c : kCases) {
        SCOPED_TRACE(c.profile);
        player().SetProfile(c.profile);
        player().ClearLog();
        EXPECT_EQ(Call("GetWinampVersion", "dec"), c.dec);
        EXPECT_EQ(Call("GetWinampVersion", "OCT"), c.oct);
        EXPECT_EQ(Call("GetWinampVersion", ""), c.dotted);
        EXPECT_EQ(Call("GetWinampVersion", " dec"), c.dotted);
        const Logged kFourVersions[] = {
            {kMain, WM_USER, 0, 0}, {kMain, WM_USER, 0, 0}, {kMain, WM_USER, 0, 0}, {kMain, WM_USER, 0, 0}, {}};
        EXPECT_LOGGED(kFourVersions);
    }
}

// The playlist editor and a Winamp 3.x window stay, so that a message sent
// to either would show in the log; the song plays on in the model.
TEST_F(PlaybackTest, WithoutAMainWindowNothingIsSent) {
    for (const char* windows : {"none", "playlist,studio"}) {
        SCOPED_TRACE(windows);
        PlaySecondSong("winamp", "playing");
        player().SetWindows(windows);
        player().ClearLog();
        for (const char* name : {"GetTime", "GetPosition", "GetKhz", "GetBitrate", "GetChannels"}) {
            EXPECT_EQ(Call(name), "0") << name;
        }
        EXPECT_EQ(Call("SetPosition", "30"), "0");
        EXPECT_EQ(Call("GetVolume"), "900");
        EXPECT_EQ(Call("SetVolume", "100"), "900");
        EXPECT_EQ(Call("GetWinampVersion", "dec"), "0");
        EXPECT_NOTHING_LOGGED();
        EXPECT_EQ(player().State().volume, 200);
    }
}

}  // namespace
}  // namespace e2e
