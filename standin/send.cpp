#include "standin/send.h"

#include <windows.h>

#include <cstdlib>
#include <cstring>

#include "standin/control.h"
#include "standin/text.h"

namespace standin {
namespace {

constexpr int kDone = 0, kRefused = 1, kNotAsked = 2;
constexpr UINT kAnswerTimeoutMs = 60000;
constexpr char kNoReplies[] = "cannot read the stand-in's replies";
constexpr char kUsage[] = "usage: player-standin.exe --send [--pid ID | --class NAME] COMMAND [FIELD]...";
constexpr char kPidOption[] = "--pid";
constexpr char kClassOption[] = "--class";

// The stand-in a command is for: the only one that runs, unless named by
// its process or by its main window's class.
struct Target {
    DWORD processId = 0;     // 0: any
    std::wstring mainClass;  // empty: any
    std::string named;       // how it was named, for the messages
};

int NotAsked(const std::string& why) {
    Print(STD_ERROR_HANDLE, "player-standin: " + why);
    return kNotAsked;
}

// Takes --pid ID or --class NAME from the front of `fields`; false when
// the option lacks its value.
bool TakeTarget(std::vector<std::string>* fields, Target* target, std::string* why) {
    if (fields->empty() || (fields->front() != kPidOption && fields->front() != kClassOption)) return true;
    const std::string option = fields->front();
    const std::string value = fields->size() > 1 ? (*fields)[1] : "";
    fields->erase(fields->begin(), fields->begin() + (fields->size() > 1 ? 2 : 1));
    target->named = option + " " + value;
    if (option == kClassOption) {
        *why = "--class needs the main window's class name";
        return FromUtf8(value, &target->mainClass) && !target->mainClass.empty();
    }
    char* end = nullptr;
    target->processId = static_cast<DWORD>(std::strtoul(value.c_str(), &end, 10));
    *why = "--pid needs a process id, got '" + value + "'";
    return !value.empty() && *end == '\0' && value[0] != '-' && target->processId != 0;
}

DWORD ProcessOf(HWND window) {
    DWORD owner = 0;
    GetWindowThreadProcessId(window, &owner);
    return owner;
}

bool Meant(HWND control, const Target& target) {
    const DWORD owner = ProcessOf(control);
    if (target.processId != 0 && owner != target.processId) return false;
    if (target.mainClass.empty()) return true;
    for (HWND main = nullptr; (main = FindWindowExW(nullptr, main, target.mainClass.c_str(), nullptr)) != nullptr;) {
        if (ProcessOf(main) == owner) return true;
    }
    return false;
}

// The control window of the one stand-in meant, or null when none or
// several are: a command must not reach a stand-in it was not meant for.
HWND OnlyControlWindow(const Target& target, std::string* why) {
    HWND found = nullptr;
    for (HWND window = nullptr; (window = FindWindowExA(nullptr, window, kControlClass, nullptr)) != nullptr;) {
        if (!Meant(window, target)) continue;
        if (found != nullptr) {
            *why = target.named.empty() ? "more than one stand-in runs: --pid ID or --class NAME names one"
                                        : "more than one stand-in runs with " + target.named;
            return nullptr;
        }
        found = window;
    }
    if (found == nullptr) *why = target.named.empty() ? "no stand-in runs" : "no stand-in runs with " + target.named;
    return found;
}

// Sends the command and prints what the stand-in wrote in its reply block.
int Exchange(HWND control, const std::vector<std::string>& fields, const char* replies) {
    std::string command = fields[0];
    for (std::size_t i = 1; i < fields.size(); ++i) command += '\t' + fields[i];
    COPYDATASTRUCT data = {0, static_cast<DWORD>(command.size()), command.data()};
    DWORD_PTR answer = 0;
    if (!SendMessageTimeoutA(control, WM_COPYDATA, 0, reinterpret_cast<LPARAM>(&data), SMTO_NORMAL, kAnswerTimeoutMs,
                             &answer)) {
        return NotAsked("the stand-in did not answer");
    }
    const std::string reply(replies, strnlen(replies, kReplyBlockSize));
    if (answer != 1) {
        Print(STD_ERROR_HANDLE, "player-standin: " + reply);
        return kRefused;
    }
    Print(STD_OUTPUT_HANDLE, reply);
    return kDone;
}

}  // namespace

void Print(unsigned long stream, std::string text) {
    if (text.empty()) return;
    if (text.back() != '\n') text += '\n';
    DWORD written = 0;
    HANDLE out = GetStdHandle(stream);
    if (out != nullptr && out != INVALID_HANDLE_VALUE) {
        WriteFile(out, text.data(), static_cast<DWORD>(text.size()), &written, nullptr);
        return;
    }
    // Started from a console without redirection, a program of the Windows
    // subsystem has no standard streams: it writes to that console instead.
    if (!AttachConsole(ATTACH_PARENT_PROCESS) && GetLastError() != ERROR_ACCESS_DENIED) return;
    HANDLE console =
        CreateFileA("CONOUT$", GENERIC_WRITE, FILE_SHARE_READ | FILE_SHARE_WRITE, nullptr, OPEN_EXISTING, 0, nullptr);
    if (console == INVALID_HANDLE_VALUE) return;
    WriteFile(console, text.data(), static_cast<DWORD>(text.size()), &written, nullptr);
    CloseHandle(console);
}

int SendToRunning(std::vector<std::string> fields) {
    Target target;
    std::string why;
    if (!TakeTarget(&fields, &target, &why)) return NotAsked(why);
    if (fields.empty()) return NotAsked(kUsage);
    HWND control = OnlyControlWindow(target, &why);
    if (control == nullptr) return NotAsked(why);
    const std::string blockName = kReplyBlockPrefix + std::to_string(ProcessOf(control));
    HANDLE block = OpenFileMappingA(FILE_MAP_READ, FALSE, blockName.c_str());
    if (block == nullptr) return NotAsked(kNoReplies);
    const auto* replies = static_cast<const char*>(MapViewOfFile(block, FILE_MAP_READ, 0, 0, 0));
    const int status = replies == nullptr ? NotAsked(kNoReplies) : Exchange(control, fields, replies);
    if (replies != nullptr) UnmapViewOfFile(replies);
    CloseHandle(block);
    return status;
}

}  // namespace standin
