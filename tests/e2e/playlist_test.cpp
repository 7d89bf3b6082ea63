// GetListLength, GetListPosition, SetListPosition, GetListTitle and GetFile
// through the real DLL: the entry texts really come out of the stand-in's
// process (ReadProcessMemory at the address it answered), and the exact
// requests that reached it.
#include <string>

#include "tests/e2e/fixture.h"
#include "tests/e2e/text_codes.h"

namespace e2e {
namespace {

const std::string kLongestTitle = std::string(254, 't') + "!";  // 255 characters
const std::string kTooLongTitle = std::string(300, 'u');        // the stand-in keeps all 300
// In UTF-8, as the stand-in takes them; the library reads them as the player
// converts them to the ANSI code page.
const std::string kFinnishFile = "D:\\Finnish\\Mets\xC3\xA4n \xC3\xA4\xC3\xA4ni.ogg";
const std::string kFinnishTitle = "Mets\xC3\xA4n \xC3\xA4\xC3\xA4ni";

class PlaylistTest : public E2eTest {
protected:
    void AddFourSongs() {
        player().Add("C:\\Music\\Artist A\\Song A.MP3", "Artist A - Song A", 200);
        player().Add(kFinnishFile, kFinnishTitle, 180);
        player().Add("C:\\long.mp3", kLongestTitle, 240);
        player().Add("C:\\longer.mp3", kTooLongTitle, 120);
    }
};

TEST_F(PlaylistTest, LengthAndPositionAreThePlayersOwn) {
    EXPECT_EQ(Call("GetListLength"), "0");
    EXPECT_EQ(Call("GetListPosition"), "1");
    AddFourSongs();
    player().Select(2);
    player().ClearLog();
    EXPECT_EQ(Call("GetListLength", "9"), "4");
    EXPECT_EQ(Call("GetListPosition", "9"), "3");
    const Logged kAsked[] = {{kMain, WM_USER, 0, 124}, {kMain, WM_USER, 0, 125}, {}};
    EXPECT_LOGGED(kAsked);
}

TEST_F(PlaylistTest, SetListPositionSelectsOnlyAnEntryInTheList) {
    const struct {
        const char* argument;
        const char* result;
        std::int32_t indexAfter;
        bool selected;
    } kCases[] = {
        {"1", "1", 0, true},  {"4", "1", 3, true},   {"  2nd", "1", 1, true},        {"0", "0", 2, false},
        {"5", "0", 2, false}, {"-1", "0", 2, false}, {"-2147483648", "0", 2, false}, {"", "0", 2, false},
    };
    AddFourSongs();
    for (const auto& c : kCases) {
        SCOPED_TRACE(c.argument);
        player().Select(2);
        player().ClearLog();
        EXPECT_EQ(Call("SetListPosition", c.argument), c.result);
        Logged expected[] = {{kMain, WM_USER, 0, 124}, {kMain, WM_USER, c.indexAfter, 121}, {}};
        if (!c.selected) expected[1] = {};
        EXPECT_LOGGED(expected);
        EXPECT_EQ(player().State().index, c.indexAfter);
    }
}

// A title of 255 characters fills the 256 bytes read with its NUL; a longer
// one in the player comes back as its first 255. The player converts a
// title with the system's look-alikes.
TEST_F(PlaylistTest, GetListTitleReadsTheTitleOutOfThePlayersProcess) {
    const struct {
        const char* argument;
        std::string result;
        std::int32_t index;  // asked for, 0-based; -1: none
    } kCases[] = {
        {"1", "Artist A - Song A", 0},
        {"2", AnsiFromUtf8(kFinnishTitle), 1},
        {"3", kLongestTitle, 2},
        {"4", kTooLongTitle.substr(0, 255), 3},
        {"0", "0", -1},
        {"5", "0", -1},
    };
    AddFourSongs();
    for (const auto& c : kCases) {
        SCOPED_TRACE(c.argument);
        player().ClearLog();
        EXPECT_EQ(Call("GetListTitle", c.argument), c.result);
        Logged expected[] = {{kMain, WM_USER, 0, 124}, {kMain, WM_USER, c.index, 212}, {}};
        if (c.index < 0) expected[1] = {};
        EXPECT_LOGGED(expected);
    }
    player().Do({"clear"});
    EXPECT_EQ(Call("GetListTitle", "1"), "0");
}

TEST_F(PlaylistTest, GetFileReadsTheCurrentEntrysFileUnlessStopped) {
    AddFourSongs();
    player().Select(1);
    for (const char* status : {"playing", "paused"}) {
        SCOPED_TRACE(status);
        player().SetStatus(status);
        player().ClearLog();
        EXPECT_EQ(Call("GetFile", "4"), PlayerAnsiFromUtf8(kFinnishFile));
        const Logged kRead[] = {{kMain, WM_USER, 0, 104}, {kMain, WM_USER, 0, 125}, {kMain, WM_USER, 1, 211}, {}};
        EXPECT_LOGGED(kRead);
    }
    player().SetStatus("stopped");
    player().ClearLog();
    EXPECT_EQ(Call("GetFile"), "0");
    const Logged kStatusOnly[] = {{kMain, WM_USER, 0, 104}, {}};
    EXPECT_LOGGED(kStatusOnly);
}

// The emulation answers 0 for the playlist position and gives the current
// entry's texts whatever index it is asked for.
TEST_F(PlaylistTest, TheEmulationAnswersForTheCurrentEntry) {
    player().SetProfile("emulation");
    AddFourSongs();
    player().Select(1);
    player().SetStatus("playing");
    player().ClearLog();
    EXPECT_EQ(Call("GetListPosition"), "1");
    EXPECT_EQ(Call("GetListTitle", "1"), PlayerAnsiFromUtf8(kFinnishTitle));
    EXPECT_EQ(Call("GetFile"), PlayerAnsiFromUtf8(kFinnishFile));
    const Logged kAsked[] = {
        {kMain, WM_USER, 0, 125},
        {kMain, WM_USER, 0, 124},
        {kMain, WM_USER, 0, 212},
        {kMain, WM_USER, 0, 104},
        {kMain, WM_USER, 0, 125},
        {kMain, WM_USER, 0, 211},
        {},
    };
    EXPECT_LOGGED(kAsked);
}

// Addresses the player never handed out: null, one in the unmapped first
// page, the last byte of the address space. The host gets the empty text
// and the player lives on.
TEST_F(PlaylistTest, ABogusTextAddressGivesTheEmptyText) {
    AddFourSongs();
    player().SetStatus("playing");
    for (const std::int32_t address : {0, 0x10, -1}) {
        SCOPED_TRACE(address);
        player().SetReply("212", {address});
        player().SetReply("211", {address});
        EXPECT_EQ(Call("GetListTitle", "1"), "");
        EXPECT_EQ(Call("GetFile"), "");
    }
    player().SetReply("212", {});
    EXPECT_EQ(Call("GetListTitle", "1"), "Artist A - Song A");
}

// A playlist editor and a Winamp 3.x window stay, so that a message sent
// to either would show in the log.
TEST_F(PlaylistTest, WithoutAMainWindowNothingIsSent) {
    AddFourSongs();
    player().SetStatus("playing");
    for (const char* windows : {"none", "playlist,studio"}) {
        SCOPED_TRACE(windows);
        player().SetWindows(windows);
        player().ClearLog();
        EXPECT_EQ(Call("GetListLength"), "0");
        EXPECT_EQ(Call("GetListPosition"), "0");
        EXPECT_EQ(Call("SetListPosition", "2"), "0");
        EXPECT_EQ(Call("GetListTitle", "2"), "0");
        EXPECT_EQ(Call("GetFile"), "0");
        EXPECT_NOTHING_LOGGED();
    }
}

}  // namespace
}  // namespace e2e
