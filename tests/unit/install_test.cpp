// GetWinampDir and StartWinamp against the fake registry and shell.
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

// Runs GetWinampDir, StartWinamp and GetWinampDirUtf8 through a char buffer, while one shared fake
// plays registry, player window and shell. A test resets the fake, describes the registry value
// and whether the main window exists, calls the command and compares the text it gives. The fake
// logs system calls as strings, and these constants are the expected entries, so one comparison
// checks arguments, count and order. Launches are also recorded apart from the log, with the
// fields handed to the shell.
const std::string kOpen = "RegOpenKeyExA HKCU Software\\Winamp 131097";
const std::string kQuery = "RegQueryValueExA \"\" 1 1024";
const std::string kClose = "RegCloseKey";
const std::string kFindMain = "FindWindowA Winamp v1.x";
const std::string kLaunch = "ShellExecuteExA";

// A registry value as stored: the text and its terminator.
std::string Sz(const std::string& text) { return text + '\0'; }

struct Registry {
    const char* name;
    bool keyExists;
    // Raw bytes, terminator included if there is one. No value at all (nullopt) differs from a
    // value of zero bytes: GetWinampDir answers 1 to the first and the empty folder to the second.
    std::optional<std::string> value;
};

const Registry kNoKey = {"no key", false, std::nullopt};
const Registry kNoValue = {"no default value", true, std::nullopt};
const Registry kOverlong = {"1,025 bytes", true, Sz(std::string(1024, 'a'))};
// Fits the 1,024-byte query exactly but leaves no byte for a terminator, so GetWinampDir answers
// 1, just as for the 1,025 bytes above that do not fit.
const Registry kFullWithoutEnd = {"1,024 bytes, no NUL", true, std::string(1024, 'a')};
const Registry kReadable = {"a folder", true, Sz("C:\\Program Files\\Winamp")};

class InstallTest : public ::testing::Test {
protected:
    void SetUp() override { Player().Reset(); }

    static void Install(const Registry& registry) {
        Player().keyExists = registry.keyExists;
        Player().defaultValue = registry.value;
    }

    // The argument is ignored, and overwritten.
    std::string Call(void (*command)(char*)) { return fake::CallCommand(command, "dock"); }
};

// 0 stands for a missing key and 1 for a value that cannot be read whole; otherwise the result is
// the folder, cut at the first NUL but not tidied, so a closing backslash stays.
TEST_F(InstallTest, GetWinampDirReportsTheFolderOrWhyThereIsNone) {
    const struct {
        Registry registry;
        const char* result;
    } kCases[] = {
        {kNoKey, "0"},
        {kNoValue, "1"},
        {kOverlong, "1"},
        {kFullWithoutEnd, "1"},
        {kReadable, "C:\\Program Files\\Winamp"},
        {{"empty value", true, std::string()}, ""},
        {{"only a NUL", true, Sz("")}, ""},
        {{"ends in a backslash", true, Sz("D:\\Winamp\\")}, "D:\\Winamp\\"},
        {{"bytes after the NUL", true, Sz("C:\\A") + "junk"}, "C:\\A"},
    };
    for (const auto& c : kCases) {
        Player().Reset();
        Install(c.registry);
        EXPECT_EQ(Call(GetWinampDir), c.result) << c.registry.name;
        // A key that opened must be closed even when the query fails, while a failed open leaves
        // nothing to query or close.
        const Calls expected = c.registry.keyExists ? Calls{kOpen, kQuery, kClose} : Calls{kOpen};
        EXPECT_EQ(Player().calls, expected) << c.registry.name;
        EXPECT_EQ(Player().openKeys, 0) << c.registry.name;
        EXPECT_NOTHING_SENT();
    }
}

TEST_F(InstallTest, AFolderFillingTheWholeBufferIsReadWhole) {
    const std::string folder(1023, 'f');
    Player().defaultValue = Sz(folder);  // 1,024 bytes, the last one the NUL
    EXPECT_EQ(Call(GetWinampDir), folder);
}

// Stale bytes behind the value must not leak into the folder.
TEST_F(InstallTest, AValueWithoutNulEndsWhereTheReadEnds) {
    // Without a NUL in the value, only the byte count of the read marks the end. If it were
    // ignored, X bytes would follow the nine characters of C:\Winamp.
    Player().staleBytes = 'X';
    Player().valueType = 3;  // REG_BINARY
    Player().defaultValue = std::string("C:\\Winamp");
    EXPECT_EQ(Call(GetWinampDir), "C:\\Winamp");

    // Only the log is cleared here: a Reset would also drop the unterminated value that
    // StartWinamp has to read next.
    Player().calls.clear();
    Player().mainWindow = false;
    EXPECT_EQ(Call(StartWinamp), "1");
    ASSERT_EQ(Player().launches.size(), 1u);
    EXPECT_EQ(Player().launches[0].file, "C:\\Winamp\\winamp.exe");
}

