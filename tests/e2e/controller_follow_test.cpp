// kelotra-call now --follow: a line at start, one more on each change and
// none while nothing changes, the line of no player and exit 3 when the
// player goes, and with --wait on again when a new player comes; --output
// keeps a file holding the line. Waits have generous bounds and measure
// nothing.
#include <algorithm>
#include <string>
#include <vector>

#include "tests/e2e/controller_fixture.h"
#include "tests/e2e/desktop.h"

namespace e2e {
namespace {

struct WindowSearch {
    DWORD processId;
    HWND found;
};

BOOL CALLBACK CheckWindow(HWND window, LPARAM context) {
    auto* search = reinterpret_cast<WindowSearch*>(context);
    DWORD owner = 0;
    GetWindowThreadProcessId(window, &owner);
    if (owner != search->processId) return TRUE;
    search->found = window;
    return FALSE;
}

class ControllerFollowTest : public ControllerTest {
protected:
    static std::string TempFolder() {
        char folder[MAX_PATH] = {};
        GetTempPathA(MAX_PATH, folder);
        return folder;
    }
    static void WriteText(const std::string& path, const std::string& text) {
        const HANDLE file = CreateFileA(path.c_str(), GENERIC_WRITE, 0, nullptr, CREATE_ALWAYS, 0, nullptr);
        ASSERT_NE(file, INVALID_HANDLE_VALUE) << path;
        DWORD written = 0;
        WriteFile(file, text.data(), static_cast<DWORD>(text.size()), &written, nullptr);
        CloseHandle(file);
    }
    // The files named FILE.*.tmp beside FILE.
    static std::vector<std::string> ScratchFilesBeside(const std::string& path) {
        std::vector<std::string> found;
        WIN32_FIND_DATAA entry;
        const HANDLE search = FindFirstFileA((path + ".*.tmp").c_str(), &entry);
        if (search == INVALID_HANDLE_VALUE) return found;
        do {
            found.push_back(entry.cFileName);
        } while (FindNextFileA(search, &entry) != FALSE);
        FindClose(search);
        return found;
    }
    // The follower's hidden top-level window, found by its process.
    static HWND WindowOfProcess(DWORD processId) {
        WindowSearch search = {processId, nullptr};
        WaitFor([&] {
            EnumWindows(CheckWindow, reinterpret_cast<LPARAM>(&search));
            return search.found != nullptr;
        });
        return search.found;
    }
    static std::string FileText(const std::string& path) {
        std::string text;
        const HANDLE file =
            CreateFileA(path.c_str(), GENERIC_READ, FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE, nullptr,
                        OPEN_EXISTING, 0, nullptr);
        if (file == INVALID_HANDLE_VALUE) return "(none)";
        char buffer[4096];
        DWORD read = 0;
        while (ReadFile(file, buffer, sizeof buffer, &read, nullptr) != FALSE && read > 0) text.append(buffer, read);
        CloseHandle(file);
        return text;
    }
    // Polls as a reader would, until the file holds `text`; what it meets on
    // the way is none of the file or one of the `whole` lines, never a part.
    static bool WaitForFile(const std::string& path, const std::string& text, const std::vector<std::string>& whole) {
        for (int i = 0; i < 3000; ++i) {
            const std::string found = FileText(path);
            if (found == text) return true;
            EXPECT_TRUE(found == "(none)" || std::find(whole.begin(), whole.end(), found) != whole.end()) << found;
            Sleep(10);
        }
        return false;
    }
};

constexpr char kFollowTitle[] = "now --follow --interval 0.1 --format {title}";

TEST_F(ControllerFollowTest, PrintsAgainOnlyWhenTheLineChangesAndEndsWithThePlayer) {
    PlaySecondOfThreeSongs();
    RunningProgram follow("kelotra-call.exe", kFollowTitle);
    ASSERT_TRUE(follow.started());
    ASSERT_TRUE(follow.WaitForLines(1)) << follow.Out();
    EXPECT_EQ(follow.Out(), "Artist B - Song B\n");
    // Polled many times meanwhile, the line has not changed: printed once.
    player().SetVolume(10);
    ASSERT_TRUE(follow.WaitForLines(1));
    player().Select(2);
    ASSERT_TRUE(follow.WaitForLines(2)) << follow.Out();
    player().Select(0);
    ASSERT_TRUE(follow.WaitForLines(3)) << follow.Out();
    player().Stop();
    DWORD exitCode = 0;
    std::string err;
    ASSERT_TRUE(follow.WaitForExit(exitCode, err));
    EXPECT_EQ(exitCode, 3u);
    EXPECT_NE(err.find("the player is not running"), std::string::npos) << err;
    // No player has no title: the line of no player is empty.
    EXPECT_EQ(follow.Out(), "Artist B - Song B\nArtist C - Song C\nArtist A - Song A\n\n");
}

TEST_F(ControllerFollowTest, FollowsAsJson) {
    PlaySecondOfThreeSongs();
    RunningProgram follow("kelotra-call.exe", "now --json --follow --interval 0.1");
    ASSERT_TRUE(follow.WaitForLines(1)) << follow.Out();
    player().SetVolume(0);
    ASSERT_TRUE(follow.WaitForLines(2)) << follow.Out();
    const std::string out = follow.Out();
    const std::string second = out.substr(out.find('\n') + 1);
    EXPECT_NE(out.find("\"volume\":78"), std::string::npos) << out;
    EXPECT_NE(second.find("\"volume\":0,"), std::string::npos) << out;
}

// A new stand-in is stopped from its first message on: its status line
// cannot catch it half set up.
constexpr char kFollowStatus[] = "now --follow --wait --interval 0.1 --format {status}";

TEST_F(ControllerFollowTest, WaitOutlastsThePlayerAndGoesOnWithTheNext) {
    PlaySecondOfThreeSongs();
    RunningProgram follow("kelotra-call.exe", kFollowStatus);
    ASSERT_TRUE(follow.WaitForLines(1)) << follow.Out();
    player().Stop();
    // A player back within one interval would not be seen to have gone.
    ASSERT_TRUE(follow.WaitForLines(2)) << follow.Out();
    ASSERT_TRUE(player().Start());
    ASSERT_TRUE(follow.WaitForLines(3)) << follow.Out();
    EXPECT_EQ(follow.Out(), "Playing\nNot running\nStopped\n");
    DWORD exitCode = 0;
    std::string err;
    EXPECT_FALSE(follow.WaitForExit(exitCode, err, 0)) << "ended with " << exitCode << ": " << err;
}

TEST_F(ControllerFollowTest, WaitStartsWithoutAPlayer) {
    player().Stop();
    RunningProgram follow("kelotra-call.exe", kFollowStatus);
    ASSERT_TRUE(follow.WaitForLines(1)) << follow.Out();
    ASSERT_TRUE(player().Start());
    ASSERT_TRUE(follow.WaitForLines(2)) << follow.Out();
    EXPECT_EQ(follow.Out(), "Not running\nStopped\n");
}

// A status bar fed by the object learns that the player went, and that it
// came back.
TEST_F(ControllerFollowTest, JsonSaysThePlayerWentAndCameBack) {
    PlaySecondOfThreeSongs();
    RunningProgram follow("kelotra-call.exe", "now --json --follow --wait --interval 0.1");
    ASSERT_TRUE(follow.WaitForLines(1)) << follow.Out();
    player().Stop();
    ASSERT_TRUE(follow.WaitForLines(2)) << follow.Out();
    ASSERT_TRUE(player().Start());
    ASSERT_TRUE(follow.WaitForLines(3)) << follow.Out();
    const std::string out = follow.Out();
    const std::size_t second = out.find('\n') + 1;
    const std::string gone = out.substr(second, out.find('\n', second) + 1 - second);
    EXPECT_EQ(gone.rfind("{\"status\":\"Not running\",\"title\":null,", 0), 0u) << out;
    EXPECT_EQ(gone.find(":\""), gone.find(":\"Not running\"")) << "a value beside the status: " << gone;
    EXPECT_NE(out.find("{\"status\":\"Stopped\"", second), std::string::npos) << out;
}

// The file is read back as an overlay would: whole lines only, no line end,
// nothing left beside it.
TEST_F(ControllerFollowTest, OutputKeepsAFileHoldingTheLine) {
    const std::string file = TempFolder() + "now-playing.txt";
    DeleteFileA(file.c_str());
    PlaySecondOfThreeSongs();
    RunningProgram follow("kelotra-call.exe",
                          "now --follow --interval 0.1 --format \"{status}: {title}\" --output \"" + file + "\"");
    const std::vector<std::string> lines = {"Playing: Artist B - Song B", "Playing: Artist C - Song C"};
    EXPECT_TRUE(WaitForFile(file, lines[0], lines)) << FileText(file);
    player().Select(2);
    EXPECT_TRUE(WaitForFile(file, lines[1], lines)) << FileText(file);
    player().Stop();
    DWORD exitCode = 0;
    std::string err;
    ASSERT_TRUE(follow.WaitForExit(exitCode, err));
    EXPECT_EQ(exitCode, 3u) << err;
    EXPECT_EQ(FileText(file), "Not running: ");
    EXPECT_EQ(follow.Out(), "");
    EXPECT_EQ(ScratchFilesBeside(file), std::vector<std::string>{});
    DeleteFileA(file.c_str());
}

// FILE.new and a FILE.<pid>.tmp already there are a user's files: neither
// is written, and neither is removed.
TEST_F(ControllerFollowTest, OutputLeavesTheUsersFilesBesideItAlone) {
    ScratchFolder folder;
    const std::string file = folder.File("now.txt");
    const std::string mine = folder.File("now.txt.new");
    WriteText(mine, "mine");
    PlaySecondOfThreeSongs();
    {
        RunningProgram follow("kelotra-call.exe",
                              "now --follow --interval 0.1 --format {title} --output \"" + file + "\"");
        const std::string taken = folder.File("now.txt." + std::to_string(follow.processId()) + ".tmp");
        EXPECT_TRUE(WaitForFile(file, "Artist B - Song B", {"Artist B - Song B"})) << FileText(file);
        // The next line's scratch file would have this name.
        WriteText(taken, "mine too");
        player().Select(2);
        EXPECT_TRUE(WaitForFile(file, "Artist C - Song C", {"Artist B - Song B", "Artist C - Song C"}));
        player().Stop();
        DWORD exitCode = 0;
        std::string err;
        ASSERT_TRUE(follow.WaitForExit(exitCode, err));
        EXPECT_EQ(exitCode, 3u) << err;
        EXPECT_EQ(FileText(taken), "mine too");
    }
    EXPECT_EQ(FileText(mine), "mine");
    EXPECT_EQ(FileText(file), "");
    EXPECT_EQ(ScratchFilesBeside(file).size(), 1u) << "a scratch file was left";
}

// An overlay that opens the file sharing read, write and delete does not
// keep it from being replaced.
TEST_F(ControllerFollowTest, OutputIsReplacedUnderAReaderThatSharesDeletion) {
    ScratchFolder folder;
    const std::string file = folder.File("now.txt");
    PlaySecondOfThreeSongs();
    RunningProgram follow("kelotra-call.exe", "now --follow --interval 0.1 --format {title} --output \"" + file + "\"");
    ASSERT_TRUE(WaitForFile(file, "Artist B - Song B", {"Artist B - Song B"})) << FileText(file);
    const HANDLE reader =
        CreateFileA(file.c_str(), GENERIC_READ, FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE, nullptr,
                    OPEN_EXISTING, 0, nullptr);
    ASSERT_NE(reader, INVALID_HANDLE_VALUE);
    player().Select(2);
    EXPECT_TRUE(WaitForFile(file, "Artist C - Song C", {"Artist B - Song B", "Artist C - Song C"}));
    CloseHandle(reader);
    player().Stop();
    DWORD exitCode = 0;
    std::string err;
    ASSERT_TRUE(follow.WaitForExit(exitCode, err));
    EXPECT_EQ(err.find("cannot write"), std::string::npos) << err;
    EXPECT_EQ(ScratchFilesBeside(file), std::vector<std::string>{});
}

// A reader that does not share deletion holds the old line there: said once,
// the file kept whole, and when the reader lets go the new line and a word
// that it is written again.
TEST_F(ControllerFollowTest, OutputHeldByAReaderSaysSoOnceAndRecovers) {
    ScratchFolder folder;
    const std::string file = folder.File("now.txt");
    PlaySecondOfThreeSongs();
    RunningProgram follow("kelotra-call.exe", "now --follow --interval 0.1 --format {title} --output \"" + file + "\"");
    ASSERT_TRUE(WaitForFile(file, "Artist B - Song B", {"Artist B - Song B"})) << FileText(file);
    const HANDLE reader =
        CreateFileA(file.c_str(), GENERIC_READ, FILE_SHARE_READ | FILE_SHARE_WRITE, nullptr, OPEN_EXISTING, 0, nullptr);
    ASSERT_NE(reader, INVALID_HANDLE_VALUE);
    player().Select(2);
    // Several writes fail meanwhile; the file keeps its line. A scratch file
    // lives while a write is tried, so whether one is left over is seen only
    // once the follower has ended.
    Sleep(1500);
    EXPECT_EQ(FileText(file), "Artist B - Song B");
    CloseHandle(reader);
    EXPECT_TRUE(WaitForFile(file, "Artist C - Song C", {"Artist B - Song B", "Artist C - Song C"}));
    player().Stop();
    DWORD exitCode = 0;
    std::string err;
    ASSERT_TRUE(follow.WaitForExit(exitCode, err));
    EXPECT_EQ(exitCode, 3u) << err;
    const std::string failure = "kelotra-call: now: --output: cannot write " + file +
                                ": another program holds it open without letting it be replaced: that program must "
                                "open it sharing read, write and delete\n";
    EXPECT_EQ(err, failure + "kelotra-call: now: --output: " + file +
                       " is written again\nkelotra-call: the player is not running\n");
    EXPECT_EQ(ScratchFilesBeside(file), std::vector<std::string>{});
}

// Ended the way Windows ends programs (taskkill without /F posts WM_CLOSE,
// a logoff sends WM_ENDSESSION): it stops, exit 0, its file holding the last
// line whole and no scratch file beside it.
TEST_F(ControllerFollowTest, EndsCleanlyWhenWindowsClosesIt) {
    const struct {
        const char* how;
        UINT message;
        WPARAM wParam;
        bool sent;
    } kCases[] = {
        {"WM_CLOSE posted", WM_CLOSE, 0, false},
        {"WM_CLOSE sent", WM_CLOSE, 0, true},
        {"WM_ENDSESSION", WM_ENDSESSION, TRUE, true},
    };
    for (const auto& c : kCases) {
        ScratchFolder folder;
        const std::string file = folder.File("now.txt");
        PlaySecondOfThreeSongs();
        RunningProgram follow("kelotra-call.exe", "now --follow --format {title} --output \"" + file + "\"");
        ASSERT_TRUE(WaitForFile(file, "Artist B - Song B", {"Artist B - Song B"})) << c.how;
        const HWND window = WindowOfProcess(follow.processId());
        ASSERT_NE(window, nullptr) << c.how;
        if (c.sent) {
            DWORD_PTR result = 0;
            SendMessageTimeoutA(window, c.message, c.wParam, 0, SMTO_ABORTIFHUNG, 5000, &result);
        } else {
            PostMessageA(window, c.message, c.wParam, 0);
        }
        DWORD exitCode = 1;
        std::string err;
        ASSERT_TRUE(follow.WaitForExit(exitCode, err)) << c.how;
        EXPECT_EQ(exitCode, 0u) << c.how << ": " << err;
        EXPECT_EQ(err, "") << c.how;
        EXPECT_EQ(FileText(file), "Artist B - Song B") << c.how;
        EXPECT_EQ(ScratchFilesBeside(file), std::vector<std::string>{}) << c.how;
        DeleteFileA(file.c_str());
    }
}

// Ctrl+C from a process that shares the follower's console: it stops as a
// console program stopped so does, 0xC000013A, its file whole and no scratch
// file left. (Wine delivers Ctrl+C to a console's processes, not Ctrl+Break
// to a process group.)
TEST_F(ControllerFollowTest, CtrlCEndsItCleanly) {
    ScratchFolder folder;
    const std::string file = folder.File("now.txt");
    PlaySecondOfThreeSongs();
    RunningProgram follow("kelotra-call.exe", "now --follow --format {title} --output \"" + file + "\"",
                          CREATE_NEW_CONSOLE);
    ASSERT_TRUE(WaitForFile(file, "Artist B - Song B", {"Artist B - Song B"}));
    // Into the follower's console (a new one) for the event, and out again;
    // this process ignores the event itself.
    FreeConsole();
    const bool attached = AttachConsole(follow.processId()) != FALSE;
    const DWORD attachError = GetLastError();
    SetConsoleCtrlHandler(nullptr, TRUE);
    const bool generated = attached && GenerateConsoleCtrlEvent(CTRL_C_EVENT, 0) != FALSE;
    const DWORD generateError = GetLastError();
    Sleep(100);
    FreeConsole();
    // Ctrl+C stays ignored here: on a busy machine the event may reach this
    // process after any wait, and it must not end the whole run then.
    ASSERT_TRUE(attached) << attachError;
    ASSERT_TRUE(generated) << generateError;
    DWORD exitCode = 0;
    std::string err;
    ASSERT_TRUE(follow.WaitForExit(exitCode, err));
    EXPECT_EQ(exitCode, 0xC000013Au) << err;
    EXPECT_EQ(err, "");
    EXPECT_EQ(FileText(file), "Artist B - Song B");
    EXPECT_EQ(ScratchFilesBeside(file), std::vector<std::string>{});
}

// WM_ENDSESSION with FALSE says that the session goes on: so does follow.
TEST_F(ControllerFollowTest, GoesOnWhenTheSessionDoesNotEnd) {
    PlaySecondOfThreeSongs();
    RunningProgram follow("kelotra-call.exe", kFollowTitle);
    ASSERT_TRUE(follow.WaitForLines(1)) << follow.Out();
    const HWND window = WindowOfProcess(follow.processId());
    ASSERT_NE(window, nullptr);
    DWORD_PTR result = 0;
    SendMessageTimeoutA(window, WM_QUERYENDSESSION, 0, 0, SMTO_ABORTIFHUNG, 5000, &result);
    SendMessageTimeoutA(window, WM_ENDSESSION, FALSE, 0, SMTO_ABORTIFHUNG, 5000, &result);
    player().Select(2);
    ASSERT_TRUE(follow.WaitForLines(2)) << follow.Out();
    EXPECT_EQ(follow.Out(), "Artist B - Song B\nArtist C - Song C\n");
}

// A template without {status} has no line without a player: the file is
// emptied, not left holding the template's literal text.
TEST_F(ControllerFollowTest, OutputOfNoPlayerIsEmptyWithoutTheStatus) {
    const std::string file = TempFolder() + "now-playing.txt";
    DeleteFileA(file.c_str());
    PlaySecondOfThreeSongs();
    RunningProgram follow(
        "kelotra-call.exe",
        "now --follow --interval 0.1 --format \"{artist} - {song}[ ({album}, {year})]\" --output \"" + file + "\"");
    EXPECT_TRUE(WaitForFile(file, "Artist B - Song B", {"Artist B - Song B"})) << FileText(file);
    player().Stop();
    DWORD exitCode = 0;
    std::string err;
    ASSERT_TRUE(follow.WaitForExit(exitCode, err));
    EXPECT_EQ(exitCode, 3u) << err;
    EXPECT_EQ(FileText(file), "");
    DeleteFileA(file.c_str());
}

TEST_F(ControllerFollowTest, OutputThatCannotBeWrittenIsRefused) {
    PlaySecondOfThreeSongs();
    const std::string file = TempFolder() + "no such folder\\now.txt";
    ExpectRefused("now --follow --output \"" + file + "\"", 1,
                  "kelotra-call: now: --output: cannot write " + file + ": the folder does not exist\n");
    EXPECT_EQ(ScratchFilesBeside(file), std::vector<std::string>{});
    ExpectRefused("now --output x.txt", 1, "now: --interval, --wait and --output go with --follow");
    ExpectRefused("now --follow --output \"\"", 1, "now: --output: the file name is empty");
}

TEST_F(ControllerFollowTest, WithoutAPlayerFollowEndsAtOnce) {
    player().SetWindows("none");
    ExpectRefused(kFollowTitle, 3, "the player is not running");
}

}  // namespace
}  // namespace e2e
