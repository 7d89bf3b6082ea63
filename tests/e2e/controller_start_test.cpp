// kelotra-call start: StartWinamp only once winamp.exe is known to be there,
// so that a missing one never raises the shell's error box, which would hold
// the call until someone closes it; once launched, it returns when the
// player answers. The player it launches is a copy of the stand-in.
#include <windows.h>

#include "tests/e2e/controller_fixture.h"
#include "tests/e2e/desktop.h"
#include "tests/e2e/install_key.h"

namespace e2e {
namespace {

constexpr char kMainClass[] = "Winamp v1.x";
constexpr char kExecutable[] = "winamp.exe";
// A refusal comes at once; the shell's box would hold the call for good.
constexpr DWORD kRefusalMs = 15000;

// The process of a main window other than the shared stand-in's: the player
// that start launched; 0 when there is none.
DWORD LaunchedPlayer() {
    for (HWND main = nullptr; (main = FindWindowExA(nullptr, main, kMainClass, nullptr)) != nullptr;) {
        DWORD owner = 0;
        GetWindowThreadProcessId(main, &owner);
        if (owner != SharedStandin().processId()) return owner;
    }
    return 0;
}

// Ends the launched player, by its process id, however the case went.
class LaunchGuard {
public:
    LaunchGuard() = default;
    ~LaunchGuard() {
        for (DWORD id; (id = LaunchedPlayer()) != 0;) {
            HANDLE process = OpenProcess(PROCESS_TERMINATE | SYNCHRONIZE, FALSE, id);
            if (process == nullptr) return;
            TerminateProcess(process, 1);
            WaitForSingleObject(process, 20000);
            CloseHandle(process);
        }
    }
    LaunchGuard(const LaunchGuard&) = delete;
    LaunchGuard& operator=(const LaunchGuard&) = delete;
};

class ControllerStartTest : public ControllerTest {
protected:
    static ProgramRun Start() { return RunProgram("kelotra-call.exe", "start", "", kRefusalMs); }
};

// Without a key, without its value, and with a folder that holds no
// winamp.exe, start says why and what to do, at once, and starts nothing.
TEST_F(ControllerStartTest, RefusesAPlayerThatCannotBeStarted) {
    player().SetWindows("none");
    ScratchFolder empty;
    ASSERT_TRUE(empty.created());
    const struct {
        Registry registry;
        std::string part;
    } kCases[] = {
        {kNoKey, "start: HKEY_CURRENT_USER\\Software\\Winamp does not exist: install the player"},
        {kKeyOnly, "start: HKEY_CURRENT_USER\\Software\\Winamp has no usable folder in its default value"},
        {Text(empty.path()), "start: there is no winamp.exe in \"" + empty.path() + "\", the folder that "},
    };
    for (const auto& c : kCases) {
        const InstallKey key(c.registry);
        ASSERT_TRUE(key.ready());
        const ProgramRun run = Start();
        ASSERT_TRUE(run.finished) << c.part << ": start did not return (the shell's error box?)";
        EXPECT_EQ(run.exitCode, 1u) << run.err;
        EXPECT_EQ(run.out, "");
        EXPECT_NE(run.err.find(c.part), std::string::npos) << run.err;
        EXPECT_EQ(LaunchedPlayer(), 0u) << c.part;
    }
    EXPECT_NOTHING_LOGGED();
}

// start returns once the player answers: the next command finds it. A
// second start finds it running and launches no other.
TEST_F(ControllerStartTest, LaunchesThePlayerAndReturnsOnceItAnswers) {
    player().SetWindows("none");
    ScratchFolder folder;
    ASSERT_TRUE(folder.created());
    ASSERT_TRUE(CopyFileA((ProgramFolder() + "player-standin.exe").c_str(), folder.File(kExecutable).c_str(), TRUE));
    const InstallKey key(Text(folder.path()));
    ASSERT_TRUE(key.ready());
    const LaunchGuard guard;

    ExpectPrints("start", "");
    const DWORD launched = LaunchedPlayer();
    EXPECT_NE(launched, 0u) << "no player came up";
    ExpectPrints("status", "Stopped\n");
    ExpectPrints("start", "");
    EXPECT_EQ(LaunchedPlayer(), launched);
    EXPECT_NOTHING_LOGGED();
}

// A running player is left alone, whatever the folder holds: start asks its
// state and nothing more.
TEST_F(ControllerStartTest, LeavesARunningPlayerAlone) {
    ScratchFolder empty;
    ASSERT_TRUE(empty.created());
    const InstallKey key(Text(empty.path()));
    ASSERT_TRUE(key.ready());
    ExpectPrints("start", "");
    const Logged kAsked[] = {kStatusRequest, kEnd};
    EXPECT_LOGGED(kAsked);
}

}  // namespace
}  // namespace e2e
