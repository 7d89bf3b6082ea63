// kelotra.dll as the controller uses it: loaded from this program's own
// folder, every export bound by name, each call made with a fresh 2,048-byte
// exchange buffer. Every player operation of the verbs goes through here.
#pragma once

#include <windows.h>

#include <string>
#include <utility>
#include <vector>

#include "frame/command_entry.h"
#include "frame/command_list.h"

namespace controller {

// Every host gives the library this much room: the longest result and its NUL.
inline constexpr std::size_t kExchangeBufferSize = 2048;
inline constexpr char kLibraryName[] = "kelotra.dll";
inline constexpr wchar_t kLibraryWideName[] = L"kelotra.dll";
// The failure texts of the commands: "0" for most, "900" for the volume,
// the modes and the playlist edits.
inline constexpr char kFailureZero[] = "0";
inline constexpr char kFailureNineHundred[] = "900";

#define KELOTRA_COMMAND_ENUM(name) name,
enum class Command { KELOTRA_COMMANDS(KELOTRA_COMMAND_ENUM) kCount };
#undef KELOTRA_COMMAND_ENUM

// The 27 come first; the UTF-8 twins after them, then the tag commands.
#define KELOTRA_COMMAND_COUNT(name) +1
inline constexpr int kAnsiCommandCount = 0 KELOTRA_ANSI_COMMANDS(KELOTRA_COMMAND_COUNT);
inline constexpr int kTwinCount = 0 KELOTRA_UTF8_COMMANDS(KELOTRA_COMMAND_COUNT);
inline constexpr int kTagCommandCount = 0 KELOTRA_TAG_COMMANDS(KELOTRA_COMMAND_COUNT);
#undef KELOTRA_COMMAND_COUNT

// kelotra.dll from the folder of the running program, never from the search
// path, so that the copy beside the program is the one that answers. Null
// when there is none.
HMODULE LoadLibraryBesideProgram();

// The path that LoadLibraryBesideProgram loads, in UTF-8; empty when the
// program's own path does not fit MAX_PATH.
std::string LibraryPathBesideProgram();

// The export `name` of `module` in the form hosts call; null when it has none.
kelotra::CommandEntry BindCommand(HMODULE module, const char* name);

// What to tell a person when LoadLibraryBesideProgram gave null, with the
// system's reason as it left it: "cannot load kelotra.dll from this
// program's folder", and why when the system says (none there, or a DLL
// built for the other bitness).
std::string CannotLoadMessage();

// Each call made, with its argument, for those who count them.
using CallJournal = std::vector<std::pair<Command, std::string>>;

class Library {
public:
    // Binds every export of `module`; `usable()` is false when one of the
    // 27 is missing. A library older than the UTF-8 twins lacks them, and is
    // used without them.
    explicit Library(HMODULE module, CallJournal* journal = nullptr);

    bool usable() const { return missing_ == nullptr; }
    // The first of the 27 that could not be bound.
    const char* missing() const { return missing_; }
    bool Has(Command command) const { return entries_[static_cast<int>(command)] != nullptr; }
    HMODULE module() const { return module_; }

    // The text the command leaves for `argument` (cut to 2,047 characters).
    std::string Call(Command command, const std::string& argument = "") const;
    // A text command's result in UTF-8 (GetTitle, GetListTitle, GetFile,
    // GetListFile or GetTag):
    // its UTF-8 twin's, or from a library without the twin, its own
    // converted from the ANSI code page.
    std::string Text(Command command, const std::string& argument = "") const;

private:
    HMODULE module_;
    CallJournal* journal_;
    const char* missing_ = nullptr;
    kelotra::CommandEntry entries_[static_cast<int>(Command::kCount)] = {};
};

const char* CommandName(Command command);

}  // namespace controller
