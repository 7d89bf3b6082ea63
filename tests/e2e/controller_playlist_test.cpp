// kelotra-call's playlist verbs against the stand-in: list, jump, add,
// remove, clear; the playlist they leave and the messages they sent.
#include <vector>

#include "tests/e2e/controller_fixture.h"

namespace e2e {
namespace {

class ControllerPlaylistTest : public ControllerTest {
protected:
    static std::vector<std::string> Files() {
        std::vector<std::string> files;
        for (const Entry& entry : player().Entries()) files.push_back(entry.file);
        return files;
    }
};

// What a verb asks about the player's state when it is stopped: the status request and no more.
// Tests with a playing song expect further requests.
const Logged kFoundStopped = kStatusRequest;

// GetListTitleUtf8: the wide title request.
Logged TitleRequest(std::int32_t index) { return {kMain, WM_USER, index, 213}; }
const Logged kVersionRequest = {kMain, WM_USER, 0, 0};

// SetListAddUtf8: the player's version, which takes the wide insert.
std::vector<Logged> Inserted(std::int32_t position, const char* path) {
    // Version and length are asked again for each insert, so adding three paths logs this group
    // three times, with the position one higher each time.
    return {kVersionRequest, kLengthRequest, {kPlaylist, WM_COPYDATA, 0, kAnyLParam, 114, 524, position, path}};
}

TEST_F(ControllerPlaylistTest, ListNumbersEveryEntryAndMarksTheCurrent) {
    PlaySecondOfThreeSongs();
    player().ClearLog();
    ExpectPrints("list", "  1. Artist A - Song A\n* 2. Artist B - Song B\n  3. Artist C - Song C\n");
    std::vector<Logged> listed = {kStatusRequest, kStatusRequest, kLengthRequest, kPositionRequest};
    // Each title has a length request of its own before it. The titles are asked for by index 0 to
    // 2 though the lines are numbered 1 to 3.
    for (std::int32_t i = 0; i < 3; ++i) listed.insert(listed.end(), {kLengthRequest, TitleRequest(i)});
    listed.push_back(kEnd);
    EXPECT_LOGGED(listed.data());
}

TEST_F(ControllerPlaylistTest, ListAlignsTheNumbersAndPrintsNothingWhenEmpty) {
    ExpectPrints("list", "");
    std::string listed;
    // Ten entries make the numbers two characters wide, so the first nine get a space in front: "
    // 1. Song 1", "*  9. Song 9", "  10. Song 10".
    for (int i = 1; i <= 10; ++i) {
        const std::string number = std::to_string(i);
        player().Add("C:\\m\\" + number + ".mp3", "Song " + number, 60);
        listed.append(i == 9 ? "* " : "  ").append(i < 10 ? " " : "").append(number).append(". Song ");
        listed.append(number).append("\n");
    }
    // Index 8 is the ninth entry, the one given the star above.
    player().Select(8);
    ExpectPrints("list", listed);
}

// A template of an entry's fields gives each entry's line; it asks only for
// what its fields need (no titles for numbers alone).
TEST_F(ControllerPlaylistTest, ListFormatsEachEntryFromATemplate) {
    PlaySecondOfThreeSongs();
    player().Add("C:\\music\\d.mp3", "Instrumental", 60);
    // The bracketed part vanishes when its field is empty: the fourth entry has no artist, so
    // neither the colon nor the space after it is printed.
    ExpectPrints("list --format \"{index}/{count} [{artist}: ]{song}\"",
                 "1/4 Artist A: Song A\n2/4 Artist B: Song B\n3/4 Artist C: Song C\n4/4 Instrumental\n");
    player().ClearLog();
    ExpectPrints("list --format {index}", "1\n2\n3\n4\n");
    // Four entries, but not one title request.
    const Logged kNumbersOnly[] = {kStatusRequest, kStatusRequest, kLengthRequest, kPositionRequest, kEnd};
    EXPECT_LOGGED(kNumbersOnly);
}

TEST_F(ControllerPlaylistTest, ListRefusesWhatIsNoFieldOfAnEntry) {
    AddThreeSongs();
    // A field that now knows but an entry lacks gets another message than a misspelt one, and
    // brackets do not hide it from the check.
    ExpectRefused("list --format {position}", 1, "list: --format: \"{position}\" is not a field of a playlist entry");
    ExpectRefused("list --format \"[{status}]\"", 1, "\"{status}\" is not a field of a playlist entry");
    ExpectRefused("list --format {artst}", 1, "list: --format: unknown field \"{artst}\"");
    ExpectRefused("list --json --format {title}", 1, "--json and --format exclude each other");
    ExpectRefused("list --format", 1, "list: --format needs a value");
    ExpectRefused("list --all", 1, "list: unknown option \"--all\"");
}

TEST_F(ControllerPlaylistTest, JumpSelectsAndPlays) {
    AddThreeSongs();
    player().ClearLog();
    ExpectPrints("jump 3", "");
    const PlayerState state = player().State();
    EXPECT_EQ(state.index, 2);
    EXPECT_EQ(state.status, "playing");
    // The controller's length check, then SetListPosition's own.
    const Logged kJumped[] = {kFoundStopped, kLengthRequest, kLengthRequest, {kMain, WM_USER, 2, 121}, kPlayButton,
                              kEnd};
    EXPECT_LOGGED(kJumped);
}

TEST_F(ControllerPlaylistTest, JumpRefusesEntriesOutOfRange) {
    AddThreeSongs();
    player().ClearLog();
    // Beyond the end, also beyond 32 bits (the library would read another
    // number): the length says so, nothing is selected.
    for (const char* number : {"4", "4294967297"}) {
        // 4294967297 is 2^32 + 1: cut to 32 bits it would be 1, an entry that exists. The number
        // therefore has to be compared with the length before it is narrowed.
        player().ClearLog();
        ExpectRefused(std::string("jump ") + number, 1,
                      std::string("jump: there is no entry ") + number + ": the playlist has 3 entries");
        const Logged kNotSent[] = {kFoundStopped, kLengthRequest, kEnd};
        EXPECT_LOGGED(kNotSent) << number;
    }
    // These are refused for their form, whatever the length; "+2" is refused though entry 2
    // exists.
    for (const char* bad : {"0", "-1", "abc", "1.5", "+2"}) {
        ExpectRefused(std::string("jump ") + bad, 1, std::string("jump: \"") + bad + "\" is not an entry number");
    }
    EXPECT_EQ(player().State().status, "stopped");
}

// Play resumes a paused song whatever is selected: jump stops it first, so
// that entry N plays in every state and the verbs agree on it afterwards.
TEST_F(ControllerPlaylistTest, JumpPlaysTheEntryInEveryState) {
    const Logged kSelectThird = {kMain, WM_USER, 2, 121};
    for (const StateBeforePlay& c : kStatesBeforePlay) {
        // Each round starts from a fresh player, so the state left by the last jump does not leak
        // into the next.
        player().Reset();
        PlaySecondOfThreeSongs();
        player().SetStatus(c.status);
        player().ClearLog();
        ExpectPrints("jump 3", "");
        // The requests about the state and the buttons pressed depend on the state before; the two
        // length checks and the selection between them do not. No kEnd is added here, so the list
        // has to end with the one from Pressed().
        std::vector<Logged> jumped = c.asked;
        jumped.insert(jumped.end(), {kLengthRequest, kLengthRequest, kSelectThird});
        const std::vector<Logged> pressed = c.Pressed();
        jumped.insert(jumped.end(), pressed.begin(), pressed.end());
        EXPECT_LOGGED(jumped.data()) << c.status;
        const PlayerState state = player().State();
        EXPECT_EQ(state.status, "playing") << c.status;
        // The index is only the selection. That the song playing is also the third shows that the
        // second one was not resumed.
        EXPECT_EQ(state.playing, 2) << c.status;
        EXPECT_EQ(state.index, 2) << c.status;
        ExpectPrints("status", "Playing\n");
        // Position 0:00 shows a start from the beginning, not from where the second song stood.
        ExpectPrints("now --format \"{index}|{title}|{caption}|{position}\"",
                     "3|Artist C - Song C|Artist C - Song C|0:00\n");
        ExpectPrints("list", "  1. Artist A - Song A\n  2. Artist B - Song B\n* 3. Artist C - Song C\n");
    }
}

TEST_F(ControllerPlaylistTest, AddAppendsEachPathInOrder) {
    AddThreeSongs();
    // Local paths must exist for add to take them, so both files are put in place first; the
    // address needs none.
    const ScratchFiles files({"C:\\music\\d.mp3", "C:\\music\\e f.mp3"});
    player().ClearLog();
    ExpectPrints("add C:\\music\\d.mp3 \"C:\\music\\e f.mp3\" http://radio.example/live", "");
    EXPECT_EQ(Files(),
              (std::vector<std::string>{"C:\\music\\a.mp3", "C:\\music\\b.mp3", "C:\\music\\c.mp3", "C:\\music\\d.mp3",
                                        "C:\\music\\e f.mp3", "http://radio.example/live"}));
    // The state is asked for once per command, not once per path.
    std::vector<Logged> added = {kFoundStopped};
    for (const std::vector<Logged>& insert : {Inserted(3, "C:\\music\\d.mp3"), Inserted(4, "C:\\music\\e f.mp3"),
                                              Inserted(5, "http://radio.example/live")}) {
        added.insert(added.end(), insert.begin(), insert.end());
    }
    added.push_back(kEnd);
    EXPECT_LOGGED(added.data());
}

TEST_F(ControllerPlaylistTest, AddNamesAFileByItsFullPath) {
    char full[MAX_PATH];
    // Resolves the name against this process's current directory, so the controller has to run in
    // the same one. On success the result is the length without the terminating null; 0 means
    // failure.
    const DWORD length = GetFullPathNameA("song.mp3", MAX_PATH, full, nullptr);
    ASSERT_GT(length, 0u);
    const ScratchFiles file({std::string(full, length)});
    ExpectPrints("add song.mp3", "");
    EXPECT_EQ(Files(), std::vector<std::string>{std::string(full, length)});
}

TEST_F(ControllerPlaylistTest, AddRefusesBeforeAddingAnything) {
    AddThreeSongs();
    const std::string folder = "C:\\kelotra-long\\";
    // The folder has 16 characters, so 243 times x brings the path to 259, the longest that is
    // accepted.
    const std::string longest = folder + std::string(259 - folder.size(), 'x');
    const std::string longPath = longest + "x";  // 260 characters
    const ScratchFiles files({"C:\\music\\d.mp3", longest});
    player().ClearLog();
    // The first path is good in both commands, so an unchanged playlist shows that every path is
    // checked before the first insert.
    ExpectRefused("add C:\\music\\d.mp3 " + longPath, 1, "add: the path \"" + longPath + "\" is longer than 259");
    ExpectRefused("add C:\\music\\d.mp3 \"\"", 1, "add: an empty path");
    EXPECT_EQ(Files().size(), 3u);
    // One state request for each of the two refused commands, and no insert.
    const Logged kStateOnly[] = {kFoundStopped, kFoundStopped, kEnd};
    EXPECT_LOGGED(kStateOnly);
    ExpectPrints("add " + longest, "");  // 259 characters fit
    EXPECT_EQ(Files().size(), 4u);
}

TEST_F(ControllerPlaylistTest, AddAndRemoveNeedThePlaylistEditor) {
    AddThreeSongs();
    // Leaves only the main window. Inserts and removals are sent to the playlist window, so both
    // verbs must refuse; the file exists, so its absence cannot be the reason.
    player().SetWindows("main");
    const ScratchFiles file({"C:\\music\\d.mp3"});
    ExpectRefused("add C:\\music\\d.mp3", 3, "add: the player's playlist editor window is not open");
    ExpectRefused("remove 1", 3, "remove: the player's playlist editor window is not open");
    EXPECT_EQ(Files().size(), 3u);
}

TEST_F(ControllerPlaylistTest, RemoveTakesOutOneEntry) {
    AddThreeSongs();
    player().ClearLog();
    ExpectPrints("remove 2", "");
    EXPECT_EQ(Files(), (std::vector<std::string>{"C:\\music\\a.mp3", "C:\\music\\c.mp3"}));
    // Here the index is the last parameter, 1 for entry 2, where a jump sends it before the
    // command number.
    const Logged kRemoved[] = {kFoundStopped, kLengthRequest, {kPlaylist, WM_USER, 104, 1}, kEnd};
    EXPECT_LOGGED(kRemoved);

    player().ClearLog();
    ExpectRefused("remove 3", 1, "remove: there is no entry 3: the playlist has 2 entries");
    // A refused removal asks for the length twice, a successful one once.
    const Logged kRefused[] = {kFoundStopped, kLengthRequest, kLengthRequest, kEnd};
    EXPECT_LOGGED(kRefused);
    ExpectRefused("remove 0", 1, "remove: \"0\" is not an entry number");
    ExpectRefused("remove 4294967297", 1, "remove: there is no entry 4294967297: the playlist has 2 entries");
    EXPECT_EQ(Files().size(), 2u);
}

TEST_F(ControllerPlaylistTest, ClearEmptiesThePlaylist) {
    AddThreeSongs();
    player().ClearLog();
    ExpectPrints("clear", "");
    EXPECT_EQ(player().State().count, 0);
    // Goes to the main window, unlike add and remove, and needs no length.
    const Logged kCleared[] = {kFoundStopped, {kMain, WM_USER, 0, 101}, kEnd};
    EXPECT_LOGGED(kCleared);
}

// A local path must be there: the player would add a missing file all the
// same, an entry that never plays. Addresses are the player's to find.
TEST_F(ControllerPlaylistTest, AddRefusesALocalPathThatIsNotThere) {
    AddThreeSongs();
    const ScratchFiles file({"C:\\music\\d.mp3"});
    player().ClearLog();
    // One missing file in a folder used by the other tests and one in a folder that is missing
    // too. The good path before them must not be added either.
    for (const char* missing : {"C:\\music\\none.mp3", "C:\\nowhere\\d.mp3"}) {
        ExpectRefused(std::string("add C:\\music\\d.mp3 ") + missing, 1,
                      std::string("add: there is no file or folder \"") + missing + "\"");
    }
    const Logged kStateOnly[] = {kFoundStopped, kFoundStopped, kEnd};
    EXPECT_LOGGED(kStateOnly);
    EXPECT_EQ(Files().size(), 3u);
    // Neither address exists, yet both are passed on: the check on disk is for local paths alone.
    ExpectPrints("add http://radio.example/none mms://radio.example/none", "");
    EXPECT_EQ(Files().size(), 5u);
}

// A folder adds what the player adds of it: its media files by their
// extensions, in name order, a subfolder's where its name comes; not its
// playlist, its pictures or a file without an extension.
TEST_F(ControllerPlaylistTest, AFolderAddsItsMediaFilesInNameOrder) {
    const std::string folder = "C:\\kelotra-folder\\";
    // The order ignores case: "a-sub" precedes "A.flac" because the hyphen sorts before the point,
    // while a comparison by bytes would put the capital A first. "x.MP3" shows that the
    // extension's case does not matter either.
    const std::vector<std::string> media = {
        folder + "a-sub\\x.MP3",       folder + "A.flac", folder + "b.mp3", folder + "sub\\c.ogg",
        folder + "sub\\deeper\\d.wma", folder + "zz.wav"};
    std::vector<std::string> all = media;
    // Files that must be left out, one of them inside a subfolder so that the filter is tested
    // there as well.
    all.insert(all.end(), {folder + "list.m3u8", folder + "cover.jpg", folder + "notes", folder + "sub\\x.lnk"});
    const ScratchFiles files(all);
    player().ClearLog();
    ExpectPrints("add C:\\kelotra-folder", "");
    EXPECT_EQ(Files(), media);
    std::vector<Logged> added = {kFoundStopped};
    for (std::size_t i = 0; i < media.size(); ++i) {
        // The playlist starts empty, so the place in the expected order is also the insert
        // position.
        const std::vector<Logged> insert = Inserted(static_cast<std::int32_t>(i), media[i].c_str());
        added.insert(added.end(), insert.begin(), insert.end());
    }
    added.push_back(kEnd);
    EXPECT_LOGGED(added.data());
    // Its name with a backslash at the end: the same.
    player().Reset();
    // The player was reset before this, since a second add would otherwise append the six files
    // again.
    ExpectPrints("add " + folder, "");
    EXPECT_EQ(Files(), media);
}

TEST_F(ControllerPlaylistTest, AFolderWithoutMediaFilesIsRefused) {
    AddThreeSongs();
    const ScratchFiles files({"C:\\music\\d.mp3", "C:\\kelotra-empty\\list.m3u8", "C:\\kelotra-empty\\cover.jpg"});
    // The good file comes first and must still not be added: one folder without media refuses the
    // whole command.
    ExpectRefused("add C:\\music\\d.mp3 C:\\kelotra-empty", 1,
                  "add: the folder \"C:\\kelotra-empty\" holds no media files");
    EXPECT_EQ(Files().size(), 3u);
}

}  // namespace
}  // namespace e2e
