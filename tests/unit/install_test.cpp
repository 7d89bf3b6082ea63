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
    std::optional<std::string> value;
};

const Registry kNoKey = {"no key", false, std::nullopt};
const Registry kNoValue = {"no default value", true, std::nullopt};
const Registry kOverlong = {"1,025 bytes", true, Sz(std::string(1024, 'a'))};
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
    Player().staleBytes = 'X';
    Player().valueType = 3;  // REG_BINARY
    Player().defaultValue = std::string("C:\\Winamp");
    EXPECT_EQ(Call(GetWinampDir), "C:\\Winamp");

    Player().calls.clear();
    Player().mainWindow = false;
    EXPECT_EQ(Call(StartWinamp), "1");
    ASSERT_EQ(Player().launches.size(), 1u);
    EXPECT_EQ(Player().launches[0].file, "C:\\Winamp\\winamp.exe");
}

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
    EXPECT_EQ(launch.cbSize, 60u);
    EXPECT_EQ(launch.fMask, 0u);
    EXPECT_EQ(launch.hwnd, nullptr);
    EXPECT_EQ(launch.verb, std::nullopt);
    EXPECT_EQ(launch.file, "C:\\Program Files\\Winamp\\winamp.exe");
    EXPECT_EQ(launch.parameters, std::optional<std::string>(""));
    EXPECT_EQ(launch.directory, std::nullopt);
    EXPECT_EQ(launch.nShow, 5);
}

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

}  // namespace
}  // namespace kelotra
