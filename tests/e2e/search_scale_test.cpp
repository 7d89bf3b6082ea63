// The search and any entry's file against a list of a real size: 50,000
// entries, loaded once for the suite from a playlist file, both windows shown
// as a user has them. A search that reaches the last entry asks for every
// title once, in order, and moves nothing.
#include <windows.h>

#include <cstdint>
#include <cstdio>
#include <string>
#include <vector>

#include "tests/e2e/expect_logged.h"
#include "tests/e2e/host.h"
#include "tests/e2e/standin_client.h"
#include "tests/e2e/text_codes.h"

namespace e2e {
namespace {

constexpr std::int32_t kListLength = 50000;
constexpr std::int32_t kPosition = 123;                     // the list position, which no case may move
const char kLastTitle[] = "Revontulet - Pohjan y\xC3\xB6";  // the one title with these words
const char kLastFile[] = "D:\\Revontulet\\Pohjan y\xC3\xB6.flac";

std::string TitleOf(std::int32_t entry) {
    return entry == kListLength ? kLastTitle : "Artist " + std::to_string(entry) + " - Song " + std::to_string(entry);
}
std::string FileOf(std::int32_t entry) {
    return entry == kListLength ? kLastFile : "C:\\Music\\" + std::to_string(entry) + ".mp3";
}

std::wstring PlaylistPath() {
    wchar_t folder[MAX_PATH] = {};
    GetTempPathW(MAX_PATH, folder);
    return std::wstring(folder) + L"kelotra-scale-" + std::to_wstring(GetCurrentProcessId()) + L".m3u8";
}

class SearchScaleTest : public ::testing::Test {
protected:
    static void SetUpTestSuite() {
        std::string playlist = "#EXTM3U\n";
        for (std::int32_t entry = 1; entry <= kListLength; ++entry) {
            playlist += "#EXTINF:200," + TitleOf(entry) + "\n" + FileOf(entry) + "\n";
        }
        if (FILE* file = _wfopen(PlaylistPath().c_str(), L"wb")) {
            std::fwrite(playlist.data(), 1, playlist.size(), file);
            std::fclose(file);
        }
        Standin& player = SharedStandin();
        player.Reset();
        player.Do({"load", NarrowTo(PlaylistPath(), CP_UTF8)});
        player.Select(kPosition);
    }
    static void TearDownTestSuite() {
        DeleteFileW(PlaylistPath().c_str());
        SharedStandin().Reset();
    }
    void SetUp() override {
        ASSERT_EQ(SharedStandin().State().count, kListLength);
        SharedStandin().ClearLog();
    }
    void TearDown() override {
        const PlayerState state = SharedStandin().State();
        EXPECT_EQ(state.index, kPosition);
        EXPECT_EQ(state.status, "stopped");
    }
};

TEST_F(SearchScaleTest, ASearchReachesTheLastOfFiftyThousandEntries) {
    EXPECT_EQ(Call("FindListEntryUtf8", "1 POHJAN Y\xC3\x96"), std::to_string(kListLength));
    std::vector<Logged> asked = {{kMain, WM_USER, 0, 124}};
    for (std::int32_t index = 0; index < kListLength; ++index) asked.push_back({kMain, WM_USER, index, 213});
    asked.push_back({});
    EXPECT_LOGGED(asked.data());
}

TEST_F(SearchScaleTest, TheLastEntrysFileAndTitleReadWithoutMovingTheList) {
    EXPECT_EQ(Call("GetListFileUtf8", std::to_string(kListLength)), kLastFile);
    EXPECT_EQ(Call("GetListTitleUtf8", std::to_string(kListLength)), kLastTitle);
    EXPECT_EQ(Call("GetListFile", "1"), "C:\\Music\\1.mp3");
    const Logged kAsked[] = {{kMain, WM_USER, 0, 124},
                             {kMain, WM_USER, kListLength - 1, 214},
                             {kMain, WM_USER, 0, 124},
                             {kMain, WM_USER, kListLength - 1, 213},
                             {kMain, WM_USER, 0, 124},
                             {kMain, WM_USER, 0, 211},
                             {}};
    EXPECT_LOGGED(kAsked);
}

}  // namespace
}  // namespace e2e
