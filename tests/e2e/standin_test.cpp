// The stand-in itself, spoken to directly as the library speaks to the
// player: other cases trust it to answer as Winamp 5.9 does (or as Winamp
// 2.x, or the known emulation), to hand out texts that really live in its
// process, and to shrug off input it cannot read.
#include <windows.h>

#include <shlobj.h>

#include <cstdio>
#include <cstring>

#include "tests/e2e/direct.h"
#include "tests/e2e/fixture.h"
#include "tests/e2e/text_codes.h"

namespace e2e {
namespace {

using direct::CopyData;
using direct::Editor;
using direct::Press;
using direct::ReadText;
using direct::Request;

constexpr WPARAM kPrevious = 40044, kPlay = 40045, kPause = 40046, kStop = 40047, kNext = 40048;

struct Record {
    char path[260];
    std::int32_t position;
};

class StandinTest : public E2eTest {
protected:
    static void AddTwoSongs() {
        player().Add("C:\\music\\one.mp3", "Artist - One", 200);
        player().Add("http://radio.example/stream", "Radio", -1);
    }
    static std::int32_t Insert(const char* path, std::int32_t position) {
        Record record = {};
        std::snprintf(record.path, sizeof record.path, "%s", path);
        record.position = position;
        return CopyData(Editor(), 106, &record, sizeof record);
    }
};

TEST_F(StandinTest, AnswersRequestsAsEachProfileDoes) {
    const struct {
        const char* profile;
        const char* status;
        std::int32_t position, length, jump, listPosition, version, unknown;
    } kCases[] = {
        {"winamp", "stopped", -1, 200, -1, 1, 0x5092, 1},     {"winamp", "playing", 5000, 200, 0, 1, 0x5092, 1},
        {"winamp", "paused", 5000, 200, 0, 1, 0x5092, 1},     {"winamp2", "stopped", -1, 200, -1, 1, 0x2081, 0},
        {"winamp2", "paused", 5000, 200, 0, 1, 0x2081, 0},    {"emulation", "stopped", -1, -1, -1, 0, 0x2080, 0},
        {"emulation", "playing", 5000, 200, 0, 0, 0x2080, 0}, {"emulation", "paused", -1, -1, 0, 0, 0x2080, 0},
    };
    for (const auto& c : kCases) {
        player().Reset();
        player().SetProfile(c.profile);
        player().Add("C:\\a.mp3", "A", 100);
        player().Add("C:\\b.mp3", "B", 200);
        player().Select(1);
        player().SetStatus(c.status);
        player().SetPosition(5000);
        const std::string where = std::string(c.profile) + ' ' + c.status;
        EXPECT_EQ(Request(105, 0), c.position) << where;
        EXPECT_EQ(Request(105, 1), c.length) << where;
        EXPECT_EQ(Request(125), c.listPosition) << where;
        EXPECT_EQ(Request(0), c.version) << where;
        EXPECT_EQ(Request(9999), c.unknown) << where;
        EXPECT_EQ(Request(106, 1000), c.jump) << where;
    }
}

// A stream has no length and no seek; a jump before the start goes to it.
TEST_F(StandinTest, KnowsAStreamHasNoLengthAndJumpsOnlyInASong) {
    AddTwoSongs();
    player().Select(1);
    EXPECT_EQ(Request(105, 1), -1);
    player().SetStatus("playing");
    EXPECT_EQ(Request(105, 1), -1);
    EXPECT_EQ(Request(106, 1000), -1);
    player().Select(0);
    Press(kPlay);  // playing: restarts at the list position
    EXPECT_EQ(Request(106, -500), 0);
    EXPECT_EQ(player().State().position, 0);
}

// Until the player has read an entry (here: played it), it does not know
// its length; a length the playlist gave counts as read. Read, a file given
// no length has the one the stand-in gives every such file, so seeking can
// be rehearsed with it.
TEST_F(StandinTest, AnEntryIsMinusOneLongUntilItHasPlayed) {
    EXPECT_EQ(Request(105, 1), -1) << "empty list";
    EXPECT_EQ(Insert("C:\\new\\song.mp3", 0), 1);
    EXPECT_EQ(Request(105, 1), -1);
    EXPECT_EQ(player().Entries().at(0).length, -1);
    Press(kPlay);
    EXPECT_EQ(Request(105, 1), kReadLengthSeconds);
    EXPECT_EQ(Request(106, 200000), 0);
    EXPECT_EQ(Request(105, 0), 200000);
    Press(kStop);
    EXPECT_EQ(Request(105, 1), kReadLengthSeconds) << "read now";
    player().Add("C:\\given.mp3", "Given", 321);
    player().Select(1);
    EXPECT_EQ(Request(105, 1), 321);
}

// Winamp 2.x answers 0 or 1 to a request it does not know, as chosen;
// Winamp 5 answers 1 and the emulation 0, whatever the choice.
TEST_F(StandinTest, TheAnswerToAnUnknownRequestIsChosenForWinamp2) {
    const struct {
        const char* profile;
        const char* unknown;
        std::int32_t answer;
    } kCases[] = {
        {"winamp2", "0", 0},
        {"winamp2", "1", 1},
        {"winamp", "0", 1},
        {"emulation", "1", 0},
    };
    for (const auto& c : kCases) {
        player().Reset();
        player().SetProfile(c.profile);
        player().Do({"unknown", c.unknown});
        const std::string where = std::string(c.profile) + " unknown " + c.unknown;
        EXPECT_EQ(Request(9999), c.answer) << where;
        if (std::string(c.profile) == "winamp") continue;
        for (const std::int32_t wide : {213, 214, 3031, 3034}) EXPECT_EQ(Request(wide), c.answer) << where << wide;
    }
    player().Reset();
    player().SetProfile("winamp2");
    EXPECT_EQ(Request(9999), 0) << "0 unless chosen";
}

// A new entry's title is its name without folder and extension, an
// address its whole text; "_" and "%20" are spaces in both.
TEST_F(StandinTest, ANewEntrysTitleIsItsNameWithSpaces) {
    const struct {
        const char* file;
        const char* title;
    } kCases[] = {
        {"C:\\music\\my_song%20two.mp3", "my song two"},
        {"http://radio.example/my_stream%20one", "http://radio.example/my stream one"},
        {"C:\\music\\.hidden", ".hidden"},
    };
    for (const auto& c : kCases) player().Do({"add", c.file});
    const std::vector<Entry> entries = player().Entries();
    ASSERT_EQ(entries.size(), std::size(kCases));
    for (std::size_t i = 0; i < entries.size(); ++i) EXPECT_EQ(entries[i].title, kCases[i].title) << kCases[i].file;
}

// The selection moves the list position alone: the song, its position,
// length and the caption stay. Out of range it is clamped; on an empty list
// an index past 0 leaves the position at -1 until the next append.
TEST_F(StandinTest, SelectMovesOnlyTheListPosition) {
    player().Add("C:\\a.mp3", "A", 100);
    player().Add("C:\\b.mp3", "B", 200);
    player().Add("C:\\c.mp3", "C", 300);
    player().SetStatus("playing");
    player().SetPosition(7000);
    const std::string caption = direct::Caption();
    const struct { std::int32_t argument, position; } kCases[] = {{2, 2}, {7, 2}, {-3, 0}, {1, 1}};
    for (const auto& c : kCases) {
        EXPECT_EQ(Request(121, c.argument), 0);
        EXPECT_EQ(Request(125), c.position) << c.argument;
        const PlayerState state = player().State();
        EXPECT_EQ(state.playing, 0) << c.argument;
        EXPECT_EQ(state.position, 7000) << c.argument;
        EXPECT_EQ(Request(105, 1), 100) << c.argument;
        EXPECT_EQ(direct::Caption(), caption) << c.argument;
    }
    Request(101);
    Request(121, 1);
    EXPECT_EQ(Request(125), -1);
    Insert("C:\\d.mp3", 0);
    EXPECT_EQ(Request(125), 0);
}

// Clear answers whether there was anything to clear and leaves the song
// playing; when it ends, play goes to the top of the list, or stops if the
// list is still empty.
TEST_F(StandinTest, ClearLeavesTheSongPlayingAndTheNextSongIsTheTop) {
    player().Add("C:\\a.mp3", "A", 1);
    player().Add("C:\\b.mp3", "B", 1);
    player().Select(1);
    player().SetStatus("playing");
    const std::string caption = direct::Caption();
    EXPECT_EQ(Request(101), 1);
    EXPECT_EQ(Request(101), 0);
    PlayerState state = player().State();
    EXPECT_EQ(state.status, "playing");
    EXPECT_EQ(state.count, 0);
    EXPECT_EQ(state.index, 0);
    EXPECT_EQ(Request(105, 1), 1) << "the song's own length";
    EXPECT_EQ(direct::Caption(), caption);
    player().Add("C:\\x.mp3", "X", 5);
    player().Add("C:\\y.mp3", "Y", 5);
    player().Do({"advance", "1000"});
    state = player().State();
    EXPECT_EQ(state.status, "playing");
    EXPECT_EQ(state.playing, 0) << "the top of the list, not the one after the list position";
    Request(101);
    player().Do({"advance", "5000"});
    EXPECT_EQ(player().State().status, "stopped");
    EXPECT_EQ(direct::Caption(), "Winamp 5.9.2 Build 10042");
}

// Play resumes a paused song; next and previous play the new entry while
// playing or paused, and only move the list position while stopped; at an
// end without repeat nothing happens.
TEST_F(StandinTest, ButtonsActAsThePlayersButtons) {
    player().Add("C:\\a.mp3", "A", 100);
    player().Add("C:\\b.mp3", "B", 100);
    player().SetStatus("paused");
    player().SetPosition(4000);
    Press(kPlay);
    PlayerState state = player().State();
    EXPECT_EQ(state.status, "playing");
    EXPECT_EQ(state.position, 4000) << "resumed where it paused";
    Press(kPause);
    Press(kNext);
    state = player().State();
    EXPECT_EQ(state.status, "playing");
    EXPECT_EQ(state.playing, 1);
    Press(kNext);
    EXPECT_EQ(player().State().playing, 1) << "the end, without repeat";
    Press(kStop);
    Press(kPrevious);
    state = player().State();
    EXPECT_EQ(state.status, "stopped");
    EXPECT_EQ(state.index, 0);
    EXPECT_EQ(state.caption, "1. A - Winamp [Stopped]");
    Press(kPrevious);
    EXPECT_EQ(player().State().index, 0) << "the start, without repeat";
    player().SetRepeat(true);
    Press(kPrevious);
    EXPECT_EQ(player().State().index, 1) << "repeat wraps";
    Press(kStop);
    EXPECT_EQ(player().State().caption, "2. B - Winamp [Stopped]") << "stop when stopped does nothing";
}

// With shuffle, Previous at the start of the shuffle order does nothing,
// even with repeat; without shuffle repeat wraps.
TEST_F(StandinTest, PreviousAtTheStartOfTheShuffleOrderDoesNothingEvenWithRepeat) {
    for (int i = 0; i < 5; ++i) player().Add("C:\\" + std::to_string(i) + ".mp3", std::to_string(i), 10);
    player().SetShuffle(true);
    std::int32_t position = Request(125);
    for (int i = 0; i < 5; ++i) {
        Press(kPrevious);
        const std::int32_t now = Request(125);
        if (now == position) break;
        position = now;
    }
    Press(kPrevious);
    ASSERT_EQ(Request(125), position) << "the start of the shuffle order";
    player().SetRepeat(true);
    Press(kPrevious);
    EXPECT_EQ(Request(125), position) << "repeat does not wrap it";
    player().SetStatus("playing");
    Press(kPrevious);
    EXPECT_EQ(player().State().playing, position) << "playing: nothing either";
    player().SetShuffle(false);
    player().Select(0);
    Press(kPlay);
    Press(kPrevious);
    EXPECT_EQ(player().State().playing, 4) << "without shuffle repeat wraps";
}

// The switches answer 1 and change only when they differ; shuffle turned on
// while stopped puts the list position on some entry.
TEST_F(StandinTest, SwitchesAnswerOneAndShuffleMovesAStoppedListPosition) {
    for (int i = 0; i < 8; ++i) player().Add("C:\\" + std::to_string(i) + ".mp3", std::to_string(i), 10);
    EXPECT_EQ(Request(253, 1), 1);
    EXPECT_EQ(Request(253, 1), 1);
    EXPECT_EQ(Request(251), 1);
    EXPECT_EQ(Request(252, 1), 1);
    const std::int32_t position = Request(125);
    EXPECT_GE(position, 0);
    EXPECT_LT(position, 8);
    EXPECT_EQ(Request(252, 1), 1);
    EXPECT_EQ(Request(125), position) << "unchanged: no switch";
}

// The volume is stored modulo 256; the stream figures are the decoder's
// last report in every state, 0 before anything played.
TEST_F(StandinTest, VolumeWrapsAndStreamFiguresStayAfterStop) {
    player().SetVolume(77);
    EXPECT_EQ(Request(122, -666), 77);
    Request(122, 300);
    EXPECT_EQ(Request(122, -666), 44);
    Request(122, -5);
    EXPECT_EQ(player().State().volume, 251);
    AddTwoSongs();
    EXPECT_EQ(Request(126, 0), 0);
    player().SetStatus("playing");
    player().SetStatus("stopped");
    EXPECT_EQ(Request(126, 0), 44);
    EXPECT_EQ(Request(126, 1), 128);
    EXPECT_EQ(Request(126, 2), 2);
}

// One static buffer for both ANSI texts, overwritten by each request; the
// title at most 399 bytes. The emulation gives the current entry's texts.
TEST_F(StandinTest, HandsOutEntryTextsInOneSharedBuffer) {
    AddTwoSongs();
    player().Add("C:\\long.mp3", std::string(500, 'x'), 10);
    const std::int32_t file = Request(211, 0);
    EXPECT_EQ(ReadText(file), "C:\\music\\one.mp3");
    const std::int32_t title = Request(212, 1);
    EXPECT_EQ(title, file);
    EXPECT_EQ(ReadText(file), "Radio");
    EXPECT_EQ(ReadText(Request(212, 2)), std::string(399, 'x'));
    EXPECT_EQ(Request(212, 3), 0);
    EXPECT_EQ(Request(211, -1), 0);
    player().SetProfile("emulation");
    EXPECT_EQ(ReadText(Request(212, 1)), "Artist - One") << "the emulation gives the current entry";
    player().SetReply("212", {0x10});
    EXPECT_EQ(Request(212, 0), 0x10);
}

// The record goes in at its position (past the end: appended); the position
// moves by what went in before it; into an empty list it lands on the last
// entry inserted. Records the stand-in cannot read whole insert nothing.
TEST_F(StandinTest, InsertsARecordAtItsPositionAndRefusesBadOnes) {
    AddTwoSongs();
    player().Select(1);
    HWND editor = FindWindowA("Winamp PE", nullptr);
    Record record = {};
    std::strcpy(record.path, "C:\\new\\my_song%20two.mp3");
    record.position = 1;
    EXPECT_EQ(CopyData(editor, 106, &record, sizeof record), 1);
    EXPECT_EQ(player().State().index, 2);
    record.position = 99;
    std::strcpy(record.path, "C:\\new\\last.mp3");
    EXPECT_EQ(CopyData(editor, 106, &record, sizeof record), 1);
    EXPECT_EQ(CopyData(editor, 106, &record, 100), 0) << "short block";
    EXPECT_EQ(CopyData(editor, 7, &record, sizeof record), 0) << "another code";
    EXPECT_EQ(CopyData(editor, 106, nullptr, 0), 0) << "no data";
    record.path[0] = '\0';
    EXPECT_EQ(CopyData(editor, 106, &record, sizeof record), 1) << "an empty path adds nothing";
    std::memset(record.path, 'x', sizeof record.path);
    EXPECT_EQ(CopyData(editor, 106, &record, sizeof record), 0) << "path without its NUL";
    const std::vector<Entry> entries = player().Entries();
    ASSERT_EQ(entries.size(), 4u);
    EXPECT_EQ(entries[1].file, "C:\\new\\my_song%20two.mp3");
    EXPECT_EQ(entries[1].title, "my song two");
    EXPECT_EQ(entries[3].file, "C:\\new\\last.mp3");
    const std::string unterminated(260, 'x');
    const Logged kInserts[] = {
        {kPlaylist, WM_COPYDATA, 0, kAnyLParam, 106, 264, 1, "C:\\new\\my_song%20two.mp3"},
        {kPlaylist, WM_COPYDATA, 0, kAnyLParam, 106, 264, 99, "C:\\new\\last.mp3"},
        {kPlaylist, WM_COPYDATA, 0, kAnyLParam, 106, 100, 0, "C:\\new\\last.mp3"},
        {kPlaylist, WM_COPYDATA, 0, kAnyLParam, 7, 264, 99, "C:\\new\\last.mp3"},
        {kPlaylist, WM_COPYDATA, 0, kAnyLParam, 106, 0, 0, ""},
        {kPlaylist, WM_COPYDATA, 0, kAnyLParam, 106, 264, 99, ""},
        {kPlaylist, WM_COPYDATA, 0, kAnyLParam, 106, 264, 99, unterminated.c_str()},
        {},
    };
    EXPECT_LOGGED(kInserts);
}

// Deleting at or before the list position moves it back, never below 0;
// the song plays on, also when its own entry goes.
TEST_F(StandinTest, DeletesByIndexAndPlaysOn) {
    AddTwoSongs();
    player().Add("C:\\three.mp3", "Three", 3);
    player().Select(2);
    player().SetStatus("playing");
    for (const LPARAM index : {LPARAM{-1}, LPARAM{3}, LPARAM{2}}) {
        EXPECT_EQ(SendMessageA(Editor(), WM_USER, 104, index), 0);
    }
    PlayerState state = player().State();
    EXPECT_EQ(state.count, 2);
    EXPECT_EQ(state.index, 1) << "its predecessor is current";
    EXPECT_EQ(state.status, "playing");
    EXPECT_EQ(state.playing, -1);
    SendMessageA(Editor(), WM_USER, 104, 0);
    SendMessageA(Editor(), WM_USER, 104, 0);
    state = player().State();
    EXPECT_EQ(state.count, 0);
    EXPECT_EQ(state.index, 0);
    EXPECT_EQ(state.status, "playing");
}

// The folder's files in the order the system lists them, a subfolder's
// where it is met; `playable` says which of them a player plays.
void ListFolder(const std::string& folder, bool (*playable)(const std::string&), std::vector<std::string>* files) {
    WIN32_FIND_DATAA found;
    HANDLE search = FindFirstFileA((folder + "\\*").c_str(), &found);
    if (search == INVALID_HANDLE_VALUE) return;
    do {
        const std::string name = found.cFileName;
        if (name == "." || name == "..") continue;
        if ((found.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY) != 0)
            ListFolder(folder + "\\" + name, playable, files);
        else if (playable(name))
            files->push_back(folder + "\\" + name);
    } while (FindNextFileA(search, &found));
    FindClose(search);
}

// A playlist file and a folder expand into their entries on insert: the
// folder into its playable files in directory order, a subfolder's where it
// is met; a playlist in it, and files no input plug-in plays, are left out.
TEST_F(StandinTest, APlaylistFileOrAFolderExpandsOnInsert) {
    char temp[MAX_PATH];
    GetTempPathA(MAX_PATH, temp);
    const std::string folder = std::string(temp) + "standin_expand";
    CreateDirectoryA(folder.c_str(), nullptr);
    CreateDirectoryA((folder + "\\sub").c_str(), nullptr);
    const char* const kFiles[] = {"\\b.mp3",     "\\a.mp3",     "\\sub\\c.mp3", "\\D.FLAC",
                                  "\\notes.txt", "\\inner.m3u", "\\README"};
    for (const char* name : kFiles) {
        FILE* file = std::fopen((folder + name).c_str(), "wb");
        ASSERT_NE(file, nullptr);
        std::fclose(file);
    }
    const std::string list = std::string(temp) + "standin_expand.m3u";
    FILE* file = std::fopen(list.c_str(), "wb");
    ASSERT_NE(file, nullptr);
    std::fputs("#EXTM3U\r\n#EXTINF:215,Band - Tune\r\nC:\\m\\tune.mp3\r\nrelative.ogg\r\n", file);
    std::fclose(file);
    EXPECT_EQ(Insert(list.c_str(), 0), 1);
    EXPECT_EQ(player().State().index, 1) << "into an empty list: on the last entry inserted";
    EXPECT_EQ(Insert(folder.c_str(), 99), 1);
    std::vector<std::string> listed;
    ListFolder(
        folder, [](const std::string& name) { return name != "notes.txt" && name != "inner.m3u" && name != "README"; },
        &listed);
    for (const char* name : kFiles) DeleteFileA((folder + name).c_str());
    RemoveDirectoryA((folder + "\\sub").c_str());
    RemoveDirectoryA(folder.c_str());
    DeleteFileA(list.c_str());
    ASSERT_EQ(listed.size(), 4u);
    const std::vector<Entry> entries = player().Entries();
    ASSERT_EQ(entries.size(), 6u);
    EXPECT_EQ(entries[0].title, "Band - Tune");
    EXPECT_EQ(entries[0].length, 215);
    EXPECT_EQ(entries[1].file, std::string(temp) + "relative.ogg");
    EXPECT_EQ(entries[1].length, -1);
    for (std::size_t i = 0; i < listed.size(); ++i) EXPECT_EQ(entries[2 + i].file, listed[i]) << i;
}

// Writes a shortcut (.lnk) to `target` as the shell does.
bool MakeShortcut(const std::wstring& shortcut, const std::wstring& target) {
    CoInitializeEx(nullptr, COINIT_APARTMENTTHREADED);
    IShellLinkW* link = nullptr;
    IPersistFile* file = nullptr;
    const bool made = SUCCEEDED(CoCreateInstance(CLSID_ShellLink, nullptr, CLSCTX_INPROC_SERVER, IID_IShellLinkW,
                                                 reinterpret_cast<void**>(&link))) &&
                      SUCCEEDED(link->SetPath(target.c_str())) &&
                      SUCCEEDED(link->QueryInterface(IID_IPersistFile, reinterpret_cast<void**>(&file))) &&
                      SUCCEEDED(file->Save(shortcut.c_str(), TRUE));
    if (file != nullptr) file->Release();
    if (link != nullptr) link->Release();
    CoUninitialize();
    return made;
}

// A shortcut inserts its target, expanded as that would be; a broken one
// (its target gone) adds nothing, although the insert still answers 1.
TEST_F(StandinTest, AShortcutInsertsItsTargetAndABrokenOneNothing) {
    wchar_t temp[MAX_PATH];
    GetTempPathW(MAX_PATH, temp);
    const std::wstring song = std::wstring(temp) + L"standin_target.mp3";
    const std::wstring folder = std::wstring(temp) + L"standin_target_folder";
    const std::wstring inFolder = folder + L"\\inside.ogg";
    const std::wstring toSong = std::wstring(temp) + L"standin_song.lnk";
    const std::wstring toFolder = std::wstring(temp) + L"standin_folder.lnk";
    CreateDirectoryW(folder.c_str(), nullptr);
    for (const std::wstring& name : {song, inFolder}) {
        HANDLE made = CreateFileW(name.c_str(), GENERIC_WRITE, 0, nullptr, CREATE_ALWAYS, 0, nullptr);
        ASSERT_NE(made, INVALID_HANDLE_VALUE);
        CloseHandle(made);
    }
    ASSERT_TRUE(MakeShortcut(toSong, song));
    ASSERT_TRUE(MakeShortcut(toFolder, folder));
    const std::string narrowSong = NarrowTo(toSong, CP_ACP);
    EXPECT_EQ(Insert(narrowSong.c_str(), 0), 1);
    EXPECT_EQ(Insert(NarrowTo(toFolder, CP_ACP).c_str(), 99), 1);
    DeleteFileW(song.c_str());
    EXPECT_EQ(Insert(narrowSong.c_str(), 99), 1) << "broken";
    DeleteFileW(toSong.c_str());
    EXPECT_EQ(Insert(narrowSong.c_str(), 99), 1) << "no shortcut at all";
    DeleteFileW(toFolder.c_str());
    DeleteFileW(inFolder.c_str());
    RemoveDirectoryW(folder.c_str());
    const std::vector<Entry> entries = player().Entries();
    ASSERT_EQ(entries.size(), 2u);
    EXPECT_EQ(entries[0].file, NarrowTo(song, CP_UTF8));
    EXPECT_EQ(entries[0].title, "standin target");
    EXPECT_EQ(entries[1].file, NarrowTo(inFolder, CP_UTF8));
}

TEST_F(StandinTest, ScriptedRepliesComeInTurnAndTheLastRepeats) {
    AddTwoSongs();
    player().SetReply("104", {1, 3, 1, 0});
    for (const std::int32_t expected : {1, 3, 1, 0, 0}) EXPECT_EQ(Request(104), expected);
    player().SetReply("104", {});
    EXPECT_EQ(Request(104), 0) << "the model answers again";
}

TEST_F(StandinTest, RunsACommandOnTheNthMessage) {
    AddTwoSongs();
    player().ClearLog();
    player().After("#2", {"status", "playing"});
    EXPECT_EQ(Request(104), 0);
    EXPECT_EQ(Request(124), 2);
    EXPECT_EQ(Request(104), 1);
}

TEST_F(StandinTest, LoadsAnM3uPlaylist) {
    char folder[MAX_PATH];
    GetTempPathA(MAX_PATH, folder);
    const std::string path = std::string(folder) + "standin_test.m3u";
    FILE* file = std::fopen(path.c_str(), "wb");
    ASSERT_NE(file, nullptr);
    std::fputs(
        "#EXTM3U\r\n#EXTINF:215,Band - Tune\r\nC:\\m\\tune.mp3\r\nD:\\bare.ogg\r\n"
        "#EXTINF:-1,Live\r\nhttp://x.example/live\r\n",
        file);
    std::fclose(file);
    player().Do({"load", path});
    DeleteFileA(path.c_str());
    const std::vector<Entry> entries = player().Entries();
    ASSERT_EQ(entries.size(), 3u);
    EXPECT_EQ(entries[0].file, "C:\\m\\tune.mp3");
    EXPECT_EQ(entries[0].title, "Band - Tune");
    EXPECT_EQ(entries[0].length, 215);
    EXPECT_EQ(entries[1].title, "bare");
    EXPECT_EQ(entries[1].length, -1);
    EXPECT_EQ(entries[2].length, -1);
}

}  // namespace
}  // namespace e2e
