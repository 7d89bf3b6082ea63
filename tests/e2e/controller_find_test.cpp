// kelotra-call's search verbs against the stand-in: find prints the entries
// whose title holds every word, as list prints them, and findplay plays the
// first; list reads an entry's file without selecting it. Each case checks
// the messages that reached the player: the titles one after the other, no
// select but findplay's own, no tag request where no tag is printed.
#include <string>
#include <vector>

#include "tests/e2e/controller_fixture.h"

namespace e2e {
namespace {

// GetListTitleUtf8 and GetListFileUtf8 of entry `index` (0-based).
std::vector<Logged> Title(std::int32_t index) { return {kLengthRequest, {kMain, WM_USER, index, 213}}; }
std::vector<Logged> File(std::int32_t index) { return {kLengthRequest, {kMain, WM_USER, index, 214}}; }

// FindListEntryUtf8 from entry `from` (0-based) to entry `to`, where it
// matched or the list ended.
std::vector<Logged> Search(std::int32_t from, std::int32_t to) {
    std::vector<Logged> sent = {kLengthRequest};
    for (std::int32_t i = from; i <= to; ++i) sent.push_back({kMain, WM_USER, i, 213});
    return sent;
}

// What a stopped player is found with, then `parts` in order, then the end.
std::vector<Logged> Sent(const std::vector<std::vector<Logged>>& parts) {
    std::vector<Logged> sent = {kStatusRequest};
    for (const std::vector<Logged>& part : parts) sent.insert(sent.end(), part.begin(), part.end());
    sent.push_back(kEnd);
    return sent;
}

// list's and find's start: the length and the list position.
const std::vector<Logged> kListed = {kLengthRequest, kPositionRequest};

class ControllerFindTest : public ControllerTest {
protected:
    // Titles in several scripts and cases; two hold "love", the first of
    // them tagged with an album.
    static void AddFiveSongs() {
        player().Add("C:\\music\\a.mp3", "Artist A - Song A", 200);
        player().Do({"add", "C:\\music\\b.mp3", "Artist B - Love Song", "180", "album=Album B"});
        player().Add("C:\\music\\c.mp3",
                     "\xD0\x9A\xD0\xB8\xD0\xBD\xD0\xBE - \xD0\x93\xD1\x80\xD1\x83\xD0\xBF\xD0\xBF\xD0\xB0",
                     240);                                                    // "Кино - Группа"
        player().Add("C:\\music\\d.mp3", "\xC3\x84\xC3\x84NI - Kaukaa", 60);  // "ÄÄNI - Kaukaa"
        player().Add("C:\\music\\e.mp3", "artist c - another love song", 90);
    }
};

TEST_F(ControllerFindTest, FindPrintsTheMatchesAsListPrintsThem) {
    AddFiveSongs();
    player().Select(4);
    player().ClearLog();
    ExpectPrints("find love", "  2. Artist B - Love Song\n* 5. artist c - another love song\n");
    // A search from the first entry to the first match, its title, then a
    // search from the entry after it; the last match ends it.
    EXPECT_LOGGED(Sent({kListed, Search(0, 1), Title(1), Search(2, 4), Title(4)}).data());
}

// Every word, in any order, ignoring case in every script (Windows' own
// capitals); the words of one argument and of several are the same. The
// first entry is the current one.
TEST_F(ControllerFindTest, FindTakesEveryWordInAnyOrderIgnoringCase) {
    AddFiveSongs();
    struct Case {
        const char* arguments;
        const char* lines;
    };
    const Case kCases[] = {
        {"find SONG LOVE", "  2. Artist B - Love Song\n  5. artist c - another love song\n"},
        {"find \"another love\"", "  5. artist c - another love song\n"},
        {"find artist song", "* 1. Artist A - Song A\n  2. Artist B - Love Song\n  5. artist c - another love song\n"},
        {"find \xD0\xB3\xD1\x80\xD1\x83\xD0\xBF\xD0\xBF\xD0\xB0",
         "  3. \xD0\x9A\xD0\xB8\xD0\xBD\xD0\xBE - "
         "\xD0\x93\xD1\x80\xD1\x83\xD0\xBF\xD0\xBF\xD0\xB0\n"},
        {"find \xC3\xA4\xC3\xA4ni", "  4. \xC3\x84\xC3\x84NI - Kaukaa\n"},
        {"find -- -",
         "* 1. Artist A - Song A\n  2. Artist B - Love Song\n  3. \xD0\x9A\xD0\xB8\xD0\xBD\xD0\xBE - "
         "\xD0\x93\xD1\x80\xD1\x83\xD0\xBF\xD0\xBF\xD0\xB0\n  4. \xC3\x84\xC3\x84NI - Kaukaa\n  5. "
         "artist c - another love song\n"},
    };
    for (const Case& c : kCases) {
        const ProgramRun run = RunProgramUtf8("kelotra-call.exe", c.arguments);
        EXPECT_EQ(run.exitCode, 0u) << c.arguments << ": " << run.err;
        EXPECT_EQ(run.out, c.lines) << c.arguments;
    }
}

// As grep: exit 1 when nothing matches, with nothing printed (JSON: the
// empty array); also on an empty playlist, where nothing is searched.
TEST_F(ControllerFindTest, FindExitsWithOneWhenNothingMatches) {
    for (const bool empty : {true, false}) {
        if (!empty) AddFiveSongs();
        player().ClearLog();
        const ProgramRun run = Controller("find lovely");
        EXPECT_EQ(run.exitCode, 1u) << empty;
        EXPECT_EQ(run.out, "") << empty;
        EXPECT_EQ(run.err, "") << empty;
        EXPECT_LOGGED(Sent({kListed, empty ? std::vector<Logged>{} : Search(0, 4)}).data()) << empty;
        const ProgramRun json = Controller("find --json lovely");
        EXPECT_EQ(json.exitCode, 1u) << empty;
        EXPECT_EQ(json.out, "[]\n") << empty;
    }
}

// A template's line or JSON for each match, the file read by number, the
// tags only when the template names them or --tags asks.
TEST_F(ControllerFindTest, FindFormatsEachMatchAndWritesJson) {
    AddFiveSongs();
    ExpectPrints("find --format \"{index}/{count} {file}[ ({album})]\" love",
                 "2/5 C:\\music\\b.mp3 (Album B)\n5/5 C:\\music\\e.mp3\n");
    player().ClearLog();
    ExpectPrints("find --json \"another love\"",
                 "[{\"title\":\"artist c - another love song\",\"artist\":\"artist c\",\"song\":\"another love song\","
                 "\"index\":5,\"count\":5,\"file\":\"C:\\\\music\\\\e.mp3\",\"current\":false}]\n");
    EXPECT_LOGGED(Sent({kListed, Search(0, 4), Title(4), File(4)}).data());
    const ProgramRun tagged = Controller("find --json --tags love");
    EXPECT_EQ(tagged.exitCode, 0u) << tagged.err;
    EXPECT_NE(tagged.out.find("\"file\":\"C:\\\\music\\\\b.mp3\",\"album\":\"Album B\",\"albumartist\":null"),
              std::string::npos)
        << tagged.out;
}

TEST_F(ControllerFindTest, FindRefusesWhatIsNoSearch) {
    AddFiveSongs();
    player().ClearLog();
    ExpectRefused("find \" \"", 1, "find: the search text has no word");
    ExpectRefused("find --json", 1, "find: the search text has no word");
    ExpectRefused("find --tags love", 1, "find: --tags goes with --json");
    ExpectRefused("find --format {position} love", 1, "\"{position}\" is not a field of a playlist entry");
    ExpectRefused("find --all love", 1, "find: unknown option \"--all\"");
    ExpectRefused("find " + std::string(2037, 'x'), 1,
                  "find: the search text is 2037 bytes in UTF-8, more than the 2036");
    ExpectRefused("find", 1, "find: too few arguments");
    // Each of them only found the player.
    const Logged kStateOnly[] = {
        kStatusRequest, kStatusRequest, kStatusRequest, kStatusRequest, kStatusRequest, kStatusRequest, kEnd};
    EXPECT_LOGGED(kStateOnly);
    // 2,036 bytes fit "N TEXT" with any entry number.
    const ProgramRun longest = Controller("find " + std::string(2036, 'x'));
    EXPECT_EQ(longest.exitCode, 1u);
    EXPECT_EQ(longest.err, "");
}

// findplay: the search from the first entry, then jump's select and play,
// stopping a paused song first so that the match plays from its start.
TEST_F(ControllerFindTest, FindPlayPlaysTheFirstMatchInEveryState) {
    const Logged kSelectSecond = {kMain, WM_USER, 1, 121};
    for (const StateBeforePlay& c : kStatesBeforePlay) {
        player().Reset();
        AddFiveSongs();
        player().Select(3);
        if (c.status != std::string("stopped")) player().SetStatus(c.status);
        player().ClearLog();
        ExpectPrints("findplay LOVE song", "");
        std::vector<Logged> sent = c.asked;
        const std::vector<Logged> search = Search(0, 1);
        sent.insert(sent.end(), search.begin(), search.end());
        sent.insert(sent.end(), {kLengthRequest, kSelectSecond});
        const std::vector<Logged> pressed = c.Pressed();
        sent.insert(sent.end(), pressed.begin(), pressed.end());
        EXPECT_LOGGED(sent.data()) << c.status;
        const PlayerState state = player().State();
        EXPECT_EQ(state.status, "playing") << c.status;
        EXPECT_EQ(state.playing, 1) << c.status;
        EXPECT_EQ(state.index, 1) << c.status;
    }
}

// No match, an empty playlist among them: nothing is selected or pressed
// (play on an empty list would open the player's dialog).
TEST_F(ControllerFindTest, FindPlayWithoutAMatchPressesNothing) {
    for (const bool empty : {true, false}) {
        player().Reset();
        if (!empty) AddFiveSongs();
        player().ClearLog();
        ExpectRefused("findplay lovely", 1, "findplay: no entry's title holds every word of \"lovely\"");
        EXPECT_LOGGED(Sent({empty ? std::vector<Logged>{kLengthRequest} : Search(0, 4)}).data()) << empty;
        EXPECT_EQ(player().State().status, "stopped");
    }
    ExpectRefused("findplay \" \"", 1, "findplay: the search text has no word");
}

// list reads each file by its entry number, in every state, selecting
// nothing; its JSON asks for no tag unless --tags does.
TEST_F(ControllerFindTest, ListReadsEachFileWithoutSelecting) {
    AddFiveSongs();
    player().Select(2);
    player().ClearLog();
    ExpectPrints("list --format \"{index} {file}\"",
                 "1 C:\\music\\a.mp3\n2 C:\\music\\b.mp3\n3 C:\\music\\c.mp3\n"
                 "4 C:\\music\\d.mp3\n5 C:\\music\\e.mp3\n");
    std::vector<std::vector<Logged>> files = {kListed};
    for (std::int32_t i = 0; i < 5; ++i) files.push_back(File(i));
    EXPECT_LOGGED(Sent(files).data());
    player().ClearLog();
    const ProgramRun json = Controller("list --json");
    EXPECT_EQ(json.exitCode, 0u) << json.err;
    std::vector<std::vector<Logged>> entries = {kListed};
    for (std::int32_t i = 0; i < 5; ++i) {
        entries.push_back(Title(i));
        entries.push_back(File(i));
    }
    EXPECT_LOGGED(Sent(entries).data());
    EXPECT_EQ(player().State().index, 2);
}

}  // namespace
}  // namespace e2e
