// FindListEntry, FindListEntryUtf8, GetListFile and GetListFileUtf8 through
// the real DLL, against a stand-in holding a long playlist: loaded once for
// the suite from a playlist file, its windows hidden so that they do not
// repaint after every request. Nothing here changes the player, so the cases
// share it as it was loaded.
#include <windows.h>

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

#include "tests/e2e/expect_logged.h"
#include "tests/e2e/host.h"
#include "tests/e2e/standin_client.h"
#include "tests/e2e/text_codes.h"

namespace e2e {
namespace {

// How many entries the list holds; every title and path below depends on
// this one number.
constexpr std::int32_t kListLength = 2000;

// A few titles with words of their own; every other entry is "Artist N -
// Song N" and "C:\Music\N.mp3". UTF-8, as the playlist file holds them.
constexpr std::int32_t kFinnishEntry = 1;
constexpr std::int32_t kCrystalsEntry = 3;
constexpr std::int32_t kGreekEntry = kListLength / 3;
constexpr std::int32_t kRussianEntry = kListLength / 2;
constexpr std::int32_t kLastEntry = kListLength;
const char kFinnishTitle[] = "Kide - \xC3\x84\xC3\xA4ni ja vesi";
const char kFinnishFile[] = "D:\\Kide\\\xC3\x84\xC3\xA4ni ja vesi.ogg";
const char kCrystalsTitle[] = "Kide - Ice Crystals";
const char kGreekTitle[] =
    "\xCE\xA6\xCE\xA9\xCE\xA3 \xCE\x9A\xCE\x91\xCE\x99 \xCE\x9D\xCE\x95\xCE\xA1\xCE\x9F";  // ΦΩΣ ΚΑΙ ΝΕΡΟ
const char kRussianTitle[] = "\xD0\x9A\xD0\xB0\xD0\xBB\xD0\xB8\xD0\xBD\xD0\xBA\xD0\xB0 - Moskva";  // Калинка
const char kLastTitle[] = "Revontulet - Polar Night";

std::string TitleOf(std::int32_t entry) {
    switch (entry) {
        case kFinnishEntry: return kFinnishTitle;
        case kCrystalsEntry: return kCrystalsTitle;
        case kGreekEntry: return kGreekTitle;
        case kRussianEntry: return kRussianTitle;
        case kLastEntry: return kLastTitle;
        default: return "Artist " + std::to_string(entry) + " - Song " + std::to_string(entry);
    }
}

std::string FileOf(std::int32_t entry) {
    return entry == kFinnishEntry ? kFinnishFile : "C:\\Music\\" + std::to_string(entry) + ".mp3";
}

std::string PlaylistPath() {
    wchar_t folder[MAX_PATH] = {};
    GetTempPathW(MAX_PATH, folder);
    return NarrowTo(folder, CP_UTF8) + "kelotra-search-" + std::to_string(GetCurrentProcessId()) + ".m3u8";
}

class SearchTest : public ::testing::Test {
protected:
    static void SetUpTestSuite() {
        std::string playlist = "#EXTM3U\n";
        for (std::int32_t entry = 1; entry <= kListLength; ++entry) {
            playlist += "#EXTINF:200," + TitleOf(entry) + "\n" + FileOf(entry) + "\n";
        }
        const std::wstring path = WideFrom(PlaylistPath(), CP_UTF8);
        if (FILE* file = _wfopen(path.c_str(), L"wb")) {
            std::fwrite(playlist.data(), 1, playlist.size(), file);
            std::fclose(file);
        }
        Standin& player = SharedStandin();
        player.Reset();
        player.Do({"hide", "main"});
        player.Do({"hide", "playlist"});
        LoadList();
    }
    // The list as the suite loaded it, again.
    static void LoadList() {
        Standin& player = SharedStandin();
        player.Do({"clear"});
        player.Do({"load", PlaylistPath()});
        player.Select(kListLength / 4);
    }
    static void TearDownTestSuite() {
        DeleteFileW(WideFrom(PlaylistPath(), CP_UTF8).c_str());
        SharedStandin().Reset();
    }
    void SetUp() override {
        ASSERT_EQ(SharedStandin().State().count, kListLength);
        SharedStandin().ClearLog();
    }
};

// The length request, then one title request for each entry from `first` to
// `last` (1-based), nothing else.
::testing::AssertionResult SearchedFromTo(std::int32_t request, std::int32_t first, std::int32_t last) {
    std::vector<Logged> expected = {{kMain, WM_USER, 0, 124}};
    for (std::int32_t entry = first; entry <= last; ++entry) expected.push_back({kMain, WM_USER, entry - 1, request});
    expected.push_back({});
    return LoggedEquals(SharedStandin().Log(), expected.data());
}

struct SearchCommand {
    const char* name;
    std::int32_t titleRequest;
};
const SearchCommand kSearchCommands[] = {{"FindListEntry", 212}, {"FindListEntryUtf8", 213}};

TEST_F(SearchTest, TheLoadedListIsTheOneSearched) {
    const std::vector<Entry> entries = SharedStandin().Entries();
    ASSERT_EQ(entries.size(), static_cast<std::size_t>(kListLength));
    EXPECT_EQ(entries[kLastEntry - 1].title, kLastTitle);
    EXPECT_EQ(entries[kFinnishEntry - 1].file, kFinnishFile);
}

// One request and one read for every entry up to the last, which matches;
// the list position and the state stay as they were.
TEST_F(SearchTest, ASearchReachesTheLastEntry) {
    for (const SearchCommand& command : kSearchCommands) {
        SCOPED_TRACE(command.name);
        SharedStandin().ClearLog();
        EXPECT_EQ(Call(command.name, "1 polar NIGHT"), std::to_string(kLastEntry));
        EXPECT_TRUE(SearchedFromTo(command.titleRequest, 1, kLastEntry));
        const PlayerState state = SharedStandin().State();
        EXPECT_EQ(state.index, kListLength / 4);
        EXPECT_EQ(state.status, "stopped");
    }
}

TEST_F(SearchTest, TheSearchBeginsAtEntryN) {
    const struct {
        std::string argument;
        std::string result;
        std::int32_t lastAsked;  // 0: the length request alone
    } kCases[] = {
        {"1 kide", std::to_string(kFinnishEntry), kFinnishEntry},
        {"2 kide", std::to_string(kCrystalsEntry), kCrystalsEntry},
        {std::to_string(kCrystalsEntry) + " kide", std::to_string(kCrystalsEntry), kCrystalsEntry},
        {std::to_string(kCrystalsEntry + 1) + " kide", "0", kListLength},
        {std::to_string(kLastEntry) + " polar", std::to_string(kLastEntry), kLastEntry},
        {std::to_string(kListLength + 1) + " polar", "0", 0},
        {"1 artist 1999 song", "1999", 1999},
    };
    for (const SearchCommand& command : kSearchCommands) {
        for (const auto& c : kCases) {
            SCOPED_TRACE(std::string(command.name) + " " + c.argument);
            SharedStandin().ClearLog();
            EXPECT_EQ(Call(command.name, c.argument), c.result);
            EXPECT_TRUE(SearchedFromTo(command.titleRequest,
                                       static_cast<std::int32_t>(std::strtol(c.argument.c_str(), nullptr, 10)),
                                       c.lastAsked));
        }
    }
}

// The number, a blank and a word are all needed; without them nothing is sent.
TEST_F(SearchTest, AnArgumentWithoutNumberOrWordSendsNothing) {
    for (const SearchCommand& command : kSearchCommands) {
        for (const char* argument : {"", "polar", "0 polar", "-3 polar", "1", "1   ", "1polar"}) {
            SCOPED_TRACE(std::string(command.name) + " \"" + argument + '"');
            EXPECT_EQ(Call(command.name, argument), "0");
            EXPECT_NOTHING_LOGGED();
        }
    }
}

// Windows' own capitals in every script that has case: the twin's words
// in UTF-8; the ANSI command's in the code page, where it holds them.
TEST_F(SearchTest, CaseIsIgnoredInLatinGreekAndCyrillic) {
    const struct {
        const char* words;  // UTF-8
        std::int32_t entry;
    } kCases[] = {
        {"\xC3\x84\xC3\x84NI", kFinnishEntry},                                       // ÄÄNI
        {"\xC3\xA4\xC3\xA4ni VESI", kFinnishEntry},                                  // ääni
        {"\xCF\x86\xCF\x89\xCF\x82 \xCE\xBD\xCE\xB5\xCF\x81\xCE\xBF", kGreekEntry},  // φως νερο, the final sigma
        {"\xD0\x9A\xD0\x90\xD0\x9B\xD0\x98\xD0\x9D\xD0\x9A\xD0\x90", kRussianEntry},  // КАЛИНКА
    };
    for (const auto& c : kCases) {
        SCOPED_TRACE(c.words);
        EXPECT_EQ(Call("FindListEntryUtf8", std::string("1 ") + c.words), std::to_string(c.entry));
        if (!AnsiHoldsUtf8(c.words) || !AnsiHoldsUtf8(TitleOf(c.entry))) continue;
        EXPECT_EQ(Call("FindListEntry", "1 " + PlayerAnsiFromUtf8(c.words)), std::to_string(c.entry));
    }
}

// The player answers 0 for an entry past the list's end: a list cleared
// during a search ends it there instead of asking on to the old length.
TEST_F(SearchTest, AListClearedDuringTheSearchEndsIt) {
    for (const SearchCommand& command : kSearchCommands) {
        SCOPED_TRACE(command.name);
        SharedStandin().ClearLog();
        SharedStandin().After("#4", {"clear"});  // the third entry's title request
        EXPECT_EQ(Call(command.name, "1 polar"), "0");
        const bool twin = command.titleRequest == 213;
        std::vector<Logged> expected = {{kMain, WM_USER, 0, 124},
                                        {kMain, WM_USER, 0, command.titleRequest},
                                        {kMain, WM_USER, 1, command.titleRequest},
                                        {kMain, WM_USER, 2, command.titleRequest},
                                        {kMain, WM_USER, 3, command.titleRequest}};
        if (twin) expected.push_back({kMain, WM_USER, 3, 212});  // no wide title either: the ANSI request
        expected.push_back({});
        EXPECT_TRUE(LoggedEquals(SharedStandin().Log(), expected.data()));
        LoadList();
    }
}

// Any entry's file, whatever the state and the list position, which stay.
TEST_F(SearchTest, GetListFileGivesAnyEntrysFile) {
    const struct {
        std::int32_t entry;
        std::string ansi;
        std::string utf8;
    } kCases[] = {
        {kFinnishEntry, PlayerAnsiFromUtf8(kFinnishFile), kFinnishFile},
        {kLastEntry, FileOf(kLastEntry), FileOf(kLastEntry)},
        {kListLength + 1, "0", "0"},
        {0, "0", "0"},
    };
    for (const auto& c : kCases) {
        SCOPED_TRACE(c.entry);
        const std::string number = std::to_string(c.entry);
        SharedStandin().ClearLog();
        EXPECT_EQ(Call("GetListFile", number), c.ansi);
        EXPECT_EQ(Call("GetListFileUtf8", number), c.utf8);
        const bool inRange = c.entry >= 1 && c.entry <= kListLength;
        const Logged kBoth[] = {{kMain, WM_USER, 0, 124},
                                {kMain, WM_USER, c.entry - 1, 211},
                                {kMain, WM_USER, 0, 124},
                                {kMain, WM_USER, c.entry - 1, 214},
                                {}};
        const Logged kLengthOnly[] = {{kMain, WM_USER, 0, 124}, {kMain, WM_USER, 0, 124}, {}};
        EXPECT_LOGGED(inRange ? kBoth : kLengthOnly);
        EXPECT_EQ(SharedStandin().State().index, kListLength / 4);
    }
}

}  // namespace
}  // namespace e2e
