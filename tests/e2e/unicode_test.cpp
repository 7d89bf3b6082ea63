// The UTF-8 twins through the real DLL against the stand-in as a player
// without the wide requests knows it: ANSI windows, 0 to the wide requests
// and the wide insert. Every twin then goes the ANSI way, its text converted
// from the code page (Windows-1252 in the test prefix), and a path the code
// page cannot hold is never sent in its stead.
#include <string>

#include "tests/e2e/fixture.h"
#include "tests/e2e/install_key.h"

namespace e2e {
namespace {

// "Café €" in Windows-1252 and in UTF-8.
constexpr char kAnsiTitle[] = "Caf\xE9 \x80";
constexpr char kUtf8Title[] = "Caf\xC3\xA9 \xE2\x82\xAC";
constexpr char kAnsiFile[] = "C:\\music\\M\xFCsik\\caf\xE9.mp3";
constexpr char kUtf8File[] = "C:\\music\\M\xC3\xBCsik\\caf\xC3\xA9.mp3";
// "C:\music\日本.mp3": no code page of the test prefix holds it.
constexpr char kForeignPath[] = "C:\\music\\\xE6\x97\xA5\xE6\x9C\xAC.mp3";

class UnicodeTest : public E2eTest {
protected:
    static void PlayTheAnsiEntry() {
        player().Add("C:\\music\\a.mp3", "Artist A - Song A", 200);
        player().Add(kAnsiFile, kAnsiTitle, 180);
        player().Select(1);
        player().SetStatus("playing");
        player().ClearLog();
    }
};

const Logged kTwoStatus[] = {{kMain, WM_USER, 0, 104}, {kMain, WM_USER, 0, 104}, {}};

TEST_F(UnicodeTest, GetTitleUtf8ReadsTheCaptionConvertedFromTheCodePage) {
    PlayTheAnsiEntry();
    EXPECT_EQ(Call("GetTitleUtf8", ""), kUtf8Title);
    EXPECT_LOGGED(kTwoStatus);
    EXPECT_EQ(Call("GetTitleUtf8", "force"), std::string("2. ") + kUtf8Title + " - Winamp");
    player().SetStatus("stopped");
    EXPECT_EQ(Call("GetTitleUtf8", "fi"), "Pys\xC3\xA4ytetty");
    player().SetWindows("none");
    player().ClearLog();
    EXPECT_EQ(Call("GetTitleUtf8", "fi"), "Winamp 2.x/5.x ei ole p\xC3\xA4\xC3\xA4ll\xC3\xA4!");
    EXPECT_NOTHING_LOGGED();
}

// 0 to the wide request, or 1 (a player that does not know it at all): the
// ANSI request follows at once.
TEST_F(UnicodeTest, TheEntryTextsComeFromTheAnsiRequestsConverted) {
    for (const char* wideReply : {"", "1"}) {
        SCOPED_TRACE(wideReply);
        player().Reset();
        PlayTheAnsiEntry();
        if (*wideReply != '\0') {
            player().SetReply("213", {1});
            player().SetReply("214", {1});
        }
        EXPECT_EQ(Call("GetListTitleUtf8", "2"), kUtf8Title);
        static const Logged kTitle[] = {
            {kMain, WM_USER, 0, 124}, {kMain, WM_USER, 1, 213}, {kMain, WM_USER, 1, 212}, {}};
        EXPECT_LOGGED(kTitle);
        player().ClearLog();
        EXPECT_EQ(Call("GetFileUtf8", ""), kUtf8File);
        static const Logged kFile[] = {
            {kMain, WM_USER, 0, 104}, {kMain, WM_USER, 0, 125}, {kMain, WM_USER, 1, 214}, {kMain, WM_USER, 1, 211}, {}};
        EXPECT_LOGGED(kFile);
    }
    player().ClearLog();
    EXPECT_EQ(Call("GetListTitleUtf8", "3"), "0");
    static const Logged kLengthOnly[] = {{kMain, WM_USER, 0, 124}, {}};
    EXPECT_LOGGED(kLengthOnly);
}

// Written with the wide call, so that the value holds letters of no code page.
TEST_F(UnicodeTest, GetWinampDirUtf8ReadsTheValueAsUtf16) {
    const InstallKey key(kKeyOnly);
    ASSERT_TRUE(key.ready());
    HKEY opened = nullptr;
    ASSERT_EQ(RegOpenKeyExA(HKEY_CURRENT_USER, kInstallKey, 0, KEY_WRITE, &opened), ERROR_SUCCESS);
    static const wchar_t kFolder[] = L"C:\\\u30D7\u30ED\u30B0\u30E9\u30E0\\M\u00FCsik \U0001F3B5";
    const LONG written = RegSetValueExW(opened, L"", 0, REG_SZ, reinterpret_cast<const BYTE*>(kFolder), sizeof kFolder);
    RegCloseKey(opened);
    ASSERT_EQ(written, ERROR_SUCCESS);
    EXPECT_EQ(Call("GetWinampDirUtf8", ""),
              "C:\\\xE3\x83\x97\xE3\x83\xAD\xE3\x82\xB0\xE3\x83\xA9\xE3\x83\xA0\\M\xC3\xBCsik \xF0\x9F\x8E\xB5");

    const InstallKey none(kNoKey);
    ASSERT_TRUE(none.ready());
    EXPECT_EQ(Call("GetWinampDirUtf8", ""), "0");
    const InstallKey empty(kKeyOnly);
    ASSERT_TRUE(empty.ready());
    EXPECT_EQ(Call("GetWinampDirUtf8", ""), "1");
    EXPECT_NOTHING_LOGGED();
}

// A player of 5.3 or later gets the wide insert first; answering it with 0,
// it gets the same path in the code page at the same place.
TEST_F(UnicodeTest, ARefusedWideInsertIsFollowedByTheAnsiOne) {
    AddThreeSongs();
    player().ClearLog();
    EXPECT_EQ(Call("SetListAddUtf8", kUtf8File), "1");
    const std::vector<LoggedMessage> log = player().Log();
    ASSERT_EQ(log.size(), 4u);
    static const Logged kRequests[] = {{kMain, WM_USER, 0, 0}, {kMain, WM_USER, 0, 124}, {}};
    EXPECT_TRUE(LoggedEquals({log[0], log[1]}, kRequests));
    EXPECT_EQ(log[2].window, kPlaylist);
    EXPECT_EQ(log[2].dwData, 114u);
    EXPECT_EQ(log[2].cbData, 524u);
    static const Logged kAnsiInsert[] = {{kPlaylist, WM_COPYDATA, 0, kAnyLParam, 106, 264, 3, kAnsiFile}, {}};
    EXPECT_TRUE(LoggedEquals({log[3]}, kAnsiInsert));
    ASSERT_EQ(player().Entries().size(), 4u);
    EXPECT_EQ(player().Entries()[3].file, kAnsiFile);

    // A path the code page cannot hold goes no other way: the wide reply stands.
    player().ClearLog();
    EXPECT_EQ(Call("SetListFileUtf8", kForeignPath), "0");
    EXPECT_EQ(player().Log().size(), 4u);  // version, length, clear, the wide insert
    EXPECT_EQ(player().Entries().size(), 0u);
}

TEST_F(UnicodeTest, AnOlderPlayerGetsOnlyAPathItsCodePageHolds) {
    AddThreeSongs();
    player().SetVersion(0x2081);
    player().ClearLog();
    EXPECT_EQ(Call("SetListAddUtf8", kForeignPath), "900");
    static const Logged kVersionOnly[] = {{kMain, WM_USER, 0, 0}, {}};
    EXPECT_LOGGED(kVersionOnly);
    player().ClearLog();
    EXPECT_EQ(Call("SetListFileUtf8", kUtf8File), "1");
    static const Logged kReplace[] = {{kMain, WM_USER, 0, 0},
                                      {kMain, WM_USER, 0, 124},
                                      {kMain, WM_USER, 0, 101},
                                      {kPlaylist, WM_COPYDATA, 0, kAnyLParam, 106, 264, 3, kAnsiFile},
                                      {}};
    EXPECT_LOGGED(kReplace);
    ASSERT_EQ(player().Entries().size(), 1u);
    EXPECT_EQ(player().Entries()[0].file, kAnsiFile);
}

TEST_F(UnicodeTest, AnArgumentThatIsNotUtf8OrTooLongSendsNothing) {
    AddThreeSongs();
    player().ClearLog();
    for (const std::string& argument :
         {std::string(kAnsiFile), std::string("C:\\\xC0\xAF.mp3"), std::string(260, 'p')}) {
        EXPECT_EQ(Call("SetListAddUtf8", argument), "900");
        EXPECT_EQ(Call("SetListFileUtf8", argument), "900");
    }
    EXPECT_NOTHING_LOGGED();
    EXPECT_EQ(player().Entries().size(), 3u);
}

}  // namespace
}  // namespace e2e
