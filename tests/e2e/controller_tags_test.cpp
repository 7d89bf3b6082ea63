// kelotra-call's tags: the tag fields in now's and list's templates and
// JSON, the tags and rating verbs, and follow waking on the player's
// song-change signal. Against the stand-in's tags, held per file.
#include <string>
#include <vector>

#include "tests/e2e/controller_fixture.h"
#include "tests/e2e/direct.h"

namespace e2e {
namespace {

constexpr char kAlbumLine[] = "now --format \"{artist} - {song}[ ({album}[, {year}])]\"";
// "Альбом" in UTF-8: the tags travel in UTF-16, the lines in UTF-8.
constexpr char kCyrillicAlbum[] = "\xD0\x90\xD0\xBB\xD1\x8C\xD0\xB1\xD0\xBE\xD0\xBC";

class ControllerTagsTest : public ControllerTest {
protected:
    // a.mp3 tagged in full, b.mp3 with an album only, c.mp3 without tags;
    // the first playing.
    static void PlayTaggedSongs() {
        player().Do({"add", "C:\\music\\a.mp3", "Artist A - Song A", "200", std::string("album=") + kCyrillicAlbum,
                     "year=2004", "genre=Jazz", "track=3/12", "rating=4", "bpm=120"});
        player().Do({"add", "C:\\music\\b.mp3", "Artist B - Song B", "180", "album=Album B"});
        player().Add("C:\\music\\c.mp3", "Artist C - Song C", 240);
        player().Select(0);
        player().SetStatus("playing");
    }
    static int CopyDataSent() {
        int sent = 0;
        for (const LoggedMessage& message : player().Log()) sent += message.message == WM_COPYDATA ? 1 : 0;
        return sent;
    }
};

TEST_F(ControllerTagsTest, SectionsStandAroundTheTags) {
    PlayTaggedSongs();
    ExpectPrints(kAlbumLine, std::string("Artist A - Song A (") + kCyrillicAlbum + ", 2004)\n");
    ExpectPrints("now --format \"{genre}|{track}|{rating}|{tag:bpm}|{disc}|{tag:mood}\"", "Jazz|3/12|4|120||\n");
    ExpectPrints("jump 2", "");
    ExpectPrints(kAlbumLine, "Artist B - Song B (Album B)\n");
    ExpectPrints("jump 3", "");
    ExpectPrints(kAlbumLine, "Artist C - Song C\n");
}

// Tags are asked for only by a template that names them, each named tag
// once (one copy-data request each).
TEST_F(ControllerTagsTest, TagsAreAskedForOnlyWhenNamed) {
    PlayTaggedSongs();
    player().ClearLog();
    ExpectPrints("now", "Playing: Artist A - Song A [0:00/3:20]\n");
    EXPECT_EQ(CopyDataSent(), 0);
    player().ClearLog();
    ExpectPrints("now --format \"{album} {album} {tag:album}\"",
                 std::string(kCyrillicAlbum) + " " + kCyrillicAlbum + " " + kCyrillicAlbum + "\n");
    EXPECT_EQ(CopyDataSent(), 1);
}

TEST_F(ControllerTagsTest, JsonHasTheTagsAsKeys) {
    PlayTaggedSongs();
    const ProgramRun run = Controller("now --json");
    ASSERT_EQ(run.exitCode, 0u) << run.err;
    EXPECT_NE(run.out.find(std::string("\"version\":\"5.92\",\"album\":\"") + kCyrillicAlbum +
                           "\",\"albumartist\":null,\"year\":\"2004\",\"genre\":\"Jazz\",\"track\":\"3/12\","
                           "\"disc\":null,\"composer\":null,\"comment\":null,\"rating\":\"4\"}\n"),
              std::string::npos)
        << run.out;
}

TEST_F(ControllerTagsTest, ListShowsEachEntrysTags) {
    PlayTaggedSongs();
    ExpectPrints("list --format \"{index}. {song}[ ({album})]\"",
                 std::string("1. Song A (") + kCyrillicAlbum + ")\n2. Song B (Album B)\n3. Song C\n");
    // The object has the tag keys only when asked: each costs a call per entry.
    const ProgramRun run = Controller("list --json --tags");
    ASSERT_EQ(run.exitCode, 0u) << run.err;
    EXPECT_NE(run.out.find("\"count\":3,\"file\":\"C:\\\\music\\\\b.mp3\",\"album\":\"Album B\",\"albumartist\":null,"
                           "\"year\":null"),
              std::string::npos)
        << run.out;
    const ProgramRun untagged = Controller("list --json");
    ASSERT_EQ(untagged.exitCode, 0u) << untagged.err;
    EXPECT_EQ(untagged.out.find("\"album\""), std::string::npos) << untagged.out;
}

TEST_F(ControllerTagsTest, TagsListsWhatHasAValue) {
    PlayTaggedSongs();
    ExpectPrints("tags", std::string("album: ") + kCyrillicAlbum +
                             "\nyear: 2004\ngenre: Jazz\ntrack: 3/12\nrating: 4\nbpm: 120\n");
    ExpectPrints("tags 2", "album: Album B\n");
    ExpectPrints("tags 3", "");
    ExpectRefused("tags 4", 1, "tags: there is no entry 4: the playlist has 3 entries");
    ExpectRefused("tags 0", 1, "tags: \"0\" is not an entry number");
    ExpectRefused("tags 1 2", 1, "tags: too many arguments");
}

TEST_F(ControllerTagsTest, RatingShowsAndSetsTheSelectedEntrys) {
    PlayTaggedSongs();
    ExpectPrints("rating", "4\n");  // the file's rating tag
    ExpectPrints("rating 5", "");
    ExpectPrints("rating", "5\n");
    player().Select(1);  // the rating follows the list position, not the song that plays
    ExpectPrints("rating", "0\n");
    player().ClearLog();
    for (const char* bad : {"6", "-1", "+3", "3.5", "x", "05", ""}) {
        ExpectRefused(std::string("rating \"") + bad + "\"", 1, "is not a rating (0 to 5, 0 for none)");
    }
    for (const LoggedMessage& message : player().Log()) {
        EXPECT_FALSE(message.message == WM_USER && message.lParam == 639) << "a refused rating was sent";
    }
}

// Players that answer no tag requests: no values, nothing listed. Their
// answers to the rating requests read as ratings (a 2.x player answers 1 to
// what it does not know), so rating refuses a player older than 5.0, before
// anything is read or set.
TEST_F(ControllerTagsTest, OlderPlayersHaveNoTagsAndNoRatings) {
    const struct {
        const char* profile;
        const char* unknown;
        const char* version;
    } kCases[] = {{"winamp2", "0", "2.81"}, {"winamp2", "1", "2.81"}, {"emulation", "0", "2.80"}};
    for (const auto& c : kCases) {
        player().Reset();
        player().SetProfile(c.profile);
        if (std::string(c.profile) == "winamp2") player().Do({"unknown", c.unknown});
        PlayTaggedSongs();
        ExpectPrints(kAlbumLine, "Artist A - Song A\n");
        ExpectPrints("tags", "");
        player().ClearLog();
        const std::string refusal = std::string("kelotra-call: rating: the player (version ") + c.version +
                                    ") keeps no ratings: they came with version 5.00\n";
        for (const char* arguments : {"rating", "rating 3", "rating 0"}) {
            const ProgramRun run = Controller(arguments);
            EXPECT_EQ(run.exitCode, 1u) << c.profile << " " << arguments;
            EXPECT_EQ(run.out, "") << arguments;
            EXPECT_EQ(run.err, refusal) << arguments;
        }
        for (const LoggedMessage& message : player().Log()) {
            const bool rating = message.message == WM_USER && (message.lParam == 639 || message.lParam == 640);
            EXPECT_FALSE(rating) << c.profile << ": a rating request was sent";
        }
    }
}

// With an interval of 30 s, a song change is printed at once: the follower
// wakes on the player's signal.
TEST_F(ControllerTagsTest, FollowWakesOnTheSongChangeSignal) {
    PlayTaggedSongs();
    RunningProgram follow("kelotra-call.exe", "now --follow --interval 30 --format \"{status} [{album}]\"");
    ASSERT_TRUE(follow.WaitForLines(1)) << follow.Out();
    direct::Press(40048);  // next
    ASSERT_TRUE(follow.WaitForLines(2, 10000)) << follow.Out();
    player().SetStatus("paused");
    ASSERT_TRUE(follow.WaitForLines(3, 10000)) << follow.Out();
    EXPECT_EQ(follow.Out(), std::string("Playing ") + kCyrillicAlbum + "\nPlaying Album B\nPaused Album B\n");
}

// A player that never signals (2.x) is read whole at each interval, the
// fields a signal would announce included.
TEST_F(ControllerTagsTest, FollowPollsAPlayerThatNeverSignals) {
    player().SetProfile("winamp2");
    PlayTaggedSongs();
    RunningProgram follow("kelotra-call.exe", "now --follow --interval 0.1 --format \"{status}: {caption}\"");
    ASSERT_TRUE(follow.WaitForLines(1)) << follow.Out();
    player().SetStatus("paused");
    ASSERT_TRUE(follow.WaitForLines(2)) << follow.Out();
    const std::string out = follow.Out();
    EXPECT_EQ(out.rfind("Playing: ", 0), 0u) << out;
    EXPECT_NE(out.find("\nPaused: "), std::string::npos) << out;
}

// After a signal, what changes without one is still read at the interval:
// the times, the selection.
TEST_F(ControllerTagsTest, FollowStillReadsTheTimesAtItsInterval) {
    PlayTaggedSongs();
    RunningProgram follow("kelotra-call.exe", "now --follow --interval 0.1 --format \"{title} {position_s}\"");
    ASSERT_TRUE(follow.WaitForLines(1)) << follow.Out();
    player().SetStatus("paused");  // a signal
    player().SetStatus("playing");
    player().SetPosition(90000);
    ASSERT_TRUE(follow.WaitForLines(2)) << follow.Out();
    player().Select(2);
    ASSERT_TRUE(follow.WaitForLines(3)) << follow.Out();
    EXPECT_EQ(follow.Out(), "Artist A - Song A 0\nArtist A - Song A 90\nArtist C - Song C 90\n");
}

}  // namespace
}  // namespace e2e
