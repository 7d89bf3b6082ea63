// GetFileNameDialog against the fake open-file dialog.
#include <gtest/gtest.h>

#include <cstring>
#include <optional>
#include <string>
#include <vector>

#include "frame/commands.h"
#include "tests/fake/call_command.h"
#include "tests/fake/expect_sent.h"

namespace kelotra {
namespace {

using fake::Player;
using Calls = std::vector<std::string>;

// The fake player is shared state reached through Player(), so it is reset before each test. Tests
// that loop over cases reset it again per case, or the recorded calls and dialogs of one case
// would add to the next. Call runs the ANSI command only; the twin is run through
// fake::CallCommand directly.
class FileDialogTest : public ::testing::Test {
protected:
    void SetUp() override { Player().Reset(); }
    std::string Call(const char* argument) { return fake::CallCommand(GetFileNameDialog, argument); }
};

// The filter as the dialog must receive it: description and pattern, each
// NUL-ended, then one more NUL.
std::string ExpectedFilter() {
    const char* const kPairs[][2] = {
        {"All Supported Files", "*.M3U;*.CDA;*.MP3;*.MP2;*.MP1;*.AAC;*.OGG;*.WAV;*.WMA"},
        {"Playlist Files (*.M3U)", "*.M3U"},
        {"CDDA Audio Tracks (*.CDA)", "*.CDA"},
        {"MPEG Audio Files (*.MP3;*.MP2;*.MP1;*.AAC)", "*.MP3;*.MP2;*.MP1;*.AAC"},
        {"Ogg Files (*.OGG)", "*.OGG"},
        {"Windows Waveform (WAV)", "*.WAV"},
        {"Windows Media Audio File (*.WMA)", "*.WMA"},
        {"All Files (*.*)", "*.*"},
    };
    // Built piece by piece because the text has NULs inside it: one literal holding them all would
    // be cut at the first when turned into a std::string.
    std::string block;
    for (const auto& pair : kPairs) {
        block += pair[0];
        block += '\0';
        block += pair[1];
        block += '\0';
    }
    // The last pattern already ends in a NUL, so this one makes the pair of NULs that tells the
    // dialog where the list stops.
    return block + '\0';
}

TEST_F(FileDialogTest, TheDialogOpensEmptyOnTheMediaFilterForOneExistingFile) {
    Player().chosenFile = "C:\\Music\\a.mp3";
    Call("");
    // An assertion that ends the test, since the next line indexes the first dialog.
    ASSERT_EQ(Player().dialogs.size(), 1u);
    const fake::Dialog& dialog = Player().dialogs[0];
    EXPECT_EQ(dialog.lStructSize, 76u);
    EXPECT_EQ(dialog.owner, nullptr);
    EXPECT_EQ(dialog.filter, ExpectedFilter());
    // The dialog takes its initial file name from this buffer, so stale bytes there would show up
    // as a preset name.
    EXPECT_TRUE(dialog.fileBufferZeroed);
    EXPECT_EQ(dialog.nMaxFile, 2048u);
    EXPECT_EQ(dialog.flags, 0x81004u);
}

// The comparison is by exact case and length, without trimming. "dock" without an active window
// still shows the dialog, only without an owner. In every case the player's window is looked up
// first.
TEST_F(FileDialogTest, OnlyTheExactWordDockAsksForTheActiveWindow) {
    const struct {
        const char* argument;
        bool activeWindow;
        fake::Target owner;
        Calls calls;
    } kCases[] = {
        {"dock", true, fake::kActive, {"FindWindowA Winamp v1.x", "GetActiveWindow", "GetOpenFileNameA"}},
        {"dock", false, fake::kNoWindow, {"FindWindowA Winamp v1.x", "GetActiveWindow", "GetOpenFileNameA"}},
        {"Dock", true, fake::kNoWindow, {"FindWindowA Winamp v1.x", "GetOpenFileNameA"}},
        {"DOCK", true, fake::kNoWindow, {"FindWindowA Winamp v1.x", "GetOpenFileNameA"}},
        {" dock", true, fake::kNoWindow, {"FindWindowA Winamp v1.x", "GetOpenFileNameA"}},
        {"dock ", true, fake::kNoWindow, {"FindWindowA Winamp v1.x", "GetOpenFileNameA"}},
        {"docked", true, fake::kNoWindow, {"FindWindowA Winamp v1.x", "GetOpenFileNameA"}},
        {"", true, fake::kNoWindow, {"FindWindowA Winamp v1.x", "GetOpenFileNameA"}},
    };
    for (const auto& c : kCases) {
        Player().Reset();
        Player().activeWindow = c.activeWindow;
        // The reset leaves no file chosen, so the dialog counts as cancelled and the result is "2"
        // whoever owns it.
        EXPECT_EQ(Call(c.argument), "2") << '"' << c.argument << '"';
        EXPECT_EQ(Player().calls, c.calls) << '"' << c.argument << '"';
        ASSERT_EQ(Player().dialogs.size(), 1u);
        EXPECT_EQ(Player().dialogs[0].owner, fake::WindowOf(c.owner)) << '"' << c.argument << '"';
        EXPECT_NOTHING_SENT();
    }
}

TEST_F(FileDialogTest, TheChosenPathComesBackWhole) {
    // Three characters of "C:\" and 2,044 more, which with the NUL fill the 2,048 of nMaxFile
    // exactly.
    const std::string kLongest = "C:\\" + std::string(2044, 'p');  // 2,047 characters
    for (const std::string& path :
         {std::string("C:\\Music\\Album One\\01 - Intro.mp3"), std::string("\\\\server\\share\\list.m3u"), kLongest}) {
        Player().Reset();
        Player().chosenFile = path;
        EXPECT_EQ(Call("dock"), path);
        EXPECT_NOTHING_SENT();
    }
}

TEST_F(FileDialogTest, NoChosenFileGives2) {
    for (const char* argument : {"", "dock"}) {  // cancelled
        Player().Reset();
        EXPECT_EQ(Call(argument), "2");
        // The dialog was shown, which sets this "2" apart from the "0" given when the player is
        // missing.
        EXPECT_EQ(Player().dialogs.size(), 1u);
    }

    Player().Reset();
    // 3 + 2,045 = 2,048 characters leave no room for the NUL.
    Player().chosenFile = "C:\\" + std::string(2045, 'p');  // too long for the buffer: the dialog fails
    EXPECT_EQ(Call(""), "2");
    EXPECT_NOTHING_SENT();
}

TEST_F(FileDialogTest, WithoutThePlayerNoDialogIsShown) {
    for (const char* argument : {"dock", "", "anything"}) {
        Player().Reset();
        Player().mainWindow = false;
        // A file is ready to be picked, so a dialog shown by mistake would give this path instead
        // of "0".
        Player().chosenFile = "C:\\Music\\a.mp3";
        EXPECT_EQ(Call(argument), "0");
        // The lookup comes before the argument matters: even "dock" does not get as far as
        // GetActiveWindow.
        EXPECT_EQ(Player().calls, (Calls{"FindWindowA Winamp v1.x"}));
        EXPECT_TRUE(Player().dialogs.empty());
        EXPECT_NOTHING_SENT();
    }
}

// The twin shows the wide dialog with the same request and hands the path
// back in UTF-8, whole or not at all.
TEST_F(FileDialogTest, TheTwinShowsTheWideDialogAlike) {
    // Characters of two, three and four UTF-8 bytes; the last one takes two UTF-16 units, so a
    // conversion unit by unit would break it.
    Player().chosenWideFile = u"C:\\\u97F3\u697D\\\u041C\u043E\u0441\u043A\u0432\u0430 \U0001F3B5.mp3";
    EXPECT_EQ(fake::CallCommand(GetFileNameDialogUtf8, "dock"),
              "C:\\\xE9\x9F\xB3\xE6\xA5\xBD\\\xD0\x9C\xD0\xBE\xD1\x81\xD0\xBA\xD0\xB2\xD0\xB0 \xF0\x9F\x8E\xB5.mp3");
    // Only the dialog call is the wide one; the player's window is still found with FindWindowA.
    EXPECT_EQ(Player().calls, (Calls{"FindWindowA Winamp v1.x", "GetActiveWindow", "GetOpenFileNameW"}));
    ASSERT_EQ(Player().dialogs.size(), 1u);
    const fake::Dialog& dialog = Player().dialogs[0];
    EXPECT_TRUE(dialog.wide);
    EXPECT_EQ(dialog.lStructSize, 76u);
    EXPECT_EQ(dialog.owner, fake::WindowOf(fake::kActive));
    EXPECT_EQ(dialog.filter, ExpectedFilter());
    EXPECT_TRUE(dialog.fileBufferZeroed);
    // Counted in UTF-16 units here, not bytes.
    EXPECT_EQ(dialog.nMaxFile, 2048u);
    EXPECT_EQ(dialog.flags, 0x81004u);
    EXPECT_NOTHING_SENT();
}

// Two limits apply in turn: the dialog's buffer in UTF-16 units, then the result in UTF-8 bytes. A
// path can pass the first and fail the second: 1,000 units of three bytes each make 3,000 bytes
// and give "2", not a cut path.
TEST_F(FileDialogTest, TheTwinGives2ForAPathItCannotGiveWhole) {
    // 1,023 characters of two bytes are 2,046 bytes; the "x" added below makes 2,047, the most
    // that fits with a NUL in 2,048.
    std::string accented1023;
    for (int i = 0; i < 1023; ++i) accented1023 += "\xC3\xA9";
    const struct {
        const char* name;
        std::optional<std::u16string> chosen;
        std::string result;
    } kCases[] = {
        {"cancelled", std::nullopt, "2"},
        {"2,047 units", u"C:\\" + std::u16string(2044, u'p'), "C:\\" + std::string(2044, 'p')},
        {"2,048 units: the dialog fails", u"C:\\" + std::u16string(2045, u'p'), "2"},
        {"2,047 bytes", std::u16string(1023, u'\u00E9') + u"x", accented1023 + "x"},
        {"2,048 bytes", std::u16string(1024, u'\u00E9'), "2"},
        {"3,000 bytes", std::u16string(1000, u'\u65E5'), "2"},
    };
    for (const auto& c : kCases) {
        Player().Reset();
        Player().chosenWideFile = c.chosen;
        EXPECT_EQ(fake::CallCommand(GetFileNameDialogUtf8, ""), c.result) << c.name;
    }
    // The missing player is reported as "0" by the twin too, ahead of the dialog, though a file
    // stands ready.
    Player().Reset();
    Player().mainWindow = false;
    Player().chosenWideFile = u"C:\\a.mp3";
    EXPECT_EQ(fake::CallCommand(GetFileNameDialogUtf8, "dock"), "0");
    EXPECT_TRUE(Player().dialogs.empty());
}

}  // namespace
}  // namespace kelotra