// The type plays no part, only the bytes up to the first NUL: the DWORD row starts with the
// character 1 and gives that text, and the list row ends after its first string.
TEST_F(InstallTest, AValueOfAnyTypeIsTakenByteForByteAsText) {
    const struct {
        std::uint32_t type;
        std::string value;
        const char* folder;
    } kCases[] = {
        {2, Sz("%ProgramFiles%\\Winamp"), "%ProgramFiles%\\Winamp"},  // REG_EXPAND_SZ, not expanded
        {4, std::string("1\0\0\0", 4), "1"},                          // REG_DWORD
        {7, Sz("C:\\One") + Sz("C:\\Two"), "C:\\One"},                // REG_MULTI_SZ
    };
    for (const auto& c : kCases) {
        Player().Reset();
        Player().valueType = c.type;
        Player().defaultValue = c.value;
        EXPECT_EQ(Call(GetWinampDir), c.folder) << c.type;
    }
}

// 2 means no key, 3 no usable folder, 0 a player already running and 1 a launch. The window search
// is logged only after a folder was read, so a running player does not hide a missing key: kNoKey
// gives 2 either way.
TEST_F(InstallTest, StartWinampTestsTheRegistryBeforeThePlayer) {
    const struct {
        Registry registry;
        bool playerRuns;
        const char* result;
        Calls calls;
    } kCases[] = {
        {kNoKey, false, "2", {kOpen}},
        {kNoKey, true, "2", {kOpen}},
        {kNoValue, false, "3", {kOpen, kQuery, kClose}},
        {kNoValue, true, "3", {kOpen, kQuery, kClose}},
        {kOverlong, true, "3", {kOpen, kQuery, kClose}},
        {kFullWithoutEnd, false, "3", {kOpen, kQuery, kClose}},
        {kFullWithoutEnd, true, "3", {kOpen, kQuery, kClose}},
        {kReadable, true, "0", {kOpen, kQuery, kClose, kFindMain}},
        {kReadable, false, "1", {kOpen, kQuery, kClose, kFindMain, kLaunch}},
    };
    for (const auto& c : kCases) {
        Player().Reset();
        Install(c.registry);
        Player().mainWindow = c.playerRuns;
        EXPECT_EQ(Call(StartWinamp), c.result) << c.registry.name << (c.playerRuns ? ", running" : "");
        EXPECT_EQ(Player().calls, c.calls) << c.registry.name;
        EXPECT_EQ(Player().openKeys, 0) << c.registry.name;
        EXPECT_EQ(Player().launches.size(), std::strcmp(c.result, "1") == 0 ? 1u : 0u) << c.registry.name;
        EXPECT_NOTHING_SENT();
    }
}

TEST_F(InstallTest, StartWinampAsksTheShellToShowTheExecutable) {
    Player().mainWindow = false;
    Player().defaultValue = kReadable.value;
    EXPECT_EQ(Call(StartWinamp), "1");
    ASSERT_EQ(Player().launches.size(), 1u);
    const fake::Launch& launch = Player().launches[0];
    // cbSize tells the shell which structure it gets: with 4-byte pointers SHELLEXECUTEINFOA has
    // fifteen fields of 4 bytes, 60 in all.
    EXPECT_EQ(launch.cbSize, 60u);
    EXPECT_EQ(launch.fMask, 0u);
    EXPECT_EQ(launch.hwnd, nullptr);
    EXPECT_EQ(launch.verb, std::nullopt);
    EXPECT_EQ(launch.file, "C:\\Program Files\\Winamp\\winamp.exe");
    EXPECT_EQ(launch.parameters, std::optional<std::string>(""));
    EXPECT_EQ(launch.directory, std::nullopt);
    EXPECT_EQ(launch.nShow, 5);
}

// The path is the folder followed by \winamp.exe, with no trimming and no merging of backslashes.
// That suffix has 11 characters, so 1,012 + 11 = 1,023, and the NUL makes it 1,024.
TEST_F(InstallTest, StartWinampJoinsTheFolderAsItComes) {
    const struct {
        std::string folder;
        std::string path;
    } kCases[] = {
        {"", "\\winamp.exe"},
        {"C:\\Winamp\\", "C:\\Winamp\\\\winamp.exe"},
        {" C:/Winamp ", " C:/Winamp \\winamp.exe"},
        {std::string(1012, 'f'), std::string(1012, 'f') + "\\winamp.exe"},  // 1,023 characters: the most that fit
    };
    for (const auto& c : kCases) {
        Player().Reset();
        Player().mainWindow = false;
        Player().defaultValue = Sz(c.folder);
        EXPECT_EQ(Call(StartWinamp), "1") << c.folder.size();
        ASSERT_EQ(Player().launches.size(), 1u);
        EXPECT_EQ(Player().launches[0].file, c.path);
    }
}

