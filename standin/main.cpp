// player-standin.exe [--new] [--class NAME] [--restore FILE] [PLAYLIST.m3u | FILE]... [--COMMAND [FIELD]...]...
// player-standin.exe --send [--pid ID | --class NAME] COMMAND [FIELD]...
// player-standin.exe --help | -h | /?
//
// Loads the playlists and files named first (they start playing, as the
// player's do), runs each --COMMAND with the arguments up to the next one as
// a control command (docs/standin.md lists them), e.g.
//   player-standin.exe songs.m3u --skin modern --volume 128
// and only then opens its windows: an argument it refuses ends it with the
// reason on standard error before any window exists. With --send it opens no
// window: it hands the command to the stand-in that runs and ends with its
// answer.
#include <windows.h>

#include <shellapi.h>

#include <algorithm>
#include <string>
#include <vector>

#include "player/link.h"
#include "standin/control.h"
#include "standin/playlist_file.h"
#include "standin/restart.h"
#include "standin/send.h"
#include "standin/standin.h"
#include "standin/text.h"
#include "standin/windows.h"

namespace {

using namespace standin;

constexpr const char* kHelpOptions[] = {"--help", "-h", "/?"};
constexpr char kNewOption[] = "--new";
constexpr char kClassOption[] = "--class";
constexpr char kScreenshot[] = "screenshot";

// The exit statuses of a start.
constexpr int kAnotherRuns = 1, kRefused = 2, kNoWindows = 3, kNoSuccessor = 4;

constexpr char kUsage[] =
    "usage: player-standin.exe [--new] [--class NAME] [--restore FILE] [PLAYLIST.m3u | FILE]...\n"
    "                          [--COMMAND [FIELD]...]...\n"
    "       player-standin.exe --send [--pid ID | --class NAME] COMMAND [FIELD]...\n"
    "       player-standin.exe --help | -h | /?\n"
    "\n"
    "A stand-in for the Winamp player: a main window (\"Winamp v1.x\") and a playlist\n"
    "editor (\"Winamp PE\") that answer the player's messages as Winamp 5.9 does.\n"
    "\n"
    "Start options, before the files:\n"
    "  --new            start even while a player runs, as the player's /NEW\n"
    "  --class NAME     the main window's class (1 to 63 characters) instead of\n"
    "                   \"Winamp v1.x\", as the player's /CLASS; the editor keeps its own\n"
    "  --restore FILE   a restart's own: the arguments FILE holds, which it deletes\n"
    "Files and playlists named next are loaded and start playing. Each --COMMAND\n"
    "runs a control command with the fields up to the next --, for example\n"
    "  --skin classic|modern        the editor top-level, or inside a skin's frame\n"
    "  --profile winamp|winamp2|emulation\n"
    "  --numbering on|off           the list number in the caption\n"
    "  --add FILE [TITLE LENGTH [FIELD=VALUE]...]   --tag FILE FIELD VALUE\n"
    "  --load PLAYLIST.m3u   --status playing|paused|stopped   --volume N\n"
    "Exit status: 0 ended normally, 1 a player with that main window class runs\n"
    "(and no --new), 2 an argument refused (before any window opens), 3 no windows\n"
    "could be made, 4 a restart could not start the new player.\n"
    "\n"
    "--send hands one command to the stand-in that runs, or to the one of process\n"
    "ID, or whose main window has class NAME, and prints its reply.\n"
    "Exit status: 0 done, 1 refused (the reason on standard error), 2 no command,\n"
    "not exactly one stand-in meant, or no answer within 60 s.\n"
    "\n"
    "--help, -h and /? print this and exit 0. Every command: docs/standin.md.\n";

std::vector<std::string> Arguments() {
    int count = 0;
    LPWSTR* wide = CommandLineToArgvW(GetCommandLineW(), &count);
    std::vector<std::string> arguments;
    for (int i = 1; wide != nullptr && i < count; ++i) arguments.push_back(ToUtf8(wide[i]));
    LocalFree(wide);
    return arguments;
}

bool Complain(const std::string& text) {
    Print(STD_ERROR_HANDLE, "player-standin: " + text + " (player-standin.exe --help tells the usage)");
    return false;
}

// A refused command as it was written on the command line.
bool ComplainOf(std::string command, const std::string& reason) {
    std::replace(command.begin(), command.end(), '\t', ' ');
    return Complain("--" + command + ": " + reason);
}

bool IsHelp(const std::string& argument) {
    for (const char* option : kHelpOptions) {
        if (argument == option) return true;
    }
    return false;
}

// The files named first, in order; they play from the first of them.
bool LoadFiles(const std::vector<std::string>& files) {
    Model& model = App().model;
    for (const std::string& name : files) {
        std::wstring file;
        if (!FromUtf8(name, &file)) return Complain("not UTF-8: " + name);
        std::vector<Entry> entries;
        if (!IsPlaylistFile(file))
            entries.push_back(EntryFor(file));
        else if (!ReadPlaylist(file, &entries))
            return Complain("cannot read " + name);
        model.Insert(-1, entries);
    }
    if (!files.empty() && !model.entries().empty()) model.Start(0);
    return true;
}

// False when an argument was refused; the reason has been printed. A
// screenshot needs the windows: it waits in `pictures` until they are open.
bool RunArguments(const std::vector<std::string>& arguments, std::vector<std::string>* pictures) {
    std::size_t i = 0;
    std::vector<std::string> files;
    for (; i < arguments.size() && arguments[i].rfind("--", 0) != 0; ++i) {
        if (arguments[i].rfind('-', 0) == 0) return Complain("unknown option " + arguments[i]);
        files.push_back(arguments[i]);
    }
    if (!LoadFiles(files)) return false;
    while (i < arguments.size()) {
        std::string command = arguments[i++].substr(2);
        const bool picture = command == kScreenshot;
        for (; i < arguments.size() && arguments[i].rfind("--", 0) != 0; ++i) command += '\t' + arguments[i];
        std::string reply;
        if (picture)
            pictures->push_back(command);
        else if (!RunCommand(command, &reply))
            return ComplainOf(command, reply);
    }
    return true;
}

bool RunPictures(const std::vector<std::string>& pictures) {
    for (const std::string& command : pictures) {
        std::string reply;
        if (!RunCommand(command, &reply)) return ComplainOf(command, reply);
    }
    return true;
}

bool IsStartOption(const std::string& argument) {
    return argument == kNewOption || argument == kClassOption || argument == kRestoreOption;
}

// The restart's file stands for the arguments it holds.
bool Restore(std::vector<std::string>* arguments) {
    std::wstring file;
    std::vector<std::string> restored;
    if (arguments->size() < 2 || !FromUtf8((*arguments)[1], &file) || !TakeRestoredArguments(file, &restored)) {
        return Complain("--restore needs the file a restart wrote");
    }
    arguments->erase(arguments->begin(), arguments->begin() + 2);
    arguments->insert(arguments->begin(), restored.begin(), restored.end());
    return true;
}

// The options before the files, in any order: --new, --class NAME,
// --restore FILE. False when one was refused; the reason has been printed.
bool TakeStartOptions(std::vector<std::string>* arguments, bool* another) {
    while (!arguments->empty() && IsStartOption(arguments->front())) {
        if (arguments->front() == kNewOption) {
            *another = true;
            arguments->erase(arguments->begin());
            continue;
        }
        if (arguments->front() == kRestoreOption) {
            if (!Restore(arguments)) return false;
            continue;
        }
        if (arguments->size() < 2) return Complain("--class needs the main window's class name");
        std::wstring name;
        if (!FromUtf8((*arguments)[1], &name) || name.empty() || name.size() > kMainClassMostUnits) {
            return Complain("--class " + (*arguments)[1] + ": a class name has 1 to 63 characters");
        }
        SetMainWindowClass(name);
        arguments->erase(arguments->begin(), arguments->begin() + 2);
    }
    return true;
}

// A player of this desktop with the main window's class: the real one or a
// stand-in, as the player's own single-instance check sees it.
bool PlayerRuns() { return FindWindowW(MainWindowClass().c_str(), nullptr) != nullptr; }

}  // namespace

