// The stand-in speaks Unicode as the player does: Unicode windows and the
// wide requests and inserts in the winamp profile; ANSI windows and none of
// them in winamp2 and the emulation; the ANSI requests converted, with the
// short path for a file whose name does not convert. Its control channel,
// log and command line carry UTF-8.
#include <cstring>
#include <string>

#include "tests/e2e/direct.h"
#include "tests/e2e/fixture.h"
#include "tests/e2e/text_codes.h"

namespace e2e {
namespace {

using direct::CopyData;
using direct::Editor;
using direct::Main;
using direct::ReadText;
using direct::ReadWide;
using direct::Request;

// Japanese, Cyrillic, accented Latin and an emoji (a surrogate pair).
constexpr char kTitle[] = "\xE6\x97\xA5\xE6\x9C\xAC\xE8\xAA\x9E \xD0\x9A\xD0\xB8\xD1\x80 Caf\xC3\xA9 \xF0\x9F\x8E\xB5";
const std::wstring kWideTitle = L"\u65E5\u672C\u8A9E \u041A\u0438\u0440 Caf\u00E9 \U0001F3B5";
constexpr char kPath[] = "C:\\music\\\xD0\x9A\xD0\xB8\xD1\x80.mp3";  // Cyrillic: outside code page 1252
const std::wstring kWidePath = L"C:\\music\\\u041A\u0438\u0440.mp3";

struct WideRecord {
    wchar_t path[260];
    std::int32_t position;
};

// As the player converts a title: the system's look-alikes.
std::string PlayerTitle(const std::wstring& wide) { return NarrowTo(wide, CP_ACP); }

class StandinUnicodeTest : public E2eTest {
protected:
    static std::int32_t InsertWide(const std::wstring& path, std::int32_t position) {
        WideRecord record = {};
        path.copy(record.path, 259);
        record.position = position;
        return CopyData(Editor(), 114, &record, sizeof record);
    }
};

TEST_F(StandinUnicodeTest, WindowsAreUnicodeOnlyInTheWinampProfile) {
    for (const char* profile : {"winamp", "winamp2", "emulation", "winamp"}) {
        player().SetProfile(profile);
        const BOOL wide = std::string(profile) == "winamp";
        EXPECT_EQ(IsWindowUnicode(Main()), wide) << profile;
        EXPECT_EQ(IsWindowUnicode(FindWindowA("Winamp PE", nullptr)), wide) << profile;
    }
}

// The caption is UTF-16 exactly for a wide reader; an ANSI reader, or any
// reader of an ANSI window, gets what the code page can hold.
TEST_F(StandinUnicodeTest, TheCaptionHoldsAnyScript) {
    player().Add(kPath, kTitle, 100);
    player().SetStatus("playing");
    const std::wstring caption = L"1. " + kWideTitle + L" - Winamp";
    EXPECT_EQ(direct::WideCaption(), caption);
    EXPECT_EQ(direct::Caption(), NarrowTo(caption, CP_ACP));
    if (!AnsiHolds(caption)) {
        EXPECT_NE(direct::Caption().find('?'), std::string::npos);
    }
    EXPECT_EQ(player().State().caption, std::string("1. ") + kTitle + " - Winamp");
    player().SetProfile("winamp2");
    EXPECT_EQ(direct::Caption(), PlayerAnsi(caption));
    EXPECT_EQ(direct::WideCaption(), WideFrom(PlayerAnsi(caption), CP_ACP))
        << "an ANSI window holds the converted caption";
}

// 213 and 214 share one 1,040-unit buffer: the title cut to 399 units, the
// whole path. 3031 and 3034 name the current item, never 0.
TEST_F(StandinUnicodeTest, TheWideRequestsGiveTheTextsExactly) {
    EXPECT_EQ(ReadWide(Request(3034)), L"") << "an empty text, not a null address";
    EXPECT_NE(Request(3031), 0);
    player().Add(kPath, kTitle, 100);
    player().Add("C:\\long.mp3", std::string(450, 'z'), 10);
    const std::int32_t title = Request(213, 0);
    EXPECT_EQ(ReadWide(title), kWideTitle);
    const std::int32_t path = Request(214, 0);
    EXPECT_EQ(path, title);
    EXPECT_EQ(ReadWide(path), kWidePath);
    EXPECT_EQ(ReadWide(Request(213, 1)), std::wstring(399, L'z'));
    EXPECT_EQ(Request(213, 2), 0);
    EXPECT_EQ(Request(214, -1), 0);
    EXPECT_EQ(ReadWide(Request(3034)), kWideTitle) << "refreshed by the insert";
    EXPECT_EQ(ReadWide(Request(3031)), kWidePath);
    Request(121, 1);
    EXPECT_EQ(ReadWide(Request(3034)), kWideTitle) << "a select does not refresh it";
    direct::Press(40045);
    EXPECT_EQ(ReadWide(Request(3034)), std::wstring(399, L'z')) << "held in 400 characters";
    for (const char* profile : {"winamp2", "emulation"}) {
        player().SetProfile(profile);
        for (const std::int32_t number : {213, 214, 3031, 3034}) EXPECT_EQ(Request(number, 0), 0) << profile << number;
    }
}

// The current item (3031, 3034) is a copy of the entry at the list position
// taken at play, a step, stop, an insert and shuffle turned on while
// stopped; never at a select or a delete, and not while the entry that
// plays has been deleted.
TEST_F(StandinUnicodeTest, TheCurrentItemIsCopiedOnlyWhenThePlayerCopiesIt) {
    const auto current = [] { return NarrowTo(ReadWide(Request(3034)), CP_UTF8); };
    for (const char* name : {"A", "B", "C"}) player().Add(std::string("C:\\") + name + ".mp3", name, 100);
    EXPECT_EQ(current(), "A") << "an insert";
    Request(121, 2);
    EXPECT_EQ(current(), "A") << "a select";
    SendMessageA(Editor(), WM_USER, 104, 0);
    EXPECT_EQ(current(), "A") << "a delete";
    direct::Press(40044);
    EXPECT_EQ(current(), "B") << "a stopped step";
    direct::Press(40045);
    Request(121, 1);
    SendMessageA(Editor(), WM_USER, 104, 0);
    player().Add("C:\\D.mp3", "D", 100);
    EXPECT_EQ(current(), "B") << "an insert while the entry that plays is gone";
    EXPECT_EQ(NarrowTo(ReadWide(Request(3031)), CP_UTF8), "C:\\B.mp3");
    direct::Press(40047);
    EXPECT_EQ(current(), "C") << "stop";
    Request(252, 1);
    EXPECT_EQ(current(), player().Entries().at(static_cast<std::size_t>(Request(125))).title)
        << "shuffle turned on while stopped";
}

// The ANSI requests convert: a title with the system's look-alikes, else
// "?", for what the code page lacks; a path with "?", and for a file that
// exists its short path instead.
TEST_F(StandinUnicodeTest, TheAnsiRequestsConvertAndNameAnExistingFileByItsShortPath) {
    wchar_t temp[MAX_PATH];
    GetTempPathW(MAX_PATH, temp);
    // A name the code page cannot spell, wherever one can be found (not in UTF-8).
    std::wstring name = L"\u041A\u0438\u0440\u0438\u043B\u043B\u0438\u0446\u0430";
    if (AnsiHolds(name)) name += WideFrom(Utf8LetterOutsideAnsi(), CP_UTF8);
    const std::wstring file = std::wstring(temp) + name + L".mp3";
    HANDLE created = CreateFileW(file.c_str(), GENERIC_WRITE, 0, nullptr, CREATE_ALWAYS, 0, nullptr);
    ASSERT_NE(created, INVALID_HANDLE_VALUE);
    CloseHandle(created);
    wchar_t shortPath[MAX_PATH] = {};
    const DWORD shortLength = GetShortPathNameW(file.c_str(), shortPath, MAX_PATH);
    player().Add(NarrowTo(file, CP_UTF8), kTitle, 100);
    player().Add(kPath, "x", 1);
    const std::string shortText = ReadText(Request(211, 0));
    const std::string lossy = ReadText(Request(211, 1));
    const std::string title = ReadText(Request(212, 0));
    DeleteFileW(file.c_str());
    ASSERT_GT(shortLength, 0u);
    EXPECT_EQ(shortText, PlayerAnsi(AnsiHolds(file) ? file : std::wstring(shortPath)));
    EXPECT_EQ(shortText.find('?'), std::string::npos) << shortText;
    EXPECT_EQ(lossy, PlayerAnsi(kWidePath)) << "no such file: no short path";
    EXPECT_EQ(title, PlayerTitle(kWideTitle));
}

// A title's letter that the code page lacks but has a look-alike for comes
// as the look-alike, not "?" (a UTF-8 code page has them all).
TEST_F(StandinUnicodeTest, TheTitleRequestGivesTheSystemsLookAlikes) {
    std::wstring letter;
    for (const wchar_t candidate : {L'\u0101', L'\u0107', L'\u0142', L'\u0161', L'\u2212', L'\uFF21'}) {
        const std::wstring one(1, candidate);
        if (!AnsiHolds(one) && PlayerTitle(one) != "?") {
            letter = one;
            break;
        }
    }
    const std::wstring title = L"Caf" + (letter.empty() ? std::wstring(L"\u00E9") : letter) + L" \u65E5";
    player().Add("C:\\a.mp3", NarrowTo(title, CP_UTF8), 100);
    const std::string answered = ReadText(Request(212, 0));
    EXPECT_EQ(answered, PlayerTitle(title));
    if (!letter.empty()) {
        EXPECT_NE(answered, PlayerAnsi(title)) << "a look-alike, not the default character";
    }
    player().SetProfile("winamp2");
    EXPECT_EQ(ReadText(Request(212, 0)), answered) << "Winamp 2.x alike";
}

// The wide insert to the editor and the appends to the main window; the log
// shows each path as it arrived, in UTF-8.
TEST_F(StandinUnicodeTest, TheWideInsertAndTheAppendsTakeTheirPaths) {
    player().Add("C:\\a.mp3", "A", 1);
    EXPECT_EQ(InsertWide(kWidePath, 0), 1);
    const std::wstring appended = L"D:\\\u65E5\u672C.ogg";
    EXPECT_EQ(CopyData(Main(), 1100, appended.c_str(), static_cast<std::uint32_t>((appended.size() + 1) * 2)), 1);
    const std::string appendedAnsi = "E:\\Mets" + Utf8LetterInsideAnsi() + "n.mp3";
    const std::string ansi = PlayerAnsiFromUtf8(appendedAnsi);
    const auto ansiSize = static_cast<std::uint32_t>(ansi.size() + 1);
    EXPECT_EQ(CopyData(Main(), 100, ansi.c_str(), ansiSize), 1);
    const std::vector<Entry> entries = player().Entries();
    ASSERT_EQ(entries.size(), 4u);
    EXPECT_EQ(entries[0].file, kPath);
    EXPECT_EQ(entries[0].title, "\xD0\x9A\xD0\xB8\xD1\x80");
    EXPECT_EQ(entries[2].file, "D:\\\xE6\x97\xA5\xE6\x9C\xAC.ogg");
    EXPECT_EQ(entries[3].file, appendedAnsi);
    EXPECT_EQ(player().State().index, 1) << "inserted before the list position";
    const Logged kArrived[] = {
        {kMain, WM_USER, 1, 260},
        {kPlaylist, WM_COPYDATA, 0, kAnyLParam, 114, 524, 0, kPath},
        {kMain, WM_COPYDATA, 0, kAnyLParam, 1100, 20, 0, "D:\\\xE6\x97\xA5\xE6\x9C\xAC.ogg"},
        {kMain, WM_COPYDATA, 0, kAnyLParam, 100, ansiSize, 0, appendedAnsi.c_str()},
        {},
    };
    EXPECT_LOGGED(kArrived);
}

// Winamp 2.x knows the ANSI append only; the emulation none of them.
TEST_F(StandinUnicodeTest, OlderPlayersRefuseTheWideCodes) {
    const std::wstring appended = L"D:\\x.ogg";
    const char ansi[] = "E:\\y.mp3";
    const struct {
        const char* profile;
        std::int32_t wideInsert, wideAppend, ansiAppend;
    } kCases[] = {{"winamp2", 0, 0, 1}, {"emulation", 0, 0, 0}};
    for (const auto& c : kCases) {
        player().Reset();
        player().SetProfile(c.profile);
        EXPECT_EQ(InsertWide(kWidePath, 0), c.wideInsert) << c.profile;
        EXPECT_EQ(CopyData(Main(), 1100, appended.c_str(), 18), c.wideAppend) << c.profile;
        EXPECT_EQ(CopyData(Main(), 100, ansi, sizeof ansi), c.ansiAppend) << c.profile;
        EXPECT_EQ(player().State().count, c.ansiAppend) << c.profile;
    }
}

// The new player's command line carries the entries in UTF-8 through the
// wide command line.
TEST_F(StandinUnicodeTest, ARestartKeepsTheEntriesInAnyScript) {
    player().Add(kPath, kTitle, 100);
    EXPECT_EQ(Request(135), 0);
    ASSERT_TRUE(player().AdoptSuccessor());
    const std::vector<Entry> entries = player().Entries();
    ASSERT_EQ(entries.size(), 1u);
    EXPECT_EQ(entries[0].file, kPath);
    EXPECT_EQ(entries[0].title, kTitle);
}

}  // namespace
}  // namespace e2e
