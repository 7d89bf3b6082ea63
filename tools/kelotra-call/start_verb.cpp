// The start verb: StartWinamp, once the player's executable is known to be
// there, and then a wait until the player answers. The library's launch
// leaves a missing winamp.exe to the shell, which shows its own error box
// and holds the call until someone closes it: no place for a script.
#include <windows.h>

#include "tools/kelotra-call/fields.h"
#include "tools/kelotra-call/unicode.h"
#include "tools/kelotra-call/verbs.h"

namespace controller {
namespace {

constexpr char kInstallKey[] = "HKEY_CURRENT_USER\\Software\\Winamp";
constexpr char kExecutable[] = "\\winamp.exe";  // joined to the folder as StartWinamp joins it
// GetWinampDir's failures: no key, no usable default value.
constexpr char kNoKey[] = "0";
constexpr char kNoValue[] = "1";
// StartWinamp's answers once the key was read: launched, already running.
constexpr char kLaunched[] = "1";
constexpr char kAlreadyRuns[] = "0";
constexpr DWORD kStartupMs = 10000;
constexpr DWORD kPollMs = 100;

bool IsFile(DWORD attributes) {
    return attributes != INVALID_FILE_ATTRIBUTES && (attributes & FILE_ATTRIBUTE_DIRECTORY) == 0;
}

bool PlayerAnswers(const Library& library) { return FetchState(library) != PlayState::kNotRunning; }

bool WaitForPlayer(const Library& library) {
    for (DWORD waited = 0; waited < kStartupMs; waited += kPollMs) {
        if (PlayerAnswers(library)) return true;
        Sleep(kPollMs);
    }
    return PlayerAnswers(library);
}

// Why StartWinamp cannot start the player, or empty when it can: the path it
// launches is the ANSI folder's, so that one must name the file.
std::string WhyNotStartable(const Library& library) {
    const std::string ansiFolder = library.Call(Command::GetWinampDir);
    if (ansiFolder == kNoKey) return std::string(kInstallKey) + " does not exist: install the player";
    if (ansiFolder == kNoValue) {
        return std::string(kInstallKey) + " has no usable folder in its default value: write the player's folder there";
    }
    if (IsFile(GetFileAttributesA((ansiFolder + kExecutable).c_str()))) return "";
    const std::string folder =
        library.Has(Command::GetWinampDirUtf8) ? library.Call(Command::GetWinampDirUtf8) : Utf8FromAnsi(ansiFolder);
    if (IsFile(GetFileAttributesW(WideFromUtf8(folder + kExecutable).c_str()))) {
        return "the folder \"" + folder +
               "\" has letters outside the ANSI code page, so StartWinamp cannot name its winamp.exe: install the "
               "player in a folder whose name the code page holds";
    }
    return "there is no winamp.exe in \"" + folder + "\", the folder that " + kInstallKey +
           " names: correct it there, or install the player again";
}

}  // namespace

ExitCode RunStart(const Context& context, Args) {
    const Library& library = *context.library;
    if (PlayerAnswers(library)) return ExitCode::kDone;
    const std::string why = WhyNotStartable(library);
    if (!why.empty()) return context.Refuse(why);
    const std::string started = library.Call(Command::StartWinamp);
    if (started == kAlreadyRuns) return ExitCode::kDone;
    if (started != kLaunched)
        return context.Refuse("the install key changed meanwhile: StartWinamp answered " + started);
    if (WaitForPlayer(library)) return ExitCode::kDone;
    context.out.Error("start: the player did not answer within " + std::to_string(kStartupMs / 1000) +
                      " seconds of its start");
    return ExitCode::kPlayerMissing;
}

}  // namespace controller
