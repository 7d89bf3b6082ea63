// The verbs: one table row each (name, least and most arguments, what it
// needs, handler, one-line usage and help). Argument counts, `--help` and
// `help VERB` are handled from the table, each in one place; a handler
// never checks its own argument count.
#pragma once

#include <cstdint>
#include <cstring>
#include <optional>
#include <string>
#include <vector>

#include "tools/kelotra-call/exit_code.h"
#include "tools/kelotra-call/library.h"
#include "tools/kelotra-call/output.h"
#include "tools/kelotra-call/snapshot.h"

namespace controller {

inline bool IsWord(const char* word, const char* name) { return std::strcmp(word, name) == 0; }

struct Args {
    const char* const* items;
    int count;
    const char* operator[](int i) const { return items[i]; }
};

// What a handler works with: the library (null only for a verb that needs
// none), the output, and the player's state as found before it ran.
struct Context {
    const char* verb;
    const Library* library;
    const Output& out;
    PlayState state;

    // "VERB: message" on standard error; exit code 1.
    ExitCode Refuse(const std::string& message) const;
};

using Handler = ExitCode (*)(const Context& context, Args args);

enum class Needs { kNothing, kLibrary, kPlayer };

inline constexpr int kAnyNumber = -1;

struct Verb {
    const char* name;
    int minArgs;
    int maxArgs;  // kAnyNumber: no limit
    Needs needs;
    Handler run;
    const char* usage;
    const char* help;
};

// Whether `name` starts the verb mode: a verb, "help", "--help", "-h" or
// the "--encoding" option.
bool IsVerbModeWord(const char* name);

// Every verb's name, in the order of the help.
std::vector<const char*> VerbNames();

// The whole usage of both modes, as --help prints it.
std::string FullHelp();

// Runs the verb mode on this program's command line, read in UTF-16 so that
// every word arrives as typed (the words after the program's name).
int RunVerbs();

// GetListLength's answer (0 also when the player went away meanwhile).
std::int64_t ListLength(const Context& context);

// Play on an empty playlist opens the player's open-file dialog, and the
// call waits until someone closes it: play, toggle and jump refuse it.
ExitCode RefuseEmptyPlaylist(const Context& context);

// One press of a Control keyword; exit code 3 when the player has gone since
// it was found.
ExitCode Press(const Context& context, const char* keyword);

// Exit code 3: "the player's playlist editor window is not open".
ExitCode ReportEditorMissing(const Context& context);

// An entry number as typed (digits, 1 for the first), or absent after the
// usage error that says why not was set in `refused`.
std::optional<std::int64_t> EntryNumber(const Context& context, const char* text, ExitCode& refused);

// Exit code 1: "there is no entry N: the playlist has L entries".
ExitCode OutOfRange(const Context& context, std::int64_t number, std::int64_t length);

// Selects entry `number`, within the playlist, and plays it from its start
// in every state (jump and findplay).
ExitCode PlayEntry(const Context& context, std::int64_t number);

// The handlers, in the rooms of their families.
ExitCode RunStatus(const Context& context, Args args);
ExitCode RunButton(const Context& context, Args args);
ExitCode RunToggle(const Context& context, Args args);
ExitCode RunSeek(const Context& context, Args args);
ExitCode RunVolume(const Context& context, Args args);
ExitCode RunSwitch(const Context& context, Args args);
ExitCode RunList(const Context& context, Args args);
ExitCode RunJump(const Context& context, Args args);
ExitCode RunAdd(const Context& context, Args args);
ExitCode RunRemove(const Context& context, Args args);
ExitCode RunClear(const Context& context, Args args);
ExitCode RunNow(const Context& context, Args args);
ExitCode RunProbe(const Context& context, Args args);
ExitCode RunTags(const Context& context, Args args);
ExitCode RunRating(const Context& context, Args args);
ExitCode RunStart(const Context& context, Args args);
ExitCode RunFind(const Context& context, Args args);
ExitCode RunFindPlay(const Context& context, Args args);

}  // namespace controller
