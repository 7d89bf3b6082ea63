// The stand-in's windows: the two skins and the window request, the modal
// open-file dialog of play on an empty list, closing through the editor,
// restart, and the program's usage.
#include <fstream>
#include <iterator>
#include <string>

#include "tests/e2e/direct.h"
#include "tests/e2e/fixture.h"
#include "tests/e2e/program.h"

namespace e2e {
namespace {

using direct::Editor;
using direct::Main;
using direct::Request;

constexpr char kEditorClass[] = "Winamp PE";
constexpr char kFrameClass[] = "Kelotra Standin Skin Frame";
constexpr DWORD kWaitMs = 20000;

std::string ClassOf(HWND window) {
    char name[64] = {};
    GetClassNameA(window, name, sizeof name);
    return name;
}

struct DialogSearch {
    DWORD processId;
    HWND found;
};

BOOL CALLBACK MatchDialog(HWND window, LPARAM context) {
    auto* search = reinterpret_cast<DialogSearch*>(context);
    DWORD owner = 0;
    GetWindowThreadProcessId(window, &owner);
    if (owner != search->processId || ClassOf(window) != "#32770" || !IsWindowVisible(window)) return TRUE;
    search->found = window;
    return FALSE;
}

// The shown dialog of the stand-in's process, waited for.
HWND WaitForDialog(DWORD processId) {
    DialogSearch search = {processId, nullptr};
    for (DWORD waited = 0; search.found == nullptr && waited < kWaitMs; waited += 20) {
        EnumWindows(MatchDialog, reinterpret_cast<LPARAM>(&search));
        if (search.found == nullptr) Sleep(20);
    }
    return search.found;
}

DWORD WINAPI PressPlay(LPVOID) {
    SendMessageA(Main(), WM_COMMAND, 40045, 0);
    return 0;
}

HWND Window(std::int32_t reply) { return reinterpret_cast<HWND>(static_cast<std::intptr_t>(reply)); }

class StandinWindowTest : public E2eTest {};

// Under either skin the main window names the editor; under the modern one
// the editor is a child of the stand-in's own frame, out of FindWindow's
// sight, and answers as before. The skin can change while it runs.
TEST_F(StandinWindowTest, TheSkinDecidesWhetherTheEditorIsTopLevel) {
    HWND classic = FindWindowA(kEditorClass, nullptr);
    ASSERT_NE(classic, nullptr);
    EXPECT_EQ(Editor(), classic);
    EXPECT_NE(Window(Request(260, 0)), classic) << "the equalizer";
    EXPECT_EQ(player().State().skin, "classic");
    player().SetSkin("modern");
    EXPECT_EQ(player().State().skin, "modern");
    EXPECT_EQ(FindWindowA(kEditorClass, nullptr), nullptr);
    HWND hosted = Editor();
    EXPECT_EQ(hosted, classic) << "the same window, re-parented";
    EXPECT_EQ(ClassOf(hosted), kEditorClass);
    HWND frame = GetAncestor(hosted, GA_PARENT);  // a child's parent, not an owner
    EXPECT_EQ(ClassOf(frame), kFrameClass);
    EXPECT_EQ(GetParent(frame), nullptr);
    EXPECT_EQ(SendMessageA(hosted, WM_USER, 104, 0), 0);
    player().SetWindows("main");
    EXPECT_EQ(Request(260, 1), 0) << "no editor";
    EXPECT_EQ(FindWindowA(kFrameClass, nullptr), nullptr);
    player().SetWindows("main,playlist");
    EXPECT_EQ(FindWindowA(kEditorClass, nullptr), nullptr) << "a new editor is hosted too";
    player().SetSkin("classic");
    EXPECT_EQ(FindWindowA(kEditorClass, nullptr), Editor());
    EXPECT_EQ(GetAncestor(Editor(), GA_PARENT), GetDesktopWindow());
    player().SetSkin("modern");
    player().Reset();
    EXPECT_EQ(player().State().skin, "classic");
    EXPECT_NE(FindWindowA(kEditorClass, nullptr), nullptr);
}

// wParam 0 names the equalizer: a window of the player's, never shown here.
// Winamp 2.x knows the request from 2.9 on; before, it is an unknown one.
TEST_F(StandinWindowTest, TheWindowRequestNamesTheEqualizerToo) {
    HWND equalizer = Window(Request(260, 0));
    ASSERT_TRUE(IsWindow(equalizer));
    DWORD owner = 0;
    GetWindowThreadProcessId(equalizer, &owner);
    EXPECT_EQ(owner, player().processId());
    EXPECT_NE(equalizer, Main());
    EXPECT_NE(ClassOf(equalizer), kEditorClass);
    EXPECT_FALSE(IsWindowVisible(equalizer));
    EXPECT_EQ(Request(260, 2), 0) << "no such window";
    player().SetSkin("modern");
    EXPECT_EQ(Window(Request(260, 0)), equalizer);
    player().SetWindows("main");
    EXPECT_EQ(Window(Request(260, 0)), equalizer) << "with the main window, not the editor";

    const struct {
        const char* profile;
        std::int32_t version;
        const char* unknown;
        bool answered;
        std::int32_t otherwise;
    } kCases[] = {
        {"winamp2", 0x2081, "0", false, 0},
        {"winamp2", 0x2081, "1", false, 1},
        {"winamp2", 0x2090, "0", true, 0},
        {"emulation", 0x2080, "1", false, 0},
    };
    for (const auto& c : kCases) {
        player().Reset();
        player().SetProfile(c.profile);
        player().SetVersion(c.version);
        player().Do({"unknown", c.unknown});
        const std::string where = std::string(c.profile) + " version " + std::to_string(c.version);
        if (c.answered) {
            EXPECT_EQ(Window(Request(260, 1)), FindWindowA(kEditorClass, nullptr)) << where;
            EXPECT_TRUE(IsWindow(Window(Request(260, 0)))) << where;
        } else {
            EXPECT_EQ(Request(260, 1), c.otherwise) << where;
            EXPECT_EQ(Request(260, 0), c.otherwise) << where;
        }
    }
}

TEST_F(StandinWindowTest, TheSkinCanBeGivenOnTheCommandLine) {
    Standin second;
    ASSERT_TRUE(second.Start("--skin modern --profile winamp2"));
    const PlayerState state = second.State();
    EXPECT_EQ(state.skin, "modern");
    EXPECT_EQ(state.profile, "winamp2");
    EXPECT_EQ(state.windows, "main,playlist");
    second.Stop();
}

// Play on an empty stopped list opens a modal dialog: the button's sender
// waits until it is closed, and nothing plays.
TEST_F(StandinWindowTest, PlayOnAnEmptyListWaitsForTheOpenFileDialog) {
    HANDLE pressing = CreateThread(nullptr, 0, PressPlay, nullptr, 0, nullptr);
    ASSERT_NE(pressing, nullptr);
    HWND dialog = WaitForDialog(player().processId());
    ASSERT_NE(dialog, nullptr) << "no dialog appeared";
    EXPECT_EQ(GetWindow(dialog, GW_OWNER), Main());
    Sleep(200);
    EXPECT_NE(WaitForSingleObject(pressing, 0), static_cast<DWORD>(WAIT_OBJECT_0)) << "the sender did not wait";
    EXPECT_EQ(player().State().status, "stopped") << "the control channel still answers";
    PostMessageA(dialog, WM_COMMAND, IDCANCEL, 0);
    EXPECT_EQ(WaitForSingleObject(pressing, kWaitMs), static_cast<DWORD>(WAIT_OBJECT_0));
    CloseHandle(pressing);
    const PlayerState state = player().State();
    EXPECT_EQ(state.status, "stopped");
    EXPECT_EQ(state.count, 0);
    const Logged kPressed[] = {{kMain, WM_COMMAND, 40045, 0}, {}};
    EXPECT_LOGGED(kPressed);
}

// Playing on with the list cleared, play stops: no dialog, and the caption
// takes the stale number and title, without a marker.
TEST_F(StandinWindowTest, PlayWithTheListClearedStopsWithoutADialog) {
    player().Add("C:\\a.mp3", "A", 100);
    player().Add("C:\\b.mp3", "B", 100);
    player().Select(1);
    player().SetStatus("playing");
    Request(101);
    SendMessageA(Main(), WM_COMMAND, 40045, 0);
    EXPECT_EQ(player().State().status, "stopped");
    EXPECT_EQ(direct::Caption(), "2. B - Winamp");
}

// Closing the editor closes the player; the emulation's editor goes alone.
TEST_F(StandinWindowTest, ClosingTheEditorClosesThePlayer) {
    player().Do({"on-close", "stay"});
    SendMessageA(Editor(), WM_CLOSE, 0, 0);
    EXPECT_EQ(player().State().windows, "none");
    player().Reset();
    player().Do({"on-close", "stay"});
    player().SetProfile("emulation");
    SendMessageA(FindWindowA(kEditorClass, nullptr), WM_CLOSE, 0, 0);
    EXPECT_EQ(player().State().windows, "main");
}

// The windows are gone before restart answers; told to stay, the process
// then plays the new player itself, the list restored, stopped, with the
// start-up caption. The emulation does not restart.
TEST_F(StandinWindowTest, RestartClosesTheWindowsAndTheNewPlayerComesBack) {
    player().Do({"on-close", "stay"});
    player().SetSkin("modern");
    player().Add("C:\\a.mp3", "A", 100);
    player().Add("C:\\b.mp3", "B", 100);
    player().SetStatus("playing");
    EXPECT_EQ(Request(135), 0);
    const PlayerState state = player().State();
    EXPECT_EQ(state.windows, "main,playlist");
    EXPECT_EQ(state.skin, "modern");
    EXPECT_EQ(state.status, "stopped");
    EXPECT_EQ(state.count, 2);
    EXPECT_EQ(state.caption, "Winamp 5.9.2 Build 10042");
    EXPECT_EQ(FindWindowA(kEditorClass, nullptr), nullptr);
    player().SetProfile("emulation");
    HWND main = Main();
    EXPECT_EQ(Request(135), 0);
    EXPECT_EQ(Main(), main);
}

// In a process of its own the new player has what the old one had.
TEST_F(StandinWindowTest, RestartStartsANewProcessWithTheListAndSettings) {
    player().SetSkin("modern");
    player().SetNumbering(false);
    player().SetVolume(99);
    player().Add("C:\\music\\a.mp3", "Artist A - Song A", 200);
    player().Do({"add", "C:\\music\\my_b.mp3"});
    player().Select(1);
    const DWORD old = player().processId();
    EXPECT_EQ(Request(135), 0);
    ASSERT_TRUE(player().AdoptSuccessor());
    EXPECT_NE(player().processId(), old);
    const PlayerState state = player().State();
    EXPECT_EQ(state.skin, "modern");
    EXPECT_FALSE(state.numbering);
    EXPECT_EQ(state.volume, 99);
    EXPECT_EQ(state.index, 1);
    EXPECT_EQ(state.status, "stopped");
    const std::vector<Entry> entries = player().Entries();
    ASSERT_EQ(entries.size(), 2u);
    EXPECT_EQ(entries[0].title, "Artist A - Song A");
    EXPECT_EQ(entries[0].length, 200);
    EXPECT_EQ(entries[1].title, "my b");
    EXPECT_EQ(entries[1].length, -1);
}

// Exit disabled, or a plug-in that refuses to quit: closing and restart
// leave the player as it is, restart still answering 0.
TEST_F(StandinWindowTest, APlayerThatRefusesToQuitStaysThroughCloseAndRestart) {
    player().Do({"on-close", "stay"});
    player().Do({"closing", "refused"});
    HWND main = Main();
    HWND editor = Editor();
    player().ClearLog();
    SendMessageA(editor, WM_CLOSE, 0, 0);
    SendMessageA(main, WM_CLOSE, 0, 0);
    EXPECT_EQ(Request(135), 0);
    EXPECT_EQ(player().State().windows, "main,playlist");
    EXPECT_EQ(Main(), main) << "no restart";
    const Logged kAsked[] = {
        {kPlaylist, WM_CLOSE, 0, 0},
        {kMain, WM_CLOSE, 0, 0},
        {kMain, WM_USER, 0, 135},
        {},
    };
    EXPECT_LOGGED(kAsked);
    player().Do({"closing", "allowed"});
    SendMessageA(main, WM_CLOSE, 0, 0);
    EXPECT_EQ(player().State().windows, "none");
    player().Reset();
    player().Do({"on-close", "stay"});
    SendMessageA(Main(), WM_CLOSE, 0, 0);
    EXPECT_EQ(player().State().windows, "none") << "a reset allows closing again";
}

// The main window of a stand-in other than these processes, waited for.
HWND WaitForOtherMain(DWORD one, DWORD another, const char* mainClass = "Winamp v1.x") {
    for (DWORD waited = 0; waited < kWaitMs; waited += 20) {
        for (HWND main = nullptr; (main = FindWindowExA(nullptr, main, mainClass, nullptr)) != nullptr;) {
            DWORD owner = 0;
            GetWindowThreadProcessId(main, &owner);
            if (owner != one && owner != another) return main;
        }
        Sleep(20);
    }
    return nullptr;
}

// The new player a restart starts is no second start, even while another
// player runs.
TEST_F(StandinWindowTest, RestartStartsTheNewPlayerWhileAnotherRuns) {
    Standin second;
    ASSERT_TRUE(second.Start());
    const DWORD old = second.processId();
    HWND oldMain = WaitForOtherMain(player().processId(), 0);
    ASSERT_NE(oldMain, nullptr);
    EXPECT_EQ(SendMessageA(oldMain, WM_USER, 0, 135), 0);
    ASSERT_TRUE(second.WaitForExit(kWaitMs));
    HWND successor = WaitForOtherMain(player().processId(), old);
    ASSERT_NE(successor, nullptr) << "the new player did not come";
    SendMessageA(successor, WM_CLOSE, 0, 0);
    EXPECT_EQ(player().State().windows, "main,playlist");
}

// --class renames the main window's class only, as the player's /CLASS:
// such a stand-in starts beside a "Winamp v1.x" without --new, a second
// start with the same class refuses, and a restart keeps the class.
TEST_F(StandinWindowTest, ARenamedMainWindowClassIsThatPlayersOwn) {
    constexpr char kClass[] = "Second Player";
    const ProgramRun beside = RunProgram("player-standin.exe", "--class \"Second Player\" --quit", "", kWaitMs);
    EXPECT_TRUE(beside.finished);
    EXPECT_EQ(beside.exitCode, 0u) << beside.err;

    Standin second;
    ASSERT_TRUE(second.Start("--class \"Second Player\""));
    HWND main = second.TopLevelWindow(kClass);
    HWND editor = second.TopLevelWindow("Winamp PE");
    ASSERT_NE(main, nullptr);
    EXPECT_NE(editor, nullptr);
    EXPECT_EQ(second.TopLevelWindow("Winamp v1.x"), nullptr);
    EXPECT_EQ(SendMessageA(main, WM_USER, 1, 260), reinterpret_cast<LRESULT>(editor));
    EXPECT_EQ(SendMessageA(main, WM_USER, 0, 124), 0);

    const ProgramRun again = RunProgram("player-standin.exe", "--class \"Second Player\" --quit", "", kWaitMs);
    EXPECT_TRUE(again.finished);
    EXPECT_EQ(again.exitCode, 1u);
    EXPECT_EQ(again.err.rfind("player-standin: a player runs already", 0), 0u) << again.err;

    const DWORD old = second.processId();
    EXPECT_EQ(SendMessageA(main, WM_USER, 0, 135), 0);
    ASSERT_TRUE(second.WaitForExit(kWaitMs));
    HWND successor = WaitForOtherMain(player().processId(), old, kClass);
    ASSERT_NE(successor, nullptr) << "the new player did not come with the class";
    SendMessageA(successor, WM_CLOSE, 0, 0);
    EXPECT_EQ(FindWindowA(kClass, nullptr), nullptr);
}

// The usage is the one docs/standin.md shows, line for line.
TEST_F(StandinWindowTest, HelpPrintsTheUsageOfTheDocsAndStartsNoPlayer) {
    std::ifstream in(std::string("Z:") + KELOTRA_SOURCE_DIR + "/docs/standin.md", std::ios::binary);
    const std::string docs{std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
    ASSERT_FALSE(docs.empty());
    for (const char* option : {"--help", "-h", "/?"}) {
        const ProgramRun run = RunProgram("player-standin.exe", option);
        EXPECT_EQ(run.exitCode, 0u) << option;
        EXPECT_EQ(run.out.rfind("usage: player-standin.exe", 0), 0u) << option << ": " << run.out;
        EXPECT_NE(docs.find("```\n" + run.out + "```\n"), std::string::npos) << "not in the docs:\n" << run.out;
        EXPECT_EQ(run.err, "") << option;
    }
    EXPECT_EQ(player().State().count, 0) << "nothing handed to the player that runs";
}

// An argument it refuses ends the program at once, the reason on standard
// error, before a window or the control channel opens.
TEST_F(StandinWindowTest, ARefusedArgumentEndsTheStartWithItsReason) {
    const struct {
        const char* arguments;
        const char* reason;
    } kCases[] = {
        {"--new --skin fancy", "--skin fancy: skins are classic and modern"},
        {"--new --frobnicate 1", "--frobnicate 1: unknown command 'frobnicate'"},
        {"--new --add C:\\a.mp3 --volume loud", "--volume loud: not a number: 'loud'"},
        {"--new --select 3", "--select 3: no entry 3"},
        {"--new -x", "unknown option -x"},
        {"--new C:\\missing\\list.m3u", "cannot read C:\\missing\\list.m3u"},
        {"--new --class", "--class needs the main window's class name"},
        {"--class \"\" --new", "--class : a class name has 1 to 63 characters"},
        {"--new --class 0123456789012345678901234567890123456789012345678901234567890123",
         "--class 0123456789012345678901234567890123456789012345678901234567890123: a class name has 1 to 63 "
         "characters"},
    };
    for (const auto& c : kCases) {
        const ProgramRun run = RunProgram("player-standin.exe", c.arguments, "", kWaitMs);
        EXPECT_TRUE(run.finished) << c.arguments;
        EXPECT_EQ(run.exitCode, 2u) << c.arguments;
        EXPECT_EQ(run.err,
                  std::string("player-standin: ") + c.reason + " (player-standin.exe --help tells the usage)\n")
            << c.arguments;
        EXPECT_EQ(run.out, "") << c.arguments;
    }
}

// While a player runs, a second start says so and ends; --new starts one.
TEST_F(StandinWindowTest, ASecondStartRefusesUnlessToldNew) {
    player().Add("C:\\a.mp3", "A", 100);
    const ProgramRun run = RunProgram("player-standin.exe", "C:\\b.mp3 --volume 5", "", kWaitMs);
    EXPECT_TRUE(run.finished);
    EXPECT_EQ(run.exitCode, 1u);
    EXPECT_EQ(run.err,
              "player-standin: a player runs already; --send commands the stand-in that runs, --new starts another "
              "(player-standin.exe --help tells the usage)\n");
    const PlayerState state = player().State();
    EXPECT_EQ(state.count, 1) << "nothing handed over";
    EXPECT_EQ(state.volume, 200);
    Standin second;
    ASSERT_TRUE(second.Start("C:\\b.mp3"));
    EXPECT_EQ(second.State().count, 1);
    second.Stop();
}

}  // namespace
}  // namespace e2e
