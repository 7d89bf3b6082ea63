// The player a restart starts: a new stand-in process with the list and the
// settings the old one had, as the player restores them from its files.
#include "standin/restart.h"

#include <windows.h>

#include <string>

#include "player/link.h"
#include "standin/playlist_file.h"
#include "standin/standin.h"
#include "standin/text.h"
#include "standin/windows.h"

namespace standin {
namespace {

// Quoted so that CommandLineToArgvW gives the text back unchanged.
std::wstring Quoted(const std::wstring& text) {
    // Backslashes are counted, not copied, until the next character shows whether they stand
    // before a quote; elsewhere they stay single.
    std::wstring out = L"\"";
    std::size_t backslashes = 0;
    for (const wchar_t c : text) {
        if (c == L'\\') {
            ++backslashes;
            continue;
        }
        // Before a quote each backslash is doubled and one more escapes the quote: one backslash
        // and a quote become three backslashes and a quote.
        out.append(c == L'"' ? backslashes * 2 + 1 : backslashes, L'\\');
        backslashes = 0;
        out += c;
    }
    out.append(backslashes * 2, L'\\');
    return out + L"\"";
}

void Option(std::vector<std::wstring>* arguments, const wchar_t* name, const std::wstring& value) {
    arguments->push_back(std::wstring(L"--") + name);
    arguments->push_back(value);
}

// Beside this process's other temporary files, named after it: two
// stand-ins restarting at once never share one.
std::wstring RestoreFile() {
    wchar_t folder[MAX_PATH] = {};
    const DWORD length = GetTempPathW(MAX_PATH, folder);
    // When the buffer is too small the call returns the size it needs, so a length of MAX_PATH or
    // more means the folder was not filled in.
    if (length == 0 || length >= MAX_PATH) return L"";
    return std::wstring(folder, length) + L"kelotra-standin-restart-" + std::to_wstring(GetCurrentProcessId()) +
           L".args";
}

bool WriteArguments(const std::wstring& file, const std::vector<std::wstring>& arguments) {
    std::string bytes;
    // The NUL is added even to an empty argument, so an empty name still takes its place and the
    // values after it do not shift.
    for (const std::wstring& argument : arguments) bytes += ToUtf8(argument) + '\0';
    HANDLE out = CreateFileW(file.c_str(), GENERIC_WRITE, 0, nullptr, CREATE_ALWAYS, FILE_ATTRIBUTE_TEMPORARY, nullptr);
    if (out == INVALID_HANDLE_VALUE) return false;
    DWORD written = 0;
    const bool whole =
        WriteFile(out, bytes.data(), static_cast<DWORD>(bytes.size()), &written, nullptr) && written == bytes.size();
    // CloseHandle stands first so that the handle is closed even after a failed write; the file
    // was opened without sharing and could not be deleted while open.
    if (CloseHandle(out) && whole) return true;
    DeleteFileW(file.c_str());
    return false;
}

}  // namespace

std::vector<std::wstring> SuccessorArguments() {
    const Standin& app = App();
    const Model& model = app.model;
    std::vector<std::wstring> arguments;
    // A start option, before every command.
    if (MainWindowClass() != FromAnsi(kelotra::kMainWindowClass)) Option(&arguments, L"class", MainWindowClass());
    Option(&arguments, L"profile", FromAnsi(ProfileName(model.profile())));
    Option(&arguments, L"skin", app.skin == Skin::Modern ? L"modern" : L"classic");
    Option(&arguments, L"numbering", model.numbering ? L"on" : L"off");
    Option(&arguments, L"version", std::to_wstring(model.version));
    Option(&arguments, L"name", model.name);
    Option(&arguments, L"volume", std::to_wstring(model.volume()));
    Option(&arguments, L"shuffle", model.shuffle ? L"1" : L"0");
    Option(&arguments, L"repeat", model.repeat ? L"1" : L"0");
    Option(&arguments, L"unknown", model.unknownIsOne ? L"1" : L"0");
    // Entries go out in list order and before the selection, so that the index given there counts
    // the same entries.
    for (const Entry& entry : model.entries()) {
        Option(&arguments, L"add", entry.file);
        // An unread entry passes its file alone; a read one has two more values after it, making
        // three for one option.
        if (!entry.read) continue;
        arguments.push_back(entry.title);
        arguments.push_back(std::to_wstring(entry.lengthSeconds));
    }
    if (model.AtPosition() != nullptr) Option(&arguments, L"select", std::to_wstring(model.index()));
    // Each field gets an option of its own that repeats the file, so a file with three fields
    // gives three.
    for (const auto& [file, fields] : app.tags.files()) {
        for (const auto& [field, value] : fields) {
            Option(&arguments, L"tag", file);
            arguments.push_back(field);
            arguments.push_back(value);
        }
    }
    return arguments;
}

bool StartSuccessor() {
    wchar_t program[MAX_PATH] = {};
    const DWORD length = GetModuleFileNameW(nullptr, program, MAX_PATH);
    const std::wstring file = RestoreFile();
    // The file is written last, once the program path and the file name are known to be usable, so
    // an earlier failure leaves nothing behind. A length of MAX_PATH means the program path was
    // cut off.
    if (length == 0 || length >= MAX_PATH || file.empty() || !WriteArguments(file, SuccessorArguments())) return false;
    // The player replaces itself: no second start, whatever else runs.
    std::wstring line = Quoted(program) + L" --new " + FromAnsi(kRestoreOption) + L" " + Quoted(file);
    STARTUPINFOW startup = {};
    startup.cb = sizeof startup;
    PROCESS_INFORMATION process = {};
    // CreateProcessW may write into the command line, so it gets the string's own buffer and not a
    // constant.
    if (!CreateProcessW(program, line.data(), nullptr, nullptr, FALSE, 0, nullptr, nullptr, &startup, &process)) {
        // No new process will come to take the file, so it is removed here; after a successful
        // start, removing it falls to TakeRestoredArguments.
        DeleteFileW(file.c_str());
        return false;
    }
    // Closing these handles does not end the new process; it only gives up this one's hold on it.
    CloseHandle(process.hThread);
    CloseHandle(process.hProcess);
    return true;
}

bool TakeRestoredArguments(const std::wstring& file, std::vector<std::string>* arguments) {
    std::string bytes;
    const bool read = ReadAll(file, &bytes);
    // Deleted before the result is looked at, so a file that cannot be read is not left behind
    // either.
    DeleteFileW(file.c_str());
    if (!read) return false;
    // Splits at each NUL and keeps empty arguments: "a", NUL, NUL gives "a" and "". Bytes after
    // the last NUL are dropped, and an empty file adds nothing yet counts as read.
    for (std::size_t start = 0, end; (end = bytes.find('\0', start)) != std::string::npos; start = end + 1) {
        arguments->push_back(bytes.substr(start, end - start));
    }
    return true;
}

}  // namespace standin