int WINAPI WinMain(HINSTANCE instance, HINSTANCE, LPSTR, int) {
    std::vector<std::string> arguments = Arguments();
    if (!arguments.empty() && IsHelp(arguments[0])) {
        Print(STD_OUTPUT_HANDLE, kUsage);
        return 0;
    }
    if (!arguments.empty() && arguments[0] == kSendOption)
        return SendToRunning({arguments.begin() + 1, arguments.end()});
    bool another = false;
    if (!TakeStartOptions(&arguments, &another)) return kRefused;
    if (!another && PlayerRuns()) {
        Complain("a player runs already; --send commands the stand-in that runs, --new starts another");
        return kAnotherRuns;
    }
    if (!RegisterWindowClasses(instance)) return kNoWindows;
    std::vector<std::string> pictures;
    if (!RunArguments(arguments, &pictures)) return kRefused;
    if (!OpenWindows() || !StartControl(instance)) return kNoWindows;
    if (!RunPictures(pictures)) return kRefused;
    Refresh();
    MSG message;
    while (GetMessageW(&message, nullptr, 0, 0) > 0) {
        TranslateMessage(&message);
        DispatchMessageW(&message);
    }
    if (SuccessorDue()) {
        StopControl();
        return StartSuccessor() ? 0 : kNoSuccessor;
    }
    return 0;
}
