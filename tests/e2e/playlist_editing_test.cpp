// SetListAdd, SetListFile, SetListClear and SetListRemove through the real
// DLL: the insert record and the delete that reached the stand-in's playlist
// editor, and what they really did to its playlist. Every case runs under
// both skins: under the modern one the editor is a child window that only
// the main window can name, so each editor command asks it first.
#include <cstdio>
#include <initializer_list>
#include <string>
#include <vector>

#include "tests/e2e/fixture.h"

namespace e2e {
namespace {

using FileList = std::vector<std::string>;

constexpr char kA[] = "C:\\Music\\a.mp3";
constexpr char kB[] = "C:\\Music\\b.mp3";
constexpr char kC[] = "C:\\Music\\c.mp3";

// The main window asked for the editor: only when no top-level one exists.
const Logged kEditorAsked = {kMain, WM_USER, 1, 260};

class PlaylistEditingTest : public E2eTest, public ::testing::WithParamInterface<const char*> {
protected:
    void SetUp() override {
        E2eTest::SetUp();
        player().SetSkin(GetParam());
    }
    bool Modern() const { return std::string(GetParam()) == "modern"; }
    // The messages of `count` editor commands, each preceded by the request
    // for the editor under the modern skin, ended for EXPECT_LOGGED.
    std::vector<Logged> Sent(std::initializer_list<std::vector<Logged>> commands) const {
        std::vector<Logged> sent;
        for (const std::vector<Logged>& command : commands) {
            if (Modern()) sent.push_back(kEditorAsked);
            sent.insert(sent.end(), command.begin(), command.end());
        }
        sent.push_back({});
        return sent;
    }
    void AddThreeSongs() {
        player().Add(kA, "Artist A - Song A", 200);
        player().Add(kB, "Artist B - Song B", 180);
        player().Add(kC, "Artist C - Song C", 240);
    }
    static FileList Files() {
        FileList files;
        for (const Entry& entry : player().Entries()) files.push_back(entry.file);
        return files;
    }
};

// The path reaches the player byte for byte, upper case and all; the
// record's position is the length read just before.
TEST_P(PlaylistEditingTest, SetListAddAppendsToThePlayersList) {
    const struct {
        const char* path;
        const char* title;
        std::int32_t length;
    } kCases[] = {
        {"D:\\New Folder\\My SONG.Mp3", "My SONG", -1},
        {"http://Radio.Example/LIVE", "http://Radio.Example/LIVE", -1},
    };
    for (const auto& c : kCases) {
        SCOPED_TRACE(c.path);
        player().Reset();
        player().SetSkin(GetParam());
        AddThreeSongs();
        EXPECT_EQ(Call("SetListAdd", c.path), "1");
        EXPECT_LOGGED(
            Sent({{{kMain, WM_USER, 0, 124}, {kPlaylist, WM_COPYDATA, 0, kAnyLParam, 106, 264, 3, c.path}}}).data());
        const std::vector<Entry> entries = player().Entries();
        ASSERT_EQ(entries.size(), 4u);
        EXPECT_EQ(entries[3].file, c.path);
        EXPECT_EQ(entries[3].title, c.title);
        EXPECT_EQ(entries[3].length, c.length);
    }
}

// The record goes out at the old length, 3, although the list has just
// been emptied: the player, taking a position past the end as the end,
// keeps the one new file. The clear does not stop the song, which plays on
// with no entry of the list its own.
TEST_P(PlaylistEditingTest, SetListFileReplacesThePlaylist) {
    AddThreeSongs();
    player().Select(2);
    player().SetStatus("playing");
    EXPECT_EQ(Call("SetListFile", "E:\\Other\\TRACK.Ogg"), "1");
    EXPECT_LOGGED(Sent({{{kMain, WM_USER, 0, 124},
                         {kMain, WM_USER, 0, 101},
                         {kPlaylist, WM_COPYDATA, 0, kAnyLParam, 106, 264, 3, "E:\\Other\\TRACK.Ogg"}}})
                      .data());
    EXPECT_EQ(Files(), FileList({"E:\\Other\\TRACK.Ogg"}));
    const PlayerState state = player().State();
    EXPECT_EQ(state.status, "playing");
    EXPECT_EQ(state.playing, -1);
    EXPECT_EQ(state.index, 0);
}

// Inserted past the end of the emptied list, the new entries leave the
// list position on the first of them, where the clear's mark sends the
// song's end; with one file only, that entry is the last, and without
// repeat the song's end stops playback instead.
TEST_P(PlaylistEditingTest, AfterSetListFileTheSongsEndPlaysTheFirstNewEntryOrStops) {
    char temp[MAX_PATH];
    GetTempPathA(MAX_PATH, temp);
    const std::string list = std::string(temp) + "editing_two.m3u";
    FILE* file = std::fopen(list.c_str(), "wb");
    ASSERT_NE(file, nullptr);
    std::fputs("#EXTINF:10,New - One\r\nC:\\new\\one.mp3\r\n#EXTINF:10,New - Two\r\nC:\\new\\two.mp3\r\n", file);
    std::fclose(file);
    const struct {
        const char* path;
        const char* status;
    } kCases[] = {{list.c_str(), "playing"}, {"E:\\Other\\TRACK.Ogg", "stopped"}};
    for (const auto& c : kCases) {
        SCOPED_TRACE(c.path);
        player().Reset();
        player().SetSkin(GetParam());
        player().Add(kA, "Artist A - Song A", 1);
        player().Add(kB, "Artist B - Song B", 1);
        player().SetStatus("playing");
        EXPECT_EQ(Call("SetListFile", c.path), "1");
        EXPECT_EQ(Call("GetListPosition"), "1") << "the first new entry";
        player().Do({"advance", "1000"});
        const PlayerState state = player().State();
        EXPECT_EQ(state.status, c.status);
        EXPECT_EQ(state.playing, std::string(c.status) == "playing" ? 0 : -1);
        EXPECT_EQ(Call("GetListPosition"), "1");
    }
    DeleteFileA(list.c_str());
}

// The record holds 259 characters and the NUL; a longer path would name
// another file once cut, so it is refused before anything but the search
// for the editor is sent (for SetListFile that means before the list is
// cleared).
TEST_P(PlaylistEditingTest, APathLongerThanTheRecordIsRefusedUnsent) {
    const std::string fits = "C:\\" + std::string(252, 'p') + ".mp3";
    const std::string tooLong = "C:\\" + std::string(253, 'p') + ".mp3";
    ASSERT_EQ(fits.size(), 259u);
    ASSERT_EQ(tooLong.size(), 260u);
    AddThreeSongs();
    for (const char* name : {"SetListAdd", "SetListFile"}) {
        SCOPED_TRACE(name);
        player().ClearLog();
        EXPECT_EQ(Call(name, tooLong), "900");
        EXPECT_LOGGED(Sent({{}}).data());
        EXPECT_EQ(Files(), FileList({kA, kB, kC}));
    }
    player().ClearLog();
    EXPECT_EQ(Call("SetListAdd", fits), "1");
    EXPECT_LOGGED(
        Sent({{{kMain, WM_USER, 0, 124}, {kPlaylist, WM_COPYDATA, 0, kAnyLParam, 106, 264, 3, fits.c_str()}}}).data());
    EXPECT_EQ(Files(), FileList({kA, kB, kC, fits}));
}

// The player answers 1 when the list had entries, 0 when it was empty; the
// clear goes to the main window, so the skin changes nothing.
TEST_P(PlaylistEditingTest, SetListClearEmptiesThePlayersList) {
    AddThreeSongs();
    EXPECT_EQ(Call("SetListClear", "2"), "1");
    EXPECT_EQ(Call("SetListClear"), "0");
    const Logged kClear[] = {{kMain, WM_USER, 0, 101}, {kMain, WM_USER, 0, 101}, {}};
    EXPECT_LOGGED(kClear);
    EXPECT_TRUE(player().Entries().empty());
    player().SetReply("101", {-5});
    EXPECT_EQ(Call("SetListClear"), "-5");
}

// Success leaves the host's own argument in the buffer, exactly as passed.
TEST_P(PlaylistEditingTest, SetListRemoveRemovesTheNumberedEntry) {
    const struct {
        const char* argument;
        const char* result;
        std::int32_t index;  // deleted, 0-based; -1: none
        FileList left;
    } kCases[] = {
        {"2", "2", 1, {kA, kC}},       {"  2abc", "  2abc", 1, {kA, kC}}, {"3", "3", 2, {kA, kB}},
        {"1", "1", 0, {kB, kC}},       {"0", "0", -1, {kA, kB, kC}},      {"4", "0", -1, {kA, kB, kC}},
        {"-1", "0", -1, {kA, kB, kC}}, {"abc", "0", -1, {kA, kB, kC}},
    };
    for (const auto& c : kCases) {
        SCOPED_TRACE(c.argument);
        player().Reset();
        player().SetSkin(GetParam());
        AddThreeSongs();
        EXPECT_EQ(Call("SetListRemove", c.argument), c.result);
        std::vector<Logged> command = {{kMain, WM_USER, 0, 124}, {kPlaylist, WM_USER, 104, c.index}};
        if (c.index < 0) command.pop_back();
        EXPECT_LOGGED(Sent({command}).data());
        EXPECT_EQ(Files(), c.left);
    }
}

// Without a main window the length reads as 0: inserts land at position 0,
// ahead of the entries the player still holds, nothing is cleared, and
// every entry number is out of range. A hosted editor cannot be found at
// all without the main window.
TEST_P(PlaylistEditingTest, TheEditorWithoutAMainWindowSeesAnEmptyList) {
    AddThreeSongs();
    player().SetWindows("playlist");
    player().ClearLog();
    if (Modern()) {
        EXPECT_EQ(Call("SetListAdd", "C:\\First.mp3"), "900");
        EXPECT_EQ(Call("SetListFile", "C:\\Second.mp3"), "900");
        EXPECT_EQ(Call("SetListRemove", "1"), "0");
        EXPECT_NOTHING_LOGGED();
        EXPECT_EQ(Files(), FileList({kA, kB, kC}));
        return;
    }
    EXPECT_EQ(Call("SetListAdd", "C:\\First.mp3"), "1");
    EXPECT_EQ(Call("SetListFile", "C:\\Second.mp3"), "1");
    const Logged kInserts[] = {
        {kPlaylist, WM_COPYDATA, 0, kAnyLParam, 106, 264, 0, "C:\\First.mp3"},
        {kPlaylist, WM_COPYDATA, 0, kAnyLParam, 106, 264, 0, "C:\\Second.mp3"},
        {},
    };
    EXPECT_LOGGED(kInserts);
    EXPECT_EQ(Files(), FileList({"C:\\Second.mp3", "C:\\First.mp3", kA, kB, kC}));
    player().ClearLog();
    EXPECT_EQ(Call("SetListRemove", "1"), "0");
    EXPECT_EQ(Call("SetListClear"), "900");
    EXPECT_NOTHING_LOGGED();
    EXPECT_EQ(player().Entries().size(), 5u);
}

// Without the editor the inserts and the delete have nowhere to go; the
// clear needs only the main window. A main window is asked for the editor
// (a modern skin hides it from FindWindowA); with no editor named, nothing
// more is sent.
TEST_P(PlaylistEditingTest, WithoutTheEditorNothingIsInsertedOrRemoved) {
    AddThreeSongs();
    static const Logged kAskedThreeTimes[] = {
        {kMain, WM_USER, 1, 260}, {kMain, WM_USER, 1, 260}, {kMain, WM_USER, 1, 260}, {}};
    const struct {
        const char* windows;
        const Logged* log;
    } kCases[] = {{"main,studio", kAskedThreeTimes}, {"none", kNothingLogged}};
    for (const auto& c : kCases) {
        SCOPED_TRACE(c.windows);
        player().SetWindows(c.windows);
        player().ClearLog();
        EXPECT_EQ(Call("SetListAdd", "C:\\x.mp3"), "900");
        EXPECT_EQ(Call("SetListFile", "C:\\x.mp3"), "900");
        EXPECT_EQ(Call("SetListRemove", "1"), "0");
        EXPECT_LOGGED(c.log);
        EXPECT_EQ(Files(), FileList({kA, kB, kC}));
    }
    EXPECT_EQ(Call("SetListClear"), "900");
    EXPECT_NOTHING_LOGGED();
    player().SetWindows("main");
    EXPECT_EQ(Call("SetListClear"), "1");  // the list had its three entries
    EXPECT_TRUE(player().Entries().empty());
}

INSTANTIATE_TEST_SUITE_P(Skins, PlaylistEditingTest, ::testing::Values("classic", "modern"),
                         [](const ::testing::TestParamInfo<const char*>& info) { return std::string(info.param); });

}  // namespace
}  // namespace e2e
