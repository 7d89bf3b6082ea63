/*
 * Finds the library beside the running program, binds its exports and runs commands through them.
 * The constructor fills one entry per Command from kCommandNames, which must therefore keep the
 * enum's order. Call indexes that table, and Text builds on Call to give UTF-8 with or without the
 * twin exports.
 */
#include "tools/kelotra-call/library.h"

#include <cstring>

#include "tools/kelotra-call/unicode.h"

namespace controller {

namespace {

// Wide, so that a folder named in any script is found as it is.
std::wstring WidePathBesideProgram() {
    wchar_t path[MAX_PATH] = {};
    const DWORD length = GetModuleFileNameW(nullptr, path, MAX_PATH);
    // A path cut to fit comes back with length MAX_PATH, so failure and truncation both give an
    // empty path.
    if (length == 0 || length >= MAX_PATH) return L"";
    const std::wstring program(path, length);
    return program.substr(0, program.find_last_of(L'\\') + 1) + kLibraryWideName;
}

// A command without a twin comes back unchanged, which is how Text tells that there is none.
Command TwinOf(Command command) {
    switch (command) {
        case Command::GetTitle: return Command::GetTitleUtf8;
        case Command::GetListTitle: return Command::GetListTitleUtf8;
        case Command::GetFile: return Command::GetFileUtf8;
        case Command::GetListFile: return Command::GetListFileUtf8;
        case Command::GetTag: return Command::GetTagUtf8;
        default: return command;
    }
}

}  // namespace

std::string LibraryPathBesideProgram() { return Utf8FromWide(WidePathBesideProgram()); }

HMODULE LoadLibraryBesideProgram() {
    const std::wstring path = WidePathBesideProgram();
    return path.empty() || path.size() >= MAX_PATH ? nullptr : LoadLibraryW(path.c_str());
}

kelotra::CommandEntry BindCommand(HMODULE module, const char* name) {
    // void(*)() converts to any function type without a warning.
    return reinterpret_cast<kelotra::CommandEntry>(reinterpret_cast<void (*)()>(GetProcAddress(module, name)));
}

std::string CannotLoadMessage() {
    // Read before any string is built, since an allocation may change the thread's last error.
    const DWORD error = GetLastError();
    std::string message = std::string("cannot load ") + kLibraryName + " from this program's folder";
    if (error == ERROR_MOD_NOT_FOUND || error == ERROR_FILE_NOT_FOUND) return message + ": there is none";
    if (error == ERROR_BAD_EXE_FORMAT) {
        return message + ": error 193, not a DLL that this " + std::to_string(sizeof(void*) * 8) +
               "-bit program can load (one of the other bitness, or damaged)";
    }
    return error == 0 ? message : message + " (error " + std::to_string(error) + ")";
}

const char* CommandName(Command command) { return kelotra::kCommandNames[static_cast<int>(command)]; }

Library::Library(HMODULE module, CallJournal* journal) : module_(module), journal_(journal) {
    for (int i = 0; i < static_cast<int>(Command::kCount); ++i) {
        const char* name = kelotra::kCommandNames[i];
        entries_[i] = module == nullptr ? nullptr : BindCommand(module, name);
        // Only a gap among the ANSI commands makes the library unusable, and the first one is
        // kept; a later gap just leaves a null entry for Has to report.
        if (entries_[i] == nullptr && missing_ == nullptr && i < kAnsiCommandCount) missing_ = name;
    }
}

std::string Library::Text(Command command, const std::string& argument) const {
    const Command twin = TwinOf(command);
    return twin != command && Has(twin) ? Call(twin, argument) : Utf8FromAnsi(Call(command, argument));
}

// The command must be bound: its entry is called without a null test. One buffer carries the
// argument in and the result out, so a command that leaves it alone gives back its argument.
std::string Library::Call(Command command, const std::string& argument) const {
    if (journal_ != nullptr) journal_->emplace_back(command, argument);
    char ioText[kExchangeBufferSize] = {};
    // The buffer is zeroed: what is copied stays NUL-terminated.
    argument.copy(ioText, kExchangeBufferSize - 1);
    entries_[static_cast<int>(command)](0, 0, ioText, 0, 0, 0);
    return std::string(ioText, strnlen(ioText, kExchangeBufferSize));
}

}  // namespace controller
