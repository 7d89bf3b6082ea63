// kelotra-call's playback verbs against the stand-in: what each prints, what
// it did to the player, and exactly what reached the player.
#include "tests/e2e/controller_fixture.h"

namespace e2e {
namespace {

// Runs each playback verb and checks its output, the player's state afterwards and, in many tests,
// the exact order of requests. The usual path is to prepare the player, call ClearLog, run one
// command, then compare the log with an array closed by kEnd. Without ClearLog, requests from an
// earlier command would count too. Tables of cases set the player up again for each row, since a
// command changes the state the next row starts from.
class ControllerTransportTest : public ControllerTest {};

// GetTitle "check" asks the status once per state it tests for.
const Logged kFoundStopped[] = {kStatusRequest, kEnd};
// Stopped is settled by the first answer, playing by the second and paused by the third. The other
// logs in these tests open with the same one, two or three requests, according to the state the
// player is in.
const Logged kFoundPlaying[] = {kStatusRequest, kStatusRequest, kEnd};
const Logged kFoundPaused[] = {kStatusRequest, kStatusRequest, kStatusRequest, kEnd};

TEST_F(ControllerTransportTest, StatusNamesEachState) {
    AddThreeSongs();
    ExpectPrints("status", "Stopped\n");
    // There is no ClearLog before this check, so it relies on AddThreeSongs leaving nothing in the
    // log.
    EXPECT_LOGGED(kFoundStopped);
    player().SetStatus("playing");
    player().ClearLog();
    ExpectPrints("status", "Playing\n");
    EXPECT_LOGGED(kFoundPlaying);
    player().SetStatus("paused");
    player().ClearLog();
    ExpectPrints("status", "Paused\n");
    EXPECT_LOGGED(kFoundPaused);
}

TEST_F(ControllerTransportTest, ButtonsPressTheirButton) {
    struct Case {
        const char* verb;
        std::uint32_t button;
        const char* status;
        std::int32_t index;
    };
    // The index counts from 0 and starts at 1, so next ends at 2 and previous at 0. Previous
    // changes the entry even though the song is already 61.5 s in.
    const Case kCases[] = {
        {"play", 40045, "playing", 1}, {"pause", 40046, "paused", 1},     {"stop", 40047, "stopped", 1},
        {"next", 40048, "playing", 2}, {"previous", 40044, "playing", 0},
    };
    for (const Case& c : kCases) {
        player().Reset();
        PlaySecondOfThreeSongs();
        player().ClearLog();
        ExpectPrints(c.verb, "");
        const PlayerState state = player().State();
        EXPECT_EQ(state.status, c.status) << c.verb;
        EXPECT_EQ(state.index, c.index) << c.verb;
        // Play asks for the playlist's length first.
        std::vector<Logged> pressed = {kStatusRequest, kStatusRequest};
        // Play needs the length to refuse an empty playlist; the other buttons here are pressed
        // without asking for it.
        if (c.button == kPlayButton.wParam) pressed.push_back(kLengthRequest);
        // Only a pointer goes to EXPECT_LOGGED, so the vector has to carry its own kEnd.
        pressed.insert(pressed.end(), {{kMain, WM_COMMAND, c.button, 0}, kEnd});
        EXPECT_LOGGED(pressed.data()) << c.verb;
    }
}

TEST_F(ControllerTransportTest, TogglePausesResumesAndStarts) {
    PlaySecondOfThreeSongs();
    player().ClearLog();
    ExpectPrints("toggle", "");
    EXPECT_EQ(player().State().status, "paused");
    // The length is asked in each of the three states, because toggle refuses an empty playlist
    // even when it would only pause. The steps build on each other: the pause made here is what
    // the next toggle resumes.
    const Logged kFromPlaying[] = {kStatusRequest, kStatusRequest, kLengthRequest, kPauseButton, kEnd};
    EXPECT_LOGGED(kFromPlaying);

    player().ClearLog();
    ExpectPrints("toggle", "");
    EXPECT_EQ(player().State().status, "playing");
    // Resuming presses the pause button again, not play; play is pressed only from stopped.
    const Logged kFromPaused[] = {kStatusRequest, kStatusRequest, kStatusRequest, kLengthRequest, kPauseButton, kEnd};
    EXPECT_LOGGED(kFromPaused);

    player().SetStatus("stopped");
    player().ClearLog();
    ExpectPrints("toggle", "");
    EXPECT_EQ(player().State().status, "playing");
    const Logged kFromStopped[] = {kStatusRequest, kLengthRequest, kPlayButton, kEnd};
    EXPECT_LOGGED(kFromStopped);
}

TEST_F(ControllerTransportTest, SeekGoesToTheTargetWithinTheSong) {
    // The second song: 180 s long, at 61.5 s.
    struct Case {
        const char* target;
        std::int32_t ms;
    };
    // A relative seek counts from whole seconds: 61.5 s is taken as 61, so +10 gives 71000 and not
    // 71500. Results stay within the song: -100 would be -39 s and becomes 0, while +2:00 would be
    // 181 s and becomes 180000.
    const Case kCases[] = {
        {"90", 90000},      {"+10", 71000},  {"-10", 51000},    {"-100", 0}, {"1:30", 90000},
        {"0:01:00", 60000}, {"500", 180000}, {"+2:00", 180000}, {"0", 0},
    };
    for (const Case& c : kCases) {
        player().Reset();
        PlaySecondOfThreeSongs();
        player().ClearLog();
        ExpectPrints(std::string("seek ") + c.target, "");
        EXPECT_EQ(player().State().position, c.ms) << c.target;
    }
}

TEST_F(ControllerTransportTest, SeekAsksOnlyWhatItNeeds) {
    PlaySecondOfThreeSongs();
    player().ClearLog();
    ExpectPrints("seek 90", "");
    // The state; GetTime (length, position, status); SetPosition (status, length, jump).
    const Logged kAbsolute[] = {kStatusRequest,
                                kStatusRequest,
                                kSongLengthRequest,
                                kPlayPositionRequest,
                                kStatusRequest,
                                kStatusRequest,
                                kSongLengthRequest,
                                {kMain, WM_USER, 90000, 106},
                                kEnd};
    EXPECT_LOGGED(kAbsolute);
    player().ClearLog();
    // This starts from the 90 s the first seek left, so -30 asks for 60000. A relative target
    // costs two more requests than an absolute one, since the current position must be known
    // first.
    ExpectPrints("seek -30", "");
    // GetPosition (position, status) first.
    const Logged kRelative[] = {kStatusRequest,
                                kStatusRequest,
                                kPlayPositionRequest,
                                kStatusRequest,
                                kSongLengthRequest,
                                kPlayPositionRequest,
                                kStatusRequest,
                                kStatusRequest,
                                kSongLengthRequest,
                                {kMain, WM_USER, 60000, 106},
                                kEnd};
    EXPECT_LOGGED(kRelative);
}

TEST_F(ControllerTransportTest, SeekRefusesWhatItCannotDo) {
    AddThreeSongs();
    player().ClearLog();
    ExpectRefused("seek 10", 1, "seek: nothing to seek in: the player is stopped");
    EXPECT_LOGGED(kFoundStopped);

    player().Add("http://radio.example/live", "Radio - Live", -1);
    // Entries count from 0, so 3 is the stream just added after the three songs.
    player().Select(3);
    player().SetStatus("playing");
    player().SetPosition(5000);
    ExpectRefused("seek 10", 1, "seek: a stream has no length to seek in");
    EXPECT_EQ(player().State().position, 5000);

    // The stream is still the current entry, yet the message is about the time: the target's form
    // is judged before the missing length. Seconds past 59, fractions, a double sign and one-digit
    // fields after a colon are all refused.
    for (const char* bad : {"abc", "1:75", "1.5", "--5", "1:2:3"}) {
        ExpectRefused(std::string("seek ") + bad, 1, std::string("seek: \"") + bad + "\" is not a time");
    }
    EXPECT_EQ(player().State().position, 5000);
}

// Without a length the player seeks nowhere but to the start: seek says
// whether the song is a stream or one whose length the player has not read.
TEST_F(ControllerTransportTest, SeekSaysWhyThereIsNoLengthToSeekIn) {
    struct Case {
        const char* file;
        std::int32_t length;  // as the player reports it: -1 none, 0 not read
        std::int32_t position;
        const char* reason;
    };
    const char* const kStream = "seek: a stream has no length to seek in";
    const char* const kUnread = "seek: the player does not know the song's length yet";
    // Each kind of file is tried with both 0 and -1, which shows that the file's address, not the
    // reported length, decides which reason is given.
    const Case kCases[] = {
        {"C:\\music\\new.mp3", 0, 5000, kUnread},
        {"C:\\music\\new.mp3", -1, 5000, kUnread},
        {"http://radio.example/live", -1, 0, kStream},
        {"http://radio.example/live", 0, 5000, kStream},
    };
    for (const Case& c : kCases) {
        player().Reset();
        player().Add(c.file, "Artist - New", c.length);
        player().SetStatus("playing");
        player().SetPosition(c.position);
        ExpectRefused("seek +10", 1, c.reason);
        EXPECT_EQ(player().State().position, c.position) << c.file;
    }
    // The start is always there.
    player().Reset();
    player().Add("C:\\music\\new.mp3", "Artist - New", 0);
    player().SetStatus("playing");
    player().SetPosition(5000);
    // This passes with a length of 0, so the refusal for an unknown length must not come before
    // the target is compared with the start.
    ExpectPrints("seek 0", "");
    EXPECT_EQ(player().State().position, 0);
}

TEST_F(ControllerTransportTest, VolumeShowsPercentAndSetsLevels) {
    AddThreeSongs();
    player().SetVolume(200);
    player().ClearLog();
    // Levels run from 0 to 255: 200 is 78.4 percent, shown as 78.
    ExpectPrints("volume", "78%\n");
    const Logged kShown[] = {kStatusRequest, kVolumeRequest, kEnd};
    EXPECT_LOGGED(kShown);

    struct Case {
        const char* change;
        std::int32_t level;
        bool asksFirst;  // a relative change reads the volume first
    };
    // A relative change works on the rounded percentage, not on the level: 200 reads as 78%, so
    // +5% means 83% of 255, 211.65, set as 212, and -10% means 68%, set as 173. For the same
    // reason 78% sets 199 and not 200. A number without a percent sign is a level, and results
    // beyond either end stop at 0 or 255.
    const Case kCases[] = {
        {"50%", 128, false}, {"0%", 0, false},    {"100%", 255, false}, {"150%", 255, false},
        {"+5%", 212, true},  {"-10%", 173, true}, {"+200%", 255, true}, {"-200%", 0, true},
        {"128", 128, false}, {"300", 255, false}, {"0", 0, false},      {"78%", 199, false},
    };
    for (const Case& c : kCases) {
        player().SetVolume(200);
        player().ClearLog();
        ExpectPrints(std::string("volume ") + c.change, "");
        EXPECT_EQ(player().State().volume, c.level) << c.change;
        const Logged kAsked[] = {kStatusRequest, kVolumeRequest, {kMain, WM_USER, c.level, 122}, kEnd};
        const Logged kSet[] = {kStatusRequest, {kMain, WM_USER, c.level, 122}, kEnd};
        // The arrays differ in length, so the conditional yields a pointer to the first element,
        // and kEnd marks where each one stops.
        EXPECT_LOGGED(c.asksFirst ? kAsked : kSet) << c.change;
    }
    player().SetVolume(200);
    // A signed change needs its percent sign, so "+5" and "-5" are refused instead of being read
    // as levels.
    for (const char* bad : {"loud", "-5", "+5", "5.5%", "50 %"}) {
        ExpectRefused(std::string("volume \"") + bad + "\"", 1, std::string("volume: \"") + bad + "\" is no volume");
    }
    EXPECT_EQ(player().State().volume, 200);
}

TEST_F(ControllerTransportTest, SwitchesShowSetAndToggle) {
    struct Mode {
        const char* verb;
        std::int32_t query;
        std::int32_t change;
    };
    for (const Mode& mode : {Mode{"shuffle", 250, 252}, Mode{"repeat", 251, 253}}) {
        const std::string verb = mode.verb;
        const Logged kQuery = {kMain, WM_USER, 0, mode.query};
        const Logged kSetOn = {kMain, WM_USER, 1, mode.change};
        const Logged kSetOff = {kMain, WM_USER, 0, mode.change};
        player().Reset();
        AddThreeSongs();
        player().ClearLog();
        ExpectPrints(verb, "off\n");
        const Logged kShown[] = {kStatusRequest, kQuery, kEnd};
        EXPECT_LOGGED(kShown) << verb;

        player().ClearLog();
        ExpectPrints(verb + " on", "");
        // The switch is read twice: once by the verb, which finds it off, and once by the
        // library's toggle, which reads before it sets.
        const Logged kTurnedOn[] = {kStatusRequest, kQuery, kQuery, kSetOn, kEnd};
        EXPECT_LOGGED(kTurnedOn) << verb;
        ExpectPrints(verb, "on\n");

        player().ClearLog();
        ExpectPrints(verb + " on", "");
        // An "on" that finds the switch on sends no change; going through the toggle here would
        // turn it off.
        const Logged kAlreadyOn[] = {kStatusRequest, kQuery, kEnd};
        EXPECT_LOGGED(kAlreadyOn) << verb;

        player().ClearLog();
        ExpectPrints(verb + " toggle", "");
        // The toggle word skips the verb's own read, so a single query comes before the change.
        const Logged kToggled[] = {kStatusRequest, kQuery, kSetOff, kEnd};
        EXPECT_LOGGED(kToggled) << verb;

        ExpectPrints(verb + " off", "");
        ExpectPrints(verb, "off\n");
        const PlayerState state = player().State();
        EXPECT_FALSE(verb == "shuffle" ? state.shuffle : state.repeat);
        ExpectRefused(verb + " maybe", 1, verb + ": \"maybe\" is none of on, off and toggle");
    }
}

TEST_F(ControllerTransportTest, ASwitchThatIsNeitherOnNorOffIsLeftAlone) {
    AddThreeSongs();
    // The query for shuffle now answers 2, so no wanted state can be worked out from it. Showing,
    // setting and toggling must all fail with the same message.
    player().SetReply("250", {2});
    for (const char* wanted : {"", " on", " off", " toggle"}) {
        player().ClearLog();
        ExpectRefused(std::string("shuffle") + wanted, 1, "shuffle: the player's switch answers 2, neither 1 nor 0");
        // Reads only: the library's toggle reads first and changes nothing either.
        for (const LoggedMessage& message : player().Log()) EXPECT_NE(message.lParam, 252) << wanted;
    }
}

}  // namespace
}  // namespace e2e
