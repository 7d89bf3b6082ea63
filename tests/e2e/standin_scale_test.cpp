// The stand-in with a list of a real size: a 50,000-entry playlist loads
// whole, reads right to its last entry and survives a restart, and the
// windows show a window's worth of rows of it, the same picture as a list
// that only just fills them.
#include <cstdio>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "tests/e2e/desktop.h"
#include "tests/e2e/fixture.h"

namespace e2e {
namespace {

constexpr int kLarge = 50000;

// Entry K (1-based) of the playlists scripts/make-playlist.sh writes.
std::string TitleOf(int k) { return "Artist " + std::to_string(k) + " - Song " + std::to_string(k); }
std::string FileOf(int k) { return "C:\\Music\\Artist " + std::to_string(k) + "\\Song " + std::to_string(k) + ".mp3"; }
int LengthOf(int k) { return k % 600 + 60; }

bool WritePlaylist(const std::string& path, int count) {
    FILE* file = std::fopen(path.c_str(), "wb");
    if (file == nullptr) return false;
    std::fputs("#EXTM3U\r\n", file);
    for (int k = 1; k <= count; ++k) {
        std::fprintf(file, "#EXTINF:%d,%s\r\n%s\r\n", LengthOf(k), TitleOf(k).c_str(), FileOf(k).c_str());
    }
    return std::fclose(file) == 0;
}

std::string Contents(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

class StandinScaleTest : public E2eTest {
protected:
    static void SetUpTestSuite() {
        folder_ = new ScratchFolder;
        large_ = new std::string(folder_->File("large.m3u"));
        ASSERT_TRUE(WritePlaylist(*large_, kLarge));
    }
    static void TearDownTestSuite() {
        delete large_;
        delete folder_;
    }
    static ScratchFolder* folder_;
    static std::string* large_;
};

ScratchFolder* StandinScaleTest::folder_ = nullptr;
std::string* StandinScaleTest::large_ = nullptr;

// By the stand-in's own command and by the library's insert of the playlist
// file; either way every entry is there, titled and timed as the file says.
TEST_F(StandinScaleTest, AFiftyThousandEntryPlaylistLoadsAndReadsToItsLastEntry) {
    for (const bool byLibrary : {false, true}) {
        SCOPED_TRACE(byLibrary ? "SetListAdd" : "load");
        player().Reset();
        if (byLibrary) {
            EXPECT_EQ(Call("SetListAdd", *large_), "1");
        } else {
            player().Do({"load", *large_});
        }
        EXPECT_EQ(player().State().count, kLarge);
        player().ClearLog();
        EXPECT_EQ(Call("GetListLength"), std::to_string(kLarge));
        EXPECT_EQ(Call("GetListTitle", std::to_string(kLarge)), TitleOf(kLarge));
        EXPECT_EQ(Call("GetListTitle", "1"), TitleOf(1));
        const Logged kAsked[] = {{kMain, WM_USER, 0, 124}, {kMain, WM_USER, 0, 124}, {kMain, WM_USER, kLarge - 1, 212},
                                 {kMain, WM_USER, 0, 124}, {kMain, WM_USER, 0, 212}, {}};
        EXPECT_LOGGED(kAsked);
        // The whole list comes back through the control channel, last entry and all.
        const std::vector<Entry> entries = player().Entries();
        ASSERT_EQ(entries.size(), static_cast<std::size_t>(kLarge));
        EXPECT_EQ(entries.back().file, FileOf(kLarge));
        EXPECT_EQ(entries.back().title, TitleOf(kLarge));
        EXPECT_EQ(entries.back().length, LengthOf(kLarge));
    }
}

// A restart hands the whole list to the new player, which no command line
// could hold.
TEST_F(StandinScaleTest, ARestartKeepsAFiftyThousandEntryList) {
    player().Do({"load", *large_});
    player().Select(kLarge - 1);
    char temp[MAX_PATH];
    const std::string handedOver = std::string(temp, GetTempPathA(MAX_PATH, temp)) + "kelotra-standin-restart-" +
                                   std::to_string(player().processId()) + ".args";
    EXPECT_EQ(Call("RestartWinamp"), "1");
    ASSERT_TRUE(player().AdoptSuccessor());
    EXPECT_EQ(GetFileAttributesA(handedOver.c_str()), INVALID_FILE_ATTRIBUTES) << "the successor removes the file";
    const PlayerState state = player().State();
    EXPECT_EQ(state.count, kLarge);
    EXPECT_EQ(state.index, kLarge - 1);
    EXPECT_EQ(Call("GetListTitle", std::to_string(kLarge)), TitleOf(kLarge));
}

// Only the rows in view are drawn: with 50,000 entries the picture is the
// one of the first 100 (more than either window shows), byte for byte, and
// not the one of 10, so the rows fill the windows. At the last entry the
// view has followed the list position.
TEST_F(StandinScaleTest, ThePictureShowsAWindowsWorthOfRows) {
    const std::string hundred = folder_->File("hundred.m3u");
    const std::string ten = folder_->File("ten.m3u");
    ASSERT_TRUE(WritePlaylist(hundred, 100));
    ASSERT_TRUE(WritePlaylist(ten, 10));
    const auto picture = [&](const std::string& list, int select, const char* name) {
        player().Reset();
        player().Do({"load", list});
        player().Select(select);
        const std::string path = folder_->File(name);
        EXPECT_TRUE(player().Do({"screenshot", path}));
        return Contents(path);
    };
    const std::string large = picture(*large_, 0, "large.png");
    ASSERT_FALSE(large.empty());
    EXPECT_TRUE(large == picture(hundred, 0, "hundred.png"));
    EXPECT_FALSE(large == picture(ten, 0, "ten.png"));
    const std::string last = picture(*large_, kLarge - 1, "last.png");
    EXPECT_FALSE(last == large);
    // The signature and the header's width and height: the same windows.
    EXPECT_TRUE(last.substr(0, 24) == large.substr(0, 24));
}

}  // namespace
}  // namespace e2e
