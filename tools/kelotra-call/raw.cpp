// The raw mode of kelotra-call: the library's commands by their export names.
//
//   kelotra-call GetTitle fi               one command, its words joined by blanks
//   kelotra-call Control play ; GetTitle   several, separated by a lone ";"
//   kelotra-call < commands.txt            one command a line ("-" does the same)
//
// Each result is written byte for byte, followed by a newline, in one write.
// The command line is read in UTF-16: a twin (...Utf8) takes its words in
// UTF-8, every other command in the ANSI code page, which must hold each
// letter of them, so that no "?" ever stands for one.
#include "tools/kelotra-call/raw.h"

#include <windows.h>

#include <fcntl.h>
#include <io.h>

#include <cstdio>
#include <cstring>
#include <string>
#include <vector>

#include "frame/command_entry.h"
#include "frame/command_list.h"
#include "tools/kelotra-call/library.h"
#include "tools/kelotra-call/output.h"
#include "tools/kelotra-call/suggest.h"
#include "tools/kelotra-call/unicode.h"
#include "tools/kelotra-call/verbs.h"

namespace controller {
namespace {

constexpr std::size_t kLineBufferSize = kExchangeBufferSize + 64;
constexpr char kSeparator[] = ";";
constexpr char kTwinSuffix[] = "Utf8";

using kelotra::CommandEntry;

using kelotra::kCommandNames;

enum RawExit { kSuccess = 0, kCommandFailed = 1, kLibraryMissing = 2 };

int CommandIndex(const std::string& name) {
    for (int i = 0; i < static_cast<int>(Command::kCount); ++i) {
        if (name == kCommandNames[i]) return i;
    }
    return -1;
}

// The twins, GetTagUtf8 among them, end in "Utf8"; every other command,
// the tag and rating commands too, takes the ANSI code page.
bool IsTwin(const std::string& name) {
    const std::size_t suffix = sizeof kTwinSuffix - 1;
    return CommandIndex(name) >= 0 && name.size() > suffix &&
           name.compare(name.size() - suffix, suffix, kTwinSuffix) == 0;
}

// A name that the list does not hold is refused before the library is asked,
// so that no other export of the file can be called by accident.
CommandEntry FindCommand(HMODULE library, const std::string& name) {
    return CommandIndex(name) < 0 ? nullptr : BindCommand(library, name.c_str());
}

// The first word may also be a mistyped verb.
bool ReportUnknown(const Output& out, const std::string& name, bool first) {
    std::vector<const char*> names(std::begin(kCommandNames), std::end(kCommandNames));
    if (first) {
        const std::vector<const char*> verbs = VerbNames();
        names.insert(names.end(), verbs.begin(), verbs.end());
    }
    const char* meant =
        first && MeantOption(name) != nullptr ? MeantOption(name) : NearestName(name, names.data(), names.size());
    std::string message = "unknown command \"" + name + "\"";
    if (meant != nullptr) {
        message += std::string(": did you mean ") + (IsVerbModeWord(meant) ? "the verb \"" : "\"") + meant + "\"?";
    }
    out.Error(message + " (names are case-sensitive; see --help)");
    return false;
}

bool ReportTooLong(const Output& out, const std::string& name) {
    out.Error("the argument of " + name + " is longer than " + std::to_string(kExchangeBufferSize - 1) + " characters");
    return false;
}

bool ReportOutsideCodePage(const Output& out, const std::string& name) {
    const std::string twin = name + kTwinSuffix;
    const std::string what = "the argument of " + name + " has letters outside the ANSI code page";
    out.Error(CommandIndex(twin) >= 0 ? what + ": use " + twin + ", which takes them in UTF-8"
                                      : what + ", which the command cannot take");
    return false;
}

// The result to standard output in one write, its line end with it: to a
// console as the letters of `codePage`, elsewhere byte for byte.
void WriteResult(const std::string& result, UINT codePage) { WriteToStandardOutput(result + "\n", codePage); }

// Calls one command with its argument in a fresh exchange buffer and prints
// what the command left there.
bool Call(HMODULE library, const Output& out, const std::string& name, const std::string& argument) {
    CommandEntry entry = FindCommand(library, name);
    if (entry == nullptr) return ReportUnknown(out, name, false);
    if (argument.size() >= kExchangeBufferSize) return ReportTooLong(out, name);
    char ioText[kExchangeBufferSize] = {};
    argument.copy(ioText, argument.size());
    entry(0, 0, ioText, 0, 0, 0);
    WriteResult(std::string(ioText, strnlen(ioText, kExchangeBufferSize)), IsTwin(name) ? CP_UTF8 : CP_ACP);
    return true;
}

// One command of the command line: its name and its words up to the next
// lone ";" joined by single blanks, in UTF-8.
struct Segment {
    std::string name;
    std::string words;
};

std::vector<Segment> Segments(const std::vector<std::string>& words) {
    std::vector<Segment> segments;
    for (std::size_t i = 0; i < words.size();) {
        if (words[i] == kSeparator) {
            ++i;
            continue;
        }
        Segment segment{words[i++], ""};
        for (bool firstWord = true; i < words.size() && words[i] != kSeparator; ++i, firstWord = false) {
            segment.words.append(firstWord ? "" : " ").append(words[i]);
        }
        segments.push_back(segment);
    }
    return segments;
}

// The bytes the command takes for `segment`'s words, or the refusal said.
bool Argument(HMODULE library, const Output& out, const Segment& segment, bool first, std::string& argument) {
    if (FindCommand(library, segment.name) == nullptr) return ReportUnknown(out, segment.name, first);
    argument = segment.words;
    if (!IsTwin(segment.name) && !ExactAnsiFromUtf8(segment.words, argument)) {
        return ReportOutsideCodePage(out, segment.name);
    }
    return argument.size() < kExchangeBufferSize || ReportTooLong(out, segment.name);
}

// Checks every command before the first one runs, so a misspelt name
// further on leaves the player untouched; then calls them in turn.
bool RunArguments(HMODULE library, const Output& out, const std::vector<std::string>& words) {
    const std::vector<Segment> segments = Segments(words);
    std::vector<std::string> arguments(segments.size());
    for (std::size_t i = 0; i < segments.size(); ++i) {
        if (!Argument(library, out, segments[i], i == 0, arguments[i])) return false;
    }
    for (std::size_t i = 0; i < segments.size(); ++i) {
        if (!Call(library, out, segments[i].name, arguments[i])) return false;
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
bool RunLines(HMODULE library, const Output& out) {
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
        if (!fits) return ReportTooLong(out, line);
        if (!Call(library, out, line, argument)) return false;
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
        "each result followed by a newline. Names are case-sensitive. Words go to\n"
        "the ...Utf8 twins in UTF-8, to the others in the ANSI code page.\n"
        "Exit status: 0 done, 1 a command could not be called, 2 no kelotra.dll.\n"
        "Commands:\n";
    for (const char* name : kCommandNames) usage.append("  ").append(name).append("\n");
    return usage;
}

int RunRaw() {
    // Arguments from standard input pass byte for byte: no CR LF
    // translation, and a byte 0x1A ends nothing.
    _setmode(_fileno(stdin), _O_BINARY);
    const Output out(Encoding::kUtf8);
    std::vector<std::string> words = CommandLineWords();
    if (!words.empty()) words.erase(words.begin());  // the program's name
    // Alone at a console, nothing would come but what a person types, who
    // more likely wants to know how to call it; "-" still reads there.
    if (words.empty() && IsConsole(GetStdHandle(STD_INPUT_HANDLE))) {
        out.Text(FullHelp());
        return kCommandFailed;
    }
    const HMODULE library = LoadLibraryBesideProgram();
    if (library == nullptr) {
        out.Error(CannotLoadMessage());
        return kLibraryMissing;
    }
    const bool fromInput = words.empty() || (words.size() == 1 && words[0] == "-");
    const bool done = fromInput ? RunLines(library, out) : RunArguments(library, out, words);
    FreeLibrary(library);
    return done ? kSuccess : kCommandFailed;
}

}  // namespace controller
