// kelotra-call now: every template field in both stand-in profiles, a
// stopped player and a stream, only the calls a template needs, and the
// template errors.
#include "tests/e2e/controller_fixture.h"
#include "tests/e2e/text_codes.h"

namespace e2e {
namespace {

class ControllerNowTest : public ControllerTest {
protected:
    // The second of three songs playing at 61.5 s, volume 200, shuffle on.
    static void SetUpPlayer(const char* profile) {
        player().SetProfile(profile);
        PlaySecondOfThreeSongs();
        // The player counts volume from 0 to 255 and the template prints percent: 200 is 78.4
        // percent, printed as 78.
        player().SetVolume(200);
        player().SetShuffle(true);
    }
};

// One template field with the text expected from each profile, without the newline that the
// program adds.
struct FieldCase {
    const char* field;
    const char* winamp;
    const char* emulation;
};

// The emulation numbers its entries from 0 in the caption, answers 0 for the
// playlist position and gives the current entry's texts whatever the index.
const FieldCase kPlayingFields[] = {
    {"status", "Playing", "Playing"},
    {"title", "Artist B - Song B", "Artist B - Song B"},
    {"artist", "Artist B", "Artist B"},
    {"song", "Song B", "Song B"},
    {"caption", "Artist B - Song B", "Artist B - Song B"},
    {"position", "1:01", "1:01"},
    {"length", "3:00", "3:00"},
    {"remaining", "1:59", "1:59"},
    {"position_s", "61", "61"},
    {"length_s", "180", "180"},
    {"index", "2", "1"},
    {"count", "3", "3"},
    {"file", "C:\\music\\b.mp3", "C:\\music\\b.mp3"},
    {"bitrate", "128", "128"},
    {"khz", "44", "44"},
    {"channels", "2", "2"},
    {"volume", "78", "78"},
    {"shuffle", "on", "on"},
    {"repeat", "off", "off"},
    {"version", "5.92", "2.80"},
};

TEST_F(ControllerNowTest, EveryFieldInBothProfiles) {
    for (const bool emulation : {false, true}) {
        // Without the reset the second pass would start with the first one's playlist, and count
        // would no longer be 3.
        player().Reset();
        SetUpPlayer(emulation ? "emulation" : "winamp");
        for (const FieldCase& c : kPlayingFields) {
            // Times are cut to whole seconds before anything is derived from them: 61.5 s gives
            // 1:01 and 61, and remaining is 180 - 61 = 119 s, so 1:59.
            ExpectPrints(std::string("now --format {") + c.field + "}",
                         std::string(emulation ? c.emulation : c.winamp) + "\n");
        }
    }
}

TEST_F(ControllerNowTest, AStoppedPlayerHasNoLengthFileOrStream) {
    AddThreeSongs();
    // Select counts from 0 while {index} counts from 1, hence the 2 in the output.
    player().Select(1);
    ExpectPrints(
        "now --format \"{status}|{title}|{caption}|{position}|{position_s}|{length}|{length_s}|{remaining}|"
        "{index}|{file}|{bitrate}|{khz}|{channels}\"",
        "Stopped|Artist B - Song B||0:00|0||||2||||\n");
    // The state alone settles those: nothing more is asked.
    player().ClearLog();
    ExpectPrints("now --format {position}{file}{bitrate}{caption}", "0:00\n");
    // A stopped player is recognised from a single status request, so that one message is the
    // whole log.
    const Logged kStateOnly[] = {kStatusRequest, kEnd};
    EXPECT_LOGGED(kStateOnly);
}

// Length and remaining come out empty while the position still prints as 0:00, so the line ends in
// two bare slashes.
TEST_F(ControllerNowTest, APausedEmulationHasNoTimes) {
    SetUpPlayer("emulation");
    player().SetStatus("paused");
    ExpectPrints("now --format {status}/{position}/{length}/{remaining}", "Paused/0:00//\n");
}

TEST_F(ControllerNowTest, AStreamHasNoLength) {
    player().Add("http://radio.example/live", "Radio - Live", -1);
    player().SetStatus("playing");
    // The position is in milliseconds: 3725 s is 3600 + 120 + 5, and from an hour on the text
    // gains a third part, 1:02:05.
    player().SetPosition(3725000);
    ExpectPrints("now --format \"{title}|{position}|{length}|{length_s}|{remaining}\"", "Radio - Live|1:02:05|||\n");
}

// The count is a true 0 and is printed, but the index stays empty instead of pointing at an entry
// 1 that isn't there.
TEST_F(ControllerNowTest, AnEmptyPlaylistHasNoEntry) {
    ExpectPrints("now --format \"{status}|{title}|{artist}|{index}|{count}\"", "Stopped||||0\n");
}

TEST_F(ControllerNowTest, ATitleOfJustZeroIsATitle) {
    player().Add("C:\\music\\0.mp3", "0", 60);
    // Unescaped square brackets mark an optional part of a template, so the backslashes are needed
    // to print them.
    ExpectPrints("now --format \\[{title}\\]", "[0]\n");
}

TEST_F(ControllerNowTest, TheDefaultTemplate) {
    PlaySecondOfThreeSongs();
    ExpectPrints("now", "Playing: Artist B - Song B [1:01/3:00]\n");
}

TEST_F(ControllerNowTest, OnlyTheFieldsNamedAreFetched) {
    PlaySecondOfThreeSongs();
    struct Case {
        const char* format;
        std::vector<Logged> sent;  // after the two status requests of a playing player
    };
    // Entry requests carry the index counted from 0, so the second song is asked for with 1.
    const Case kCases[] = {
        {"{status}", {}},
        {"literal", {}},
        {"{volume}", {kVolumeRequest}},
        {"{version}", {{kMain, WM_USER, 0, 0}}},
        // The UTF-8 twins: the wide requests.
        {"{title}", {kPositionRequest, kLengthRequest, {kMain, WM_USER, 1, 213}}},
        {"{count}", {kLengthRequest}},
        {"{position_s}", {kPlayPositionRequest, kStatusRequest}},
        {"{length_s}", {kSongLengthRequest, kPlayPositionRequest, kStatusRequest}},
        {"{khz}", {{kMain, WM_USER, 0, 126}, kStatusRequest}},
        {"{repeat}", {{kMain, WM_USER, 0, 251}}},
        {"{file}", {kStatusRequest, kPositionRequest, {kMain, WM_USER, 1, 214}}},
    };
    for (const Case& c : kCases) {
        player().ClearLog();
        const ProgramRun run = Controller(std::string("now --format ") + c.format);
        EXPECT_EQ(run.exitCode, 0u) << c.format;
        // Finding a playing player takes two status requests, even for a template without fields;
        // the field's own requests follow.
        std::vector<Logged> sent = {kStatusRequest, kStatusRequest};
        sent.insert(sent.end(), c.sent.begin(), c.sent.end());
        sent.push_back(kEnd);
        EXPECT_LOGGED(sent.data()) << c.format;
    }
}

TEST_F(ControllerNowTest, LiteralBraces) {
    PlaySecondOfThreeSongs();
    // Read from the left: "{{" gives "{", "{index}" gives 2, "}}" gives "}", then after the space
    // "}}" and "{{" give "}{".
    ExpectPrints("now --format \"{{{index}}} }}{{\"", "{2} }{\n");
}

TEST_F(ControllerNowTest, TemplateErrorsNameTheFieldAndSendNothing) {
    PlaySecondOfThreeSongs();
    // Cleared once for all the refusals below, so the final check covers every one of them: a bad
    // command line is refused before even the status is asked. Character positions in the messages
    // count from 1.
    player().ClearLog();
    ExpectRefused("now --format {artst}", 1, "now: --format: unknown field \"{artst}\"");
    ExpectRefused("now --format \"{title\"", 1, "now: --format: the \"{\" at character 1 is not closed");
    ExpectRefused("now --format \"a}\"", 1, "now: --format: a lone \"}\" at character 2");
    ExpectRefused("now --format", 1, "now: --format needs a value");
    ExpectRefused("now --json --format {title}", 1, "now: --json and --format exclude each other");
    ExpectRefused("now --colour", 1, "now: unknown option \"--colour\"");
    ExpectRefused("now --interval 1", 1, "now: --interval, --wait and --output go with --follow");
    ExpectRefused("now --follow --interval 0.05", 1, "now: --interval: \"0.05\" is not a number of seconds");
    EXPECT_NOTHING_LOGGED();
}

// The ANSI bytes are the code page's for each letter, "?" where it has none.
TEST_F(ControllerNowTest, TextsReachAPipeAsUtf8OrAsTheAnsiBytes) {
    // A hex escape runs on for as long as hex digits follow. Here a space, a backslash or an "n"
    // ends each one; a letter from a to f in that place would be swallowed.
    const std::string title = "Caf\xC3\xA9 - \xC3\x84\xC3\xA4ni";
    player().Add("C:\\music\\x.mp3", title, 60);
    // Windows rejects the no-best-fit flag for UTF-8, so a system whose ANSI code page is UTF-8
    // takes the title as it is. Elsewhere the flag keeps a missing letter from turning into a
    // similar one.
    const std::string ansi =
        GetACP() == CP_UTF8 ? title : NarrowTo(WideFrom(title, CP_UTF8), CP_ACP, WC_NO_BEST_FIT_CHARS);
    ExpectPrints("now --format {title}", title + "\n");
    ExpectPrints("now --format {title} --encoding ansi", ansi + "\n");
    // The option is accepted before the verb as well as after it, with the same result.
    ExpectPrints("--encoding ansi now --format {title}", ansi + "\n");
    ExpectRefused("--encoding latin1 now", 1, "--encoding: \"latin1\" is neither utf8 nor ansi");
}

}  // namespace
}  // namespace e2e