// A cut path would start some other file, so a folder too long for the path
// is refused like an unreadable value, before the player is looked for.
TEST_F(InstallTest, StartWinampRefusesAFolderTooLongForThePath) {
    // 1,013 + 11 = 1,024 leaves no room for the NUL, so this is the first length refused; 1,023 is
    // the longest folder GetWinampDir still gives.
    for (std::size_t length : {1013u, 1023u}) {
        for (bool playerRuns : {false, true}) {
            Player().Reset();
            Player().mainWindow = playerRuns;
            Player().defaultValue = Sz(std::string(length, 'f'));
            EXPECT_EQ(Call(StartWinamp), "3") << length;
            EXPECT_TRUE(Player().launches.empty());
            EXPECT_EQ(Player().calls, (Calls{kOpen, kQuery, kClose}));
            EXPECT_EQ(Player().openKeys, 0);
            EXPECT_NOTHING_SENT();
        }
    }
}

// Every unit of a literal, those after a 0 among them.
template <std::size_t size>
std::u16string Whole(const char16_t (&literal)[size]) {
    // The explicit count keeps the units behind an embedded 0, where building from the pointer
    // alone would stop; the minus 1 drops the literal's own terminator.
    return std::u16string(literal, size - 1);
}

// The twin reads the same value as UTF-16, 1,024 units, and gives the folder
// in UTF-8 only whole.
TEST_F(InstallTest, GetWinampDirUtf8ReportsTheFolderInUtf8OrWhyThereIsNone) {
    // The size is in bytes: 1,024 UTF-16 units of 2 bytes each.
    const std::string kWideQuery = "RegQueryValueExW \"\" 1 2048";
    std::string accented1023;
    // 1,023 times 2 bytes is 2,046, so one x more gives the 2,047 bytes that still pass, while
    // 1,024 accented letters make 2,048 and give 1. Here the UTF-8 length decides, not the number
    // of units read.
    for (int i = 0; i < 1023; ++i) accented1023 += "\xC3\xA9";
    // Unlike GetWinampDir, this command takes a full buffer without a closing 0 as a folder. A
    // lone surrogate becomes U+FFFD, the bytes EF BF BD, instead of failing the call.
    const struct {
        const char* name;
        Registry registry;
        std::optional<std::u16string> wide;  // what the wide read gives, when not the value converted
        std::string result;
    } kCases[] = {
        {"no key", kNoKey, std::nullopt, "0"},
        {"no value", kNoValue, std::nullopt, "1"},
        {"an ANSI folder", {"", true, Sz("C:\\Programme\\M\xFCsik")}, std::nullopt, "C:\\Programme\\M\xC3\xBCsik"},
        {"a wide folder",
         {"", true, std::nullopt},
         Whole(u"C:\\\u30D7\u30ED\u30B0\u30E9\u30E0\\Winamp\0junk"),
         "C:\\\xE3\x83\x97\xE3\x83\xAD\xE3\x82\xB0\xE3\x83\xA9\xE3\x83\xA0\\Winamp"},
        {"no 0 at its end", {"", true, std::nullopt}, u"C:\\Winamp", "C:\\Winamp"},
        {"1,024 units, no 0", {"", true, std::nullopt}, std::u16string(1024, u'f'), std::string(1024, 'f')},
        {"1,025 units", {"", true, std::nullopt}, std::u16string(1025, u'f'), "1"},
        {"a lone surrogate", {"", true, std::nullopt}, std::u16string(u"C:\\\xDC00") + u'\0', "C:\\\xEF\xBF\xBD"},
        {"2,047 bytes", {"", true, std::nullopt}, std::u16string(1023, u'\u00E9') + u"x", accented1023 + "x"},
        {"2,048 bytes", {"", true, std::nullopt}, std::u16string(1024, u'\u00E9'), "1"},
        {"3,069 bytes", {"", true, std::nullopt}, std::u16string(1023, u'\u65E5') + u'\0', "1"},
    };
    for (const auto& c : kCases) {
        Player().Reset();
        Install(c.registry);
        Player().wideDefaultValue = c.wide;
        Player().staleBytes = 'X';
        EXPECT_EQ(Call(GetWinampDirUtf8), c.result) << c.name;
        const Calls expected = c.registry.keyExists ? Calls{kOpen, kWideQuery, kClose} : Calls{kOpen};
        EXPECT_EQ(Player().calls, expected) << c.name;
        EXPECT_EQ(Player().openKeys, 0) << c.name;
        EXPECT_NOTHING_SENT();
    }
}

}  // namespace
}  // namespace kelotra
