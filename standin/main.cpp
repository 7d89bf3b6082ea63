// player-standin.exe [PLAYLIST.m3u | FILE]... [--COMMAND [FIELD]...]...
// player-standin.exe --send COMMAND [FIELD]...
//
// Starts with a main window and a playlist editor, loads the playlists and
// files named first, then runs each --COMMAND with the arguments up to the
// next one as a control command (README.md lists them), e.g.
//   player-standin.exe songs.m3u --status playing --volume 128
// With --send it opens no window: it hands the command to the stand-in that
// runs and ends with its answer.
#include <windows.h>

#include <shellapi.h>

#include <string>
#include <vector>

#include "standin/control.h"
#include "standin/playlist_file.h"
#include "standin/send.h"
#include "standin/standin.h"
#include "standin/windows.h"

namespace {

using namespace standin;

bool IsPlaylistFile(const std::string& name) {
    const std::size_t dot = name.rfind('.');
    if (dot == std::string::npos) return false;
    std::string extension = name.substr(dot);
    for (char& c : extension) c = static_cast<char>(c >= 'A' && c <= 'Z' ? c + 32 : c);
    return extension == ".m3u" || extension == ".m3u8";
}

std::vector<std::string> Arguments() {
    int count = 0;
    LPWSTR* wide = CommandLineToArgvW(GetCommandLineW(), &count);
    std::vector<std::string> arguments;
    for (int i = 1; wide != nullptr && i < count; ++i) {
        const int size = WideCharToMultiByte(CP_ACP, 0, wide[i], -1, nullptr, 0, nullptr, nullptr);
        std::string text(size > 0 ? size - 1 : 0, '\0');
        WideCharToMultiByte(CP_ACP, 0, wide[i], -1, text.data(), size, nullptr, nullptr);
        arguments.push_back(text);
    }
    LocalFree(wide);
    return arguments;
}

bool Complain(const std::string& text) {
    MessageBoxA(nullptr, text.c_str(), "player-standin", MB_OK | MB_ICONERROR);
    return false;
}

// False when an argument was refused; the reason has been shown.
bool RunArguments(const std::vector<std::string>& arguments) {
    std::size_t i = 0;
    for (; i < arguments.size() && arguments[i].rfind("--", 0) != 0; ++i) {
        if (!IsPlaylistFile(arguments[i]))
            AddFile(App().model, -1, arguments[i]);
        else if (!LoadPlaylist(App().model, arguments[i]))
            return Complain("cannot read " + arguments[i]);
    }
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
    if (!arguments.empty() && arguments[0] == kSendOption)
        return SendToRunning({arguments.begin() + 1, arguments.end()});
    if (!RegisterWindowClasses(instance) || !StartControl(instance)) return 1;
    SetPresent(WindowKind::Main, true);
    SetPresent(WindowKind::Playlist, true);
    if (WindowOf(WindowKind::Main) == nullptr) return 3;  // no display to draw on
    if (!RunArguments(arguments)) return 2;
    Refresh();
    MSG message;
    while (GetMessageA(&message, nullptr, 0, 0) > 0) {
        TranslateMessage(&message);
        DispatchMessageA(&message);
    }
    return 0;
}
