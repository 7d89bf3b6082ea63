// player-standin.exe [PLAYLIST.m3u | FILE]... [--COMMAND [FIELD]...]...
// player-standin.exe --send COMMAND [FIELD]...
// player-standin.exe --help
//
// Starts with a main window and a playlist editor, loads the playlists and
// files named first (they start playing, as the player's do), then runs each
// --COMMAND with the arguments up to the next one as a control command
// (docs/standin.md lists them), e.g.
//   player-standin.exe songs.m3u --skin modern --volume 128
// With --send it opens no window: it hands the command to the stand-in that
// runs and ends with its answer.
#include <windows.h>

#include <shellapi.h>

#include <string>
#include <vector>

#include "standin/control.h"
#include "standin/playlist_file.h"
#include "standin/restart.h"
#include "standin/send.h"
#include "standin/standin.h"
#include "standin/text.h"
#include "standin/windows.h"

namespace {

using namespace standin;

constexpr char kHelpOption[] = "--help";
constexpr char kUsage[] =
    "usage: player-standin.exe [PLAYLIST.m3u | FILE]... [--COMMAND [FIELD]...]...\n"
    "       player-standin.exe --send COMMAND [FIELD]...\n"
    "       player-standin.exe --help\n"
    "\n"
    "A stand-in for the Winamp player: a main window (\"Winamp v1.x\") and a playlist\n"
    "editor (\"Winamp PE\") that answer the player's messages as Winamp 5.9 does.\n"
    "Files and playlists named first are loaded and start playing. Each --COMMAND\n"
    "runs a control command with the fields up to the next --, for example\n"
    "  --skin classic|modern        the editor top-level, or inside a skin's frame\n"
    "  --profile winamp|winamp2|emulation\n"
    "  --numbering on|off           the list number in the caption\n"
    "  --add FILE [TITLE LENGTH]    --status playing|paused|stopped   --volume N\n"
    "--send hands one command to the stand-in that runs and prints its reply\n"
    "(exit status 0 done, 1 refused, 2 not asked). Every command: docs/standin.md.\n";

std::vector<std::string> Arguments() {
    int count = 0;
    LPWSTR* wide = CommandLineToArgvW(GetCommandLineW(), &count);
    std::vector<std::string> arguments;
    for (int i = 1; wide != nullptr && i < count; ++i) arguments.push_back(ToUtf8(wide[i]));
    LocalFree(wide);
    return arguments;
}

bool Complain(const std::string& text) {
    std::wstring wide;
    if (!FromUtf8(text, &wide)) wide = FromAnsi(text);
    MessageBoxW(nullptr, wide.c_str(), L"player-standin", MB_OK | MB_ICONERROR);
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

// False when an argument was refused; the reason has been shown.
bool RunArguments(const std::vector<std::string>& arguments) {
    std::size_t i = 0;
    std::vector<std::string> files;
    for (; i < arguments.size() && arguments[i].rfind("--", 0) != 0; ++i) files.push_back(arguments[i]);
    if (!LoadFiles(files)) return false;
    while (i < arguments.size()) {
        std::string command = arguments[i++].substr(2);
        for (; i < arguments.size() && arguments[i].rfind("--", 0) != 0; ++i) command += '\t' + arguments[i];
        std::string reply;
        if (!RunCommand(command, &reply)) return Complain(command + ": " + reply);
    }
    return true;
}

}  // namespace

int WINAPI WinMain(HINSTANCE instance, HINSTANCE, LPSTR, int) {
    const std::vector<std::string> arguments = Arguments();
    if (!arguments.empty() && arguments[0] == kHelpOption) {
        Print(STD_OUTPUT_HANDLE, kUsage);
        return 0;
    }
    if (!arguments.empty() && arguments[0] == kSendOption)
        return SendToRunning({arguments.begin() + 1, arguments.end()});
    if (!RegisterWindowClasses(instance) || !StartControl(instance)) return 1;
    SetPresent(WindowKind::Main, true);
    SetPresent(WindowKind::Playlist, true);
    if (WindowOf(WindowKind::Main) == nullptr) return 3;  // no display to draw on
    if (!RunArguments(arguments)) return 2;
    Refresh();
    MSG message;
    while (GetMessageW(&message, nullptr, 0, 0) > 0) {
        TranslateMessage(&message);
        DispatchMessageW(&message);
    }
    if (SuccessorDue()) {
        StopControl();
        return StartSuccessor() ? 0 : 4;
    }
    return 0;
}
