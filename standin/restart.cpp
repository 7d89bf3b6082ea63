// The player a restart starts: a new stand-in process with the list and the
// settings the old one had, as the player restores them from its files.
#include "standin/restart.h"

#include <windows.h>

#include <string>

#include "player/link.h"
#include "standin/standin.h"
#include "standin/text.h"
#include "standin/windows.h"

namespace standin {
namespace {

// Quoted so that CommandLineToArgvW gives the text back unchanged.
std::wstring Quoted(const std::wstring& text) {
    std::wstring out = L"\"";
    std::size_t backslashes = 0;
    for (const wchar_t c : text) {
        if (c == L'\\') {
            ++backslashes;
            continue;
        }
        out.append(c == L'"' ? backslashes * 2 + 1 : backslashes, L'\\');
        backslashes = 0;
        out += c;
    }
    out.append(backslashes * 2, L'\\');
    return out + L"\"";
}

void Option(std::wstring* line, const wchar_t* name, const std::wstring& value) {
    *line += L" --";
    *line += name;
    *line += L" " + Quoted(value);
}

}  // namespace

std::wstring SuccessorArguments() {
    const Standin& app = App();
    const Model& model = app.model;
    std::wstring line;
    // A start option, before every command.
    if (MainWindowClass() != FromAnsi(kelotra::kMainWindowClass)) Option(&line, L"class", MainWindowClass());
    Option(&line, L"profile", FromAnsi(ProfileName(model.profile())));
    Option(&line, L"skin", app.skin == Skin::Modern ? L"modern" : L"classic");
    Option(&line, L"numbering", model.numbering ? L"on" : L"off");
    Option(&line, L"version", std::to_wstring(model.version));
    Option(&line, L"name", model.name);
    Option(&line, L"volume", std::to_wstring(model.volume()));
    Option(&line, L"shuffle", model.shuffle ? L"1" : L"0");
    Option(&line, L"repeat", model.repeat ? L"1" : L"0");
    Option(&line, L"unknown", model.unknownIsOne ? L"1" : L"0");
    for (const Entry& entry : model.entries()) {
        Option(&line, L"add", entry.file);
        if (entry.read) line += L" " + Quoted(entry.title) + L" " + std::to_wstring(entry.lengthSeconds);
    }
    if (model.AtPosition() != nullptr) Option(&line, L"select", std::to_wstring(model.index()));
    for (const auto& [file, fields] : app.tags.files()) {
        for (const auto& [field, value] : fields) {
            Option(&line, L"tag", file);
            line += L" " + Quoted(field) + L" " + Quoted(value);
        }
    }
    return line;
}

bool StartSuccessor() {
    wchar_t program[MAX_PATH] = {};
    const DWORD length = GetModuleFileNameW(nullptr, program, MAX_PATH);
    if (length == 0 || length >= MAX_PATH) return false;
    // The player replaces itself: no second start, whatever else runs.
    std::wstring line = Quoted(program) + L" --new" + SuccessorArguments();
    STARTUPINFOW startup = {};
    startup.cb = sizeof startup;
    PROCESS_INFORMATION process = {};
    if (!CreateProcessW(program, line.data(), nullptr, nullptr, FALSE, 0, nullptr, nullptr, &startup, &process)) {
        return false;
    }
    CloseHandle(process.hThread);
    CloseHandle(process.hProcess);
    return true;
}

}  // namespace standin
