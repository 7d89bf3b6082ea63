// The raw mode of kelotra-call: the library's commands by their export names.
//
//   kelotra-call GetTitle fi               one command, its words joined by blanks
//   kelotra-call Control play ; GetTitle   several, separated by a lone ";"
//   kelotra-call < commands.txt            one command a line ("-" does the same)
//
// Each result is written byte for byte, followed by a newline.
#include "tools/kelotra-call/raw.h"

#include <windows.h>

#include <fcntl.h>
#include <io.h>

#include <cstdio>
#include <cstring>

#include "frame/command_entry.h"
#include "frame/command_list.h"
#include "tools/kelotra-call/library.h"

namespace controller {
namespace {

constexpr std::size_t kLineBufferSize = kExchangeBufferSize + 64;

using kelotra::CommandEntry;

using kelotra::kCommandNames;

enum RawExit { kSuccess = 0, kCommandFailed = 1, kLibraryMissing = 2 };

bool IsCommandName(const char* name) {
    for (const char* known : kCommandNames) {
        if (std::strcmp(name, known) == 0) return true;
    }
    return false;
}

// A name that the list does not hold is refused before the library is asked,
// so that no other export of the file can be called by accident.
CommandEntry FindCommand(HMODULE library, const char* name) {
    return IsCommandName(name) ? BindCommand(library, name) : nullptr;
}

bool ReportUnknown(const char* name) {
    std::fprintf(stderr, "kelotra-call: unknown command \"%s\" (names are case-sensitive; see --help)\n", name);
    return false;
}

bool ReportTooLong(const char* name) {
    std::fprintf(stderr, "kelotra-call: the argument of %s is longer than %u characters\n", name,
                 static_cast<unsigned>(kExchangeBufferSize - 1));
    return false;
}

// Calls one command with its argument in a fresh exchange buffer and prints
// what the command left there.
bool Call(HMODULE library, const char* name, const char* argument) {
    CommandEntry entry = FindCommand(library, name);
    if (entry == nullptr) return ReportUnknown(name);
    const std::size_t length = std::strlen(argument);
    if (length >= kExchangeBufferSize) return ReportTooLong(name);
    char ioText[kExchangeBufferSize] = {};
    std::memcpy(ioText, argument, length + 1);
    entry(0, 0, ioText, 0, 0, 0);
    std::fwrite(ioText, 1, strnlen(ioText, kExchangeBufferSize), stdout);
    std::fputc('\n', stdout);
    std::fflush(stdout);
    return true;
}

// The words from argv[first] up to the next lone ";" joined by single blanks:
// one command and its argument. Gives the index behind them.
int JoinArgument(int argc, char** argv, int first, char (&argument)[kExchangeBufferSize], bool& fits) {
    std::size_t length = 0;
    fits = true;
    argument[0] = '\0';
    int i = first;
    for (; i < argc && std::strcmp(argv[i], ";") != 0; ++i) {
        const std::size_t word = std::strlen(argv[i]);
        const std::size_t blank = i > first ? 1 : 0;
        if (length + blank + word >= kExchangeBufferSize) {
            fits = false;
            continue;
        }
        if (blank != 0) argument[length++] = ' ';
        std::memcpy(argument + length, argv[i], word + 1);
        length += word;
    }
    return i;
}

// Checks every command, and with `call` calls them too. main checks them all
// before the first one runs, so a misspelt name further on leaves the player
// untouched.
bool RunArguments(HMODULE library, int argc, char** argv, bool call) {
    char argument[kExchangeBufferSize];
    for (int i = 1; i < argc;) {
        if (std::strcmp(argv[i], ";") == 0) {
            ++i;
            continue;
        }
        const char* name = argv[i];
        bool fits = true;
        i = JoinArgument(argc, argv, i + 1, argument, fits);
        if (FindCommand(library, name) == nullptr) return ReportUnknown(name);
        if (!fits) return ReportTooLong(name);
        if (call && !Call(library, name, argument)) return false;
    }
    return true;
}

// One line of standard input without its line end; false at the end of the
// input. A line too long for the buffer is read to its end and marked.
bool ReadLine(char (&line)[kLineBufferSize], bool& fits) {
    std::size_t length = 0;
    int c = std::getchar();
    if (c == EOF) return false;
    fits = true;
    for (; c != EOF && c != '\n'; c = std::getchar()) {
        if (length + 1 < kLineBufferSize) {
            line[length++] = static_cast<char>(c);
        } else {
            fits = false;
        }
    }
    if (length > 0 && line[length - 1] == '\r') --length;
    line[length] = '\0';
    return true;
}

// The name runs to the first blank; everything after that one blank is the
// argument, as it stands. Empty lines are passed over.
bool RunLines(HMODULE library) {
    char line[kLineBufferSize];
    bool fits = true;
    while (ReadLine(line, fits)) {
        if (line[0] == '\0') continue;
        char* blank = std::strchr(line, ' ');
        const char* argument = "";
        if (blank != nullptr) {
            *blank = '\0';
            argument = blank + 1;
        }
        if (!fits) return ReportTooLong(line);
        if (!Call(library, line, argument)) return false;
    }
    return true;
}

}  // namespace

std::string RawUsage() {
    std::string usage =
        "usage: kelotra-call NAME [WORD...] [; NAME [WORD...]]...\n"
        "       kelotra-call [-]    (one command a line from standard input:\n"
        "                            the name, one blank, then the argument verbatim)\n"
        "Calls the commands of kelotra.dll, found beside this program, and prints\n"
        "each result followed by a newline. Names are case-sensitive.\n"
        "Exit status: 0 done, 1 a command could not be called, 2 no kelotra.dll.\n"
        "Commands:\n";
    for (const char* name : kCommandNames) usage.append("  ").append(name).append("\n");
    return usage;
}

int RunRaw(int argc, char** argv) {
    // Results and arguments pass byte for byte: no CR LF translation, and a
    // byte 0x1A in the input ends nothing.
    _setmode(_fileno(stdout), _O_BINARY);
    _setmode(_fileno(stdin), _O_BINARY);

    const HMODULE library = LoadLibraryBesideProgram();
    if (library == nullptr) {
        std::fprintf(stderr, "kelotra-call: %s\n", CannotLoadMessage().c_str());
        return kLibraryMissing;
    }
    const bool fromInput = argc == 1 || (argc == 2 && std::strcmp(argv[1], "-") == 0);
    const bool done = fromInput ? RunLines(library)
                                : RunArguments(library, argc, argv, false) && RunArguments(library, argc, argv, true);
    FreeLibrary(library);
    return done ? kSuccess : kCommandFailed;
}

}  // namespace controller
