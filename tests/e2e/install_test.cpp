// GetWinampDir and StartWinamp through the real DLL, against the registry of
// the test's own Wine prefix, written and removed by each case itself, and
// the real shell starting a copy of the stand-in as winamp.exe.
#include <windows.h>

#include <tlhelp32.h>

#include <vector>

#include "tests/e2e/desktop.h"
#include "tests/e2e/fixture.h"
#include "tests/e2e/install_key.h"

namespace e2e {
namespace {

constexpr char kMainClass[] = "Winamp v1.x";
constexpr char kExecutable[] = "winamp.exe";

std::string FolderOf(std::size_t length) { return "C:\\" + std::string(length - 3, 'w'); }

// The players this program has had the shell start, by process id: a launch
// shows as soon as the shell call has returned, no waiting needed.
std::vector<DWORD> LaunchedPlayers() {
    std::vector<DWORD> ids;
    HANDLE snapshot = CreateToolhelp32Snapshot(TH32CS_SNAPPROCESS, 0);
    if (snapshot == INVALID_HANDLE_VALUE) return ids;
    PROCESSENTRY32 entry = {};
    entry.dwSize = sizeof entry;
    for (BOOL more = Process32First(snapshot, &entry); more; more = Process32Next(snapshot, &entry)) {
        if (entry.th32ParentProcessID == GetCurrentProcessId() && lstrcmpiA(entry.szExeFile, kExecutable) == 0) {
            ids.push_back(entry.th32ProcessID);
        }
    }
    CloseHandle(snapshot);
    return ids;
}

// Ends every player launched while it lives, by its process id, however the
// case went, so that none outlives the case or holds its file.
class LaunchGuard {
public:
    LaunchGuard() = default;
    ~LaunchGuard() {
        for (const DWORD id : LaunchedPlayers()) {
            HANDLE process = OpenProcess(PROCESS_TERMINATE | SYNCHRONIZE, FALSE, id);
            if (process == nullptr) continue;
            TerminateProcess(process, 1);
            WaitForSingleObject(process, 20000);
            CloseHandle(process);
        }
    }
    LaunchGuard(const LaunchGuard&) = delete;
    LaunchGuard& operator=(const LaunchGuard&) = delete;
};

std::string StandinProgram() { return ProgramFolder() + "player-standin.exe"; }

class InstallTest : public E2eTest {};

// The stand-in's main window is up throughout, so a readable folder gives
// "0" and nothing is launched: not even the paths too long for the shell.
TEST_F(InstallTest, BothCommandsReadTheRegistryAsItStands) {
    const std::string k1012 = FolderOf(1012);  // with \winamp.exe the longest path that fits
    const std::string k1013 = FolderOf(1013);
    const std::string k1023 = FolderOf(1023);  // with its NUL the whole value buffer
    const struct {
        const char* name;
        Registry registry;
        std::string folder;   // GetWinampDir
        const char* started;  // StartWinamp, the player running
    } kCases[] = {
        {"no key", kNoKey, "0", "2"},
        {"no default value", kKeyOnly, "1", "3"},
        {"an empty value", Text(""), "", "0"},
        {"a folder", Text("C:\\Program Files\\Winamp"), "C:\\Program Files\\Winamp", "0"},
        {"a backslash at the end", Text("C:\\Program Files\\Winamp\\"), "C:\\Program Files\\Winamp\\", "0"},
        {"1,025 bytes", Text(std::string(1024, 'w')), "1", "3"},
        {"expandable text", Text("%ProgramFiles%\\Winamp", REG_EXPAND_SZ), "%ProgramFiles%\\Winamp", "0"},
        {"a number", Value(REG_DWORD, std::string("abc\0", 4)), "abc", "0"},
        {"bytes without a NUL", Value(REG_BINARY, "C:\\Winamp"), "C:\\Winamp", "0"},
        {"1,024 bytes without a NUL", Value(REG_BINARY, std::string(1024, 'w')), "1", "3"},
        {"1,012 characters", Text(k1012), k1012, "0"},
        {"1,013 characters", Text(k1013), k1013, "3"},
        {"1,023 characters", Text(k1023), k1023, "3"},
    };
    const LaunchGuard guard;
    for (const auto& c : kCases) {
        const InstallKey key(c.registry);
        ASSERT_TRUE(key.ready()) << c.name;
        EXPECT_EQ(Call("GetWinampDir", "dock"), c.folder) << c.name;
        ASSERT_NE(FindWindowA(kMainClass, nullptr), nullptr) << "nothing may be launched here";
        EXPECT_EQ(Call("StartWinamp", "dock"), std::string(c.started)) << c.name;
        EXPECT_TRUE(LaunchedPlayers().empty()) << c.name;
    }
    EXPECT_NOTHING_LOGGED();
}

// The folder is joined with \winamp.exe as it comes: with a backslash at its
// end the shell gets two in a row, and still starts the player.
TEST_F(InstallTest, StartWinampStartsThePlayerOnceAndOnlyWhenItIsNotRunning) {
    for (const char* ending : {"", "\\"}) {
        player().SetWindows("none");
        ScratchFolder folder;
        ASSERT_TRUE(folder.created());
        ASSERT_TRUE(CopyFileA(StandinProgram().c_str(), folder.File(kExecutable).c_str(), TRUE));
        const InstallKey key(Text(folder.path() + ending));
        ASSERT_TRUE(key.ready());

        const LaunchGuard guard;
        EXPECT_EQ(Call("StartWinamp", "dock"), "1") << '"' << ending << '"';
        const std::vector<DWORD> launched = LaunchedPlayers();
        ASSERT_EQ(launched.size(), 1u) << "from " << folder.path() << ending;
        HWND main = nullptr;
        ASSERT_TRUE(WaitFor([&] { return (main = FindWindowA(kMainClass, nullptr)) != nullptr; }))
            << "the player did not come up";
        DWORD owner = 0;
        GetWindowThreadProcessId(main, &owner);
        EXPECT_EQ(owner, launched[0]);

        EXPECT_EQ(Call("StartWinamp", ""), "0");
        EXPECT_EQ(LaunchedPlayers(), launched) << "a second player was started";
        EXPECT_EQ(Call("GetWinampDir"), folder.path() + ending);
    }
    EXPECT_NOTHING_LOGGED();
}

}  // namespace
}  // namespace e2e
