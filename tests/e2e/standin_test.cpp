// The stand-in itself, spoken to directly as the library speaks to the
// player: other cases trust it to behave like the real player (or like the
// known emulation), to hand out texts that really live in its process, and
// to shrug off input the player would not understand.
#include <cstring>

#include "tests/e2e/fixture.h"

namespace e2e {
namespace {

constexpr char kMainClass[] = "Winamp v1.x";
constexpr char kPlaylistClass[] = "Winamp PE";

struct Record {
    char path[260];
    std::int32_t position;
};

class StandinTest : public E2eTest {
protected:
    static HWND Main() { return FindWindowA(kMainClass, nullptr); }
    static std::int32_t Request(std::int32_t number, std::int32_t argument = 0) {
        return static_cast<std::int32_t>(SendMessageA(Main(), WM_USER, argument, number));
    }
    static std::string Caption() {
        char text[2048] = {};
        GetWindowTextA(Main(), text, sizeof text);
        return text;
    }
    static std::int32_t Insert(std::uint32_t dwData, const void* data, std::uint32_t size) {
        COPYDATASTRUCT block = {dwData, size, const_cast<void*>(data)};
        return static_cast<std::int32_t>(
            SendMessageA(FindWindowA(kPlaylistClass, nullptr), WM_COPYDATA, 0, reinterpret_cast<LPARAM>(&block)));
    }
    static std::string ReadText(std::int32_t address) {
        DWORD processId = 0;
        GetWindowThreadProcessId(Main(), &processId);
        HANDLE process = OpenProcess(PROCESS_VM_READ, FALSE, processId);
        char text[257] = {};
        SIZE_T read = 0;
        ReadProcessMemory(process, reinterpret_cast<LPCVOID>(static_cast<std::intptr_t>(address)), text, 256, &read);
        CloseHandle(process);
        return text;
    }
    void AddTwoSongs() {
        player().Add("C:\\music\\one.mp3", "Artist - One", 200);
        player().Add("http://radio.example/stream", "Radio", -1);
    }
};

TEST_F(StandinTest, CaptionFollowsThePlayersForm) {
    EXPECT_EQ(Caption(), "Winamp 5.9");
    AddTwoSongs();
    const struct {
        const char* profile;
        const char* status;
        const char* caption;
    } kCases[] = {
        {"winamp", "stopped", "1. Artist - One - Winamp [Stopped]"},
        {"winamp", "playing", "1. Artist - One - Winamp"},
        {"winamp", "paused", "1. Artist - One - Winamp [Paused]"},
        {"emulation", "stopped", "0. Artist - One - Winamp"},
        {"emulation", "playing", "0. Artist - One - Winamp"},
        {"emulation", "paused", "0. Artist - One - Winamp"},
    };
    for (const auto& c : kCases) {
        player().SetProfile(c.profile);
        player().SetStatus(c.status);
        EXPECT_EQ(Caption(), c.caption) << c.profile << ' ' << c.status;
    }
    player().SetProfile("winamp");
    player().Do({"scroll", "4"});
    EXPECT_EQ(Caption(), "rtist - One - Winamp [Paused] *** 1. A");
    player().SetCaption("fixed - Winamp");
    EXPECT_EQ(Caption(), "d - Winamp *** fixe");
}

TEST_F(StandinTest, AnswersRequestsAsEachProfileDoes) {
    const struct {
        const char* profile;
        const char* status;
        std::int32_t position, length, jump, listPosition, version;
    } kCases[] = {
        {"winamp", "stopped", -1, 200, -1, 1, 0x5092},     {"winamp", "playing", 5000, 200, 0, 1, 0x5092},
        {"winamp", "paused", 5000, 200, 0, 1, 0x5092},     {"emulation", "stopped", -1, -1, -1, 0, 0x2080},
        {"emulation", "playing", 5000, 200, 0, 0, 0x2080}, {"emulation", "paused", -1, -1, 0, 0, 0x2080},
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
        EXPECT_EQ(Request(106, 1000), c.jump) << where;
    }
}

TEST_F(StandinTest, KnowsAStreamHasNoLength) {
    AddTwoSongs();
    player().Select(1);
    EXPECT_EQ(Request(105, 1), -1);
    player().SetStatus("playing");
    EXPECT_EQ(Request(105, 1), -1);
}

TEST_F(StandinTest, HandsOutEntryTextsThatLiveInItsProcess) {
    AddTwoSongs();
    EXPECT_EQ(ReadText(Request(211, 0)), "C:\\music\\one.mp3");
    EXPECT_EQ(ReadText(Request(212, 1)), "Radio");
    EXPECT_EQ(Request(212, 2), 0);
    EXPECT_EQ(Request(211, -1), 0);
    player().SetProfile("emulation");
    EXPECT_EQ(ReadText(Request(212, 1)), "Artist - One") << "the emulation gives the current entry";
    player().SetReply("212", {0x10});
    EXPECT_EQ(Request(212, 0), 0x10);
}

TEST_F(StandinTest, AnswersTheVolumeQueryAndKeepsTheLevelInRange) {
    player().SetVolume(77);
    EXPECT_EQ(Request(122, -666), 77);
    Request(122, 300);
    EXPECT_EQ(Request(122, -666), 255);
    Request(122, -5);
    EXPECT_EQ(player().State().volume, 0);
}

TEST_F(StandinTest, InsertsARecordAtItsPositionAndRefusesBadOnes) {
    AddTwoSongs();
    Record record = {};
    std::strcpy(record.path, "C:\\new\\song.mp3");
    record.position = 1;
    EXPECT_EQ(Insert(106, &record, sizeof record), 1);
    record.position = 99;
    std::strcpy(record.path, "C:\\new\\last.mp3");
    EXPECT_EQ(Insert(106, &record, sizeof record), 1);
    EXPECT_EQ(Insert(106, &record, 100), 0) << "short block";
    EXPECT_EQ(Insert(7, &record, sizeof record), 0) << "another code";
    EXPECT_EQ(Insert(106, nullptr, 0), 0) << "no data";
    std::memset(record.path, 'x', sizeof record.path);
    EXPECT_EQ(Insert(106, &record, sizeof record), 0) << "path without its NUL";
    const std::vector<Entry> entries = player().Entries();
    ASSERT_EQ(entries.size(), 4u);
    EXPECT_EQ(entries[1].file, "C:\\new\\song.mp3");
    EXPECT_EQ(entries[1].title, "song");
    EXPECT_EQ(entries[3].file, "C:\\new\\last.mp3");
    const std::string unterminated(260, 'x');
    const Logged kInserts[] = {
        {kPlaylist, WM_COPYDATA, 0, kAnyLParam, 106, 264, 1, "C:\\new\\song.mp3"},
        {kPlaylist, WM_COPYDATA, 0, kAnyLParam, 106, 264, 99, "C:\\new\\last.mp3"},
        {kPlaylist, WM_COPYDATA, 0, kAnyLParam, 106, 100, 0, "C:\\new\\last.mp3"},
        {kPlaylist, WM_COPYDATA, 0, kAnyLParam, 7, 264, 99, "C:\\new\\last.mp3"},
        {kPlaylist, WM_COPYDATA, 0, kAnyLParam, 106, 0, 0, ""},
        {kPlaylist, WM_COPYDATA, 0, kAnyLParam, 106, 264, 99, unterminated.c_str()},
        {},
    };
    EXPECT_LOGGED(kInserts);
}

TEST_F(StandinTest, DeletesByIndexAndIgnoresIndexesOutsideTheList) {
    AddTwoSongs();
    player().Add("C:\\three.mp3", "Three", 3);
    player().Select(2);
    HWND playlist = FindWindowA(kPlaylistClass, nullptr);
    for (const LPARAM index : {LPARAM{-1}, LPARAM{3}, LPARAM{0}}) SendMessageA(playlist, WM_USER, 104, index);
    const std::vector<Entry> entries = player().Entries();
    ASSERT_EQ(entries.size(), 2u);
    EXPECT_EQ(entries[0].title, "Radio");
    EXPECT_EQ(player().State().index, 1) << "the current entry stays current";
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
    EXPECT_EQ(entries[2].length, -1);
}

}  // namespace
}  // namespace e2e
