// The UTF-8 twins through the real DLL against the stand-in in each of its
// profiles: against winamp (Unicode windows, the wide requests and the wide
// insert) every text comes exactly, in any script; against winamp2 and the
// emulation (ANSI windows, none of the wide requests) every twin goes the
// ANSI way, its text converted from the ANSI code page in force, and a path
// the code page cannot hold is never sent in its stead.
#include <string>
#include <vector>

#include "tests/e2e/fixture.h"
#include "tests/e2e/install_key.h"
#include "tests/e2e/text_codes.h"

namespace e2e {
namespace {

// "日本語 Москва café 🎵": Japanese, Cyrillic, accented Latin and an emoji.
constexpr char kTitle[] =
    "\xE6\x97\xA5\xE6\x9C\xAC\xE8\xAA\x9E \xD0\x9C\xD0\xBE\xD1\x81\xD0\xBA\xD0\xB2\xD0\xB0 caf\xC3\xA9 "
    "\xF0\x9F\x8E\xB5";
// "C:\music\Москва\日本 café.mp3": Cyrillic, Japanese and accented Latin.
constexpr char kPath[] =
    "C:\\music\\\xD0\x9C\xD0\xBE\xD1\x81\xD0\xBA\xD0\xB2\xD0\xB0\\\xE6\x97\xA5\xE6\x9C\xAC caf\xC3\xA9.mp3";

struct Texts {
    std::string title;
    std::string path;
};
// A title and a path beyond ASCII whose every letter the ANSI code page holds:
// "Café €" and "C:\music\Müsik\café.mp3", or where it lacks those "Кафе" and
// "C:\music\Музыка\кафе.mp3".
Texts HeldTexts() {
    const Texts kCandidates[] = {
        {"Caf\xC3\xA9 \xE2\x82\xAC", "C:\\music\\M\xC3\xBCsik\\caf\xC3\xA9.mp3"},
        {"\xD0\x9A\xD0\xB0\xD1\x84\xD0\xB5",
         "C:\\music\\\xD0\x9C\xD1\x83\xD0\xB7\xD1\x8B\xD0\xBA\xD0\xB0\\\xD0\xBA\xD0\xB0\xD1\x84\xD0\xB5.mp3"},
    };
    for (const Texts& texts : kCandidates) {
        if (AnsiHoldsUtf8(texts.title) && AnsiHoldsUtf8(texts.path)) return texts;
    }
    return kCandidates[0];  // where neither is held, its cases fail on its letters
}
const Texts kHeld = HeldTexts();

// A path that the code page cannot hold; none under UTF-8.
const std::string kOutsidePath = Utf8PathOutsideAnsi(kPath);

// Players without the wide requests: Winamp 2.x answering an unknown request
// either way it may (0 or 1), and the emulation.
struct AnsiPlayer {
    const char* profile;
    const char* unknown;  // the answer to a request the player does not know
};
constexpr AnsiPlayer kAnsiPlayers[] = {{"winamp2", "0"}, {"winamp2", "1"}, {"emulation", "0"}};

class UnicodeTest : public E2eTest {
protected:
    // Two entries, the second current and playing.
    static void PlaySecond(const char* profile, const std::string& file, const std::string& title) {
        player().SetProfile(profile);
        player().Add("C:\\music\\a.mp3", "Artist A - Song A", 200);
        player().Add(file, title, 180);
        player().Select(1);
        player().SetStatus("playing");
        player().ClearLog();
    }
};

const Logged kTwoStatus[] = {{kMain, WM_USER, 0, 104}, {kMain, WM_USER, 0, 104}, {}};

TEST_F(UnicodeTest, AgainstAUnicodePlayerEveryTextComesExactly) {
    PlaySecond("winamp", kPath, kTitle);
    EXPECT_EQ(Call("GetTitleUtf8", ""), kTitle);
    EXPECT_LOGGED(kTwoStatus);
    EXPECT_EQ(Call("GetTitleUtf8", "force"), player().State().caption);

    player().ClearLog();
    EXPECT_EQ(Call("GetListTitleUtf8", "2"), kTitle);
    static const Logged kTitleRequests[] = {{kMain, WM_USER, 0, 124}, {kMain, WM_USER, 1, 213}, {}};
    EXPECT_LOGGED(kTitleRequests);

    player().ClearLog();
    EXPECT_EQ(Call("GetFileUtf8", ""), kPath);
    static const Logged kFileRequests[] = {
        {kMain, WM_USER, 0, 104}, {kMain, WM_USER, 0, 125}, {kMain, WM_USER, 1, 214}, {}};
    EXPECT_LOGGED(kFileRequests);
}

TEST_F(UnicodeTest, AUnicodePlayerTakesThePathByTheWideInsert) {
    PlaySecond("winamp", "C:\\music\\b.mp3", "Artist B - Song B");
    EXPECT_EQ(Call("SetListAddUtf8", kPath), "1");
    static const Logged kAppend[] = {{kMain, WM_USER, 0, 0},
                                     {kMain, WM_USER, 0, 124},
                                     {kPlaylist, WM_COPYDATA, 0, kAnyLParam, 114, 524, 2, kPath},
                                     {}};
    EXPECT_LOGGED(kAppend);
    EXPECT_EQ(player().Entries().back().file, kPath);

    player().ClearLog();
    EXPECT_EQ(Call("SetListFileUtf8", kHeld.path), "1");
    static const Logged kReplace[] = {{kMain, WM_USER, 0, 0},
                                      {kMain, WM_USER, 0, 124},
                                      {kMain, WM_USER, 0, 101},
                                      {kPlaylist, WM_COPYDATA, 0, kAnyLParam, 114, 524, 3, kHeld.path.c_str()},
                                      {}};
    EXPECT_LOGGED(kReplace);
    ASSERT_EQ(player().Entries().size(), 1u);
    EXPECT_EQ(player().Entries()[0].file, kHeld.path);
}

// 1 to the wide request, as from a player that does not know it, or 0 to
// the wide insert: the ANSI request or insert follows at once.
TEST_F(UnicodeTest, AUnicodePlayerRefusingAWideMessageGetsTheAnsiOne) {
    PlaySecond("winamp", kHeld.path, kHeld.title);
    player().SetReply("213", {1});
    EXPECT_EQ(Call("GetListTitleUtf8", "2"), kHeld.title);
    static const Logged kTitle[] = {{kMain, WM_USER, 0, 124}, {kMain, WM_USER, 1, 213}, {kMain, WM_USER, 1, 212}, {}};
    EXPECT_LOGGED(kTitle);

    player().SetReply("insert", {0, 1});
    player().ClearLog();
    EXPECT_EQ(Call("SetListAddUtf8", kHeld.path), "1");
    static const Logged kTwice[] = {{kMain, WM_USER, 0, 0},
                                    {kMain, WM_USER, 0, 124},
                                    {kPlaylist, WM_COPYDATA, 0, kAnyLParam, 114, 524, 2, kHeld.path.c_str()},
                                    {kPlaylist, WM_COPYDATA, 0, kAnyLParam, 106, 264, 2, kHeld.path.c_str()},
                                    {}};
    EXPECT_LOGGED(kTwice);

    // A path the code page cannot hold goes no other way: the wide reply
    // stands. (The stand-in inserts what it answers 0 to: two entries more.)
    if (kOutsidePath.empty()) return;
    player().SetReply("insert", {0});
    player().ClearLog();
    EXPECT_EQ(Call("SetListAddUtf8", kOutsidePath), "0");
    static const Logged kOnce[] = {{kMain, WM_USER, 0, 0},
                                   {kMain, WM_USER, 0, 124},
                                   {kPlaylist, WM_COPYDATA, 0, kAnyLParam, 114, 524, 4, kOutsidePath.c_str()},
                                   {}};
    EXPECT_LOGGED(kOnce);
}

TEST_F(UnicodeTest, APlayerWithoutTheWideRequestsGivesItsAnsiTextsConverted) {
    for (const AnsiPlayer& ansi : kAnsiPlayers) {
        const char* profile = ansi.profile;
        SCOPED_TRACE(std::string(profile) + ", unknown requests answered " + ansi.unknown);
        player().Reset();
        player().Do({"unknown", ansi.unknown});
        PlaySecond(profile, kHeld.path, kHeld.title);
        EXPECT_EQ(Call("GetTitleUtf8", ""), kHeld.title);
        EXPECT_LOGGED(kTwoStatus);

        // The emulation knows one current entry only, and answers 0 for the position.
        const std::int64_t index = std::string(profile) == "emulation" ? 0 : 1;
        player().ClearLog();
        EXPECT_EQ(Call("GetListTitleUtf8", "2"), kHeld.title);
        const Logged kTitle[] = {{kMain, WM_USER, 0, 124}, {kMain, WM_USER, 1, 213}, {kMain, WM_USER, 1, 212}, {}};
        EXPECT_LOGGED(kTitle);
        player().ClearLog();
        EXPECT_EQ(Call("GetFileUtf8", ""), kHeld.path);
        const Logged kFile[] = {{kMain, WM_USER, 0, 104},
                                {kMain, WM_USER, 0, 125},
                                {kMain, WM_USER, index, 214},
                                {kMain, WM_USER, index, 211},
                                {}};
        EXPECT_LOGGED(kFile);
    }
}

TEST_F(UnicodeTest, APlayerWithoutTheWideInsertGetsOnlyAPathItsCodePageHolds) {
    for (const AnsiPlayer& ansi : kAnsiPlayers) {
        const char* profile = ansi.profile;
        SCOPED_TRACE(std::string(profile) + ", unknown requests answered " + ansi.unknown);
        player().Reset();
        player().Do({"unknown", ansi.unknown});
        PlaySecond(profile, "C:\\music\\b.mp3", "Artist B - Song B");
        if (!kOutsidePath.empty()) {
            EXPECT_EQ(Call("SetListAddUtf8", kOutsidePath), "900");
            static const Logged kVersionOnly[] = {{kMain, WM_USER, 0, 0}, {}};
            EXPECT_LOGGED(kVersionOnly);
            EXPECT_EQ(player().Entries().size(), 2u);
        }

        player().ClearLog();
        EXPECT_EQ(Call("SetListAddUtf8", kHeld.path), "1");
        static const Logged kAppend[] = {{kMain, WM_USER, 0, 0},
                                         {kMain, WM_USER, 0, 124},
                                         {kPlaylist, WM_COPYDATA, 0, kAnyLParam, 106, 264, 2, kHeld.path.c_str()},
                                         {}};
        EXPECT_LOGGED(kAppend);
        EXPECT_EQ(player().Entries().back().file, kHeld.path);
    }
}

// Under a modern skin the editor is found through the main window, for the
// twins as for their originals.
TEST_F(UnicodeTest, UnderAModernSkinTheTwinsFindTheEmbeddedEditor) {
    player().SetSkin("modern");
    PlaySecond("winamp", "C:\\music\\b.mp3", "Artist B - Song B");
    EXPECT_EQ(Call("SetListAddUtf8", kPath), "1");
    const std::vector<LoggedMessage> log = player().Log();
    ASSERT_EQ(log.size(), 4u);
    static const Logged kWindowRequest[] = {{kMain, WM_USER, 1, 260}, {}};
    EXPECT_TRUE(LoggedEquals({log[0]}, kWindowRequest));
    EXPECT_EQ(player().Entries().back().file, kPath);
}

// Written with the wide call, so that the value holds letters of no code page.
TEST_F(UnicodeTest, GetWinampDirUtf8ReadsTheValueAsUtf16) {
    const InstallKey key(kKeyOnly);
    ASSERT_TRUE(key.ready());
    HKEY opened = nullptr;
    const bool keyOpened = RegOpenKeyExA(HKEY_CURRENT_USER, kInstallKey, 0, KEY_WRITE, &opened) == ERROR_SUCCESS;
    ASSERT_TRUE(keyOpened);
    static const char16_t kFolder[] = u"C:\\\u30D7\u30ED\u30B0\u30E9\u30E0\\M\u00FCsik \U0001F3B5";
    const bool written = RegSetValueExW(opened, nullptr, 0, REG_SZ, reinterpret_cast<const BYTE*>(kFolder),
                                        sizeof kFolder) == ERROR_SUCCESS;
    RegCloseKey(opened);
    ASSERT_TRUE(written);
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

TEST_F(UnicodeTest, AnArgumentThatIsNotUtf8OrTooLongSendsNothing) {
    AddThreeSongs();
    player().ClearLog();
    for (const std::string& argument :
         {std::string("C:\\music\\caf\xE9.mp3"), std::string("C:\\\xC0\xAF.mp3"), std::string(260, 'p')}) {
        EXPECT_EQ(Call("SetListAddUtf8", argument), "900");
        EXPECT_EQ(Call("SetListFileUtf8", argument), "900");
    }
    EXPECT_NOTHING_LOGGED();
    EXPECT_EQ(player().Entries().size(), 3u);
}

}  // namespace
}  // namespace e2e
