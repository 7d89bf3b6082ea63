#include "standin/send.h"

#include <windows.h>

#include <cstring>

#include "standin/control.h"

namespace standin {
namespace {

constexpr int kDone = 0, kRefused = 1, kNotAsked = 2;
constexpr UINT kAnswerTimeoutMs = 60000;
constexpr char kNoReplies[] = "cannot read the stand-in's replies";

int NotAsked(const std::string& why) {
    Print(STD_ERROR_HANDLE, "player-standin: " + why);
    return kNotAsked;
}

// The control window of the one stand-in that runs, or null when none or
// several do: a command must not reach a stand-in it was not meant for.
HWND OnlyControlWindow(std::string* why) {
    HWND found = nullptr;
    for (HWND window = nullptr; (window = FindWindowExA(nullptr, window, kControlClass, nullptr)) != nullptr;) {
        if (found != nullptr) {
            *why = "more than one stand-in runs";
            return nullptr;
        }
        found = window;
    }
    if (found == nullptr) *why = "no stand-in runs";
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
    const bool done = answer == 1;
    Print(done ? STD_OUTPUT_HANDLE : STD_ERROR_HANDLE, std::string(replies, strnlen(replies, kReplyBlockSize)));
    return done ? kDone : kRefused;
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

int SendToRunning(const std::vector<std::string>& fields) {
    if (fields.empty()) return NotAsked("usage: player-standin.exe --send COMMAND [FIELD]...");
    std::string why;
    HWND control = OnlyControlWindow(&why);
    if (control == nullptr) return NotAsked(why);
    DWORD processId = 0;
    GetWindowThreadProcessId(control, &processId);
    const std::string blockName = kReplyBlockPrefix + std::to_string(processId);
    HANDLE block = OpenFileMappingA(FILE_MAP_READ, FALSE, blockName.c_str());
    if (block == nullptr) return NotAsked(kNoReplies);
    const auto* replies = static_cast<const char*>(MapViewOfFile(block, FILE_MAP_READ, 0, 0, 0));
    const int status = replies == nullptr ? NotAsked(kNoReplies) : Exchange(control, fields, replies);
    if (replies != nullptr) UnmapViewOfFile(replies);
    CloseHandle(block);
    return status;
}

}  // namespace standin
