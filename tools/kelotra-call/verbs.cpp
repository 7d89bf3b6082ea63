#include "tools/kelotra-call/verbs.h"

#include <cstring>
#include <vector>

#include "tools/kelotra-call/fields.h"
#include "tools/kelotra-call/raw.h"
#include "tools/kelotra-call/suggest.h"
#include "tools/kelotra-call/templates.h"
#include "tools/kelotra-call/unicode.h"

namespace controller {
namespace {

constexpr char kHelpWord[] = "help";
constexpr char kHelpOption[] = "--help";
constexpr char kShortHelpOption[] = "-h";
constexpr char kEncodingOption[] = "--encoding";
constexpr int kUsageColumn = 34;

const Verb kVerbs[] = {
    {"status", 0, 0, Needs::kPlayer, RunStatus, "status", "the player's state: Playing, Paused or Stopped"},
    {"play", 0, 0, Needs::kPlayer, RunButton, "play", "press play: the current entry (refused on an empty playlist)"},
    {"pause", 0, 0, Needs::kPlayer, RunButton, "pause", "press pause: pauses, or resumes when paused"},
    {"stop", 0, 0, Needs::kPlayer, RunButton, "stop", "press stop"},
    {"next", 0, 0, Needs::kPlayer, RunButton, "next", "press next: the next entry"},
    {"previous", 0, 0, Needs::kPlayer, RunButton, "previous", "press previous: the entry before"},
    {"toggle", 0, 0, Needs::kPlayer, RunToggle, "toggle", "pause when playing or paused, play when stopped"},
    {"seek", 1, 1, Needs::kPlayer, RunSeek, "seek T",
     "go to T: seconds, +S or -S from here, M:SS or H:MM:SS; within the song"},
    {"volume", 0, 1, Needs::kPlayer, RunVolume, "volume [V]",
     "show the volume in percent; or set it: 50%, +5%, -10%, or a level 0 to 255"},
    {"shuffle", 0, 1, Needs::kPlayer, RunSwitch, "shuffle [on|off|toggle]", "show the shuffle switch, or set it"},
    {"repeat", 0, 1, Needs::kPlayer, RunSwitch, "repeat [on|off|toggle]", "show the repeat switch, or set it"},
    {"list", 0, 4, Needs::kPlayer, RunList, "list [--format T] [--json [--tags]]",
     "the playlist, one numbered line each, the current one marked *; or a line from a template of an entry's "
     "{fields} each, or JSON (--tags: with the tag keys)"},
    {"find", 1, kAnyNumber, Needs::kPlayer, RunFind, "find [--format T] [--json [--tags]] [--] TEXT...",
     "the entries whose title holds every word of TEXT, ignoring case, as list prints them; exit 1 for none"},
    {"findplay", 1, kAnyNumber, Needs::kPlayer, RunFindPlay, "findplay TEXT...",
     "play the first entry whose title holds every word of TEXT, ignoring case"},
    {"jump", 1, 1, Needs::kPlayer, RunJump, "jump N", "play entry N of the playlist (1 is the first)"},
    {"add", 1, kAnyNumber, Needs::kPlayer, RunAdd, "add PATH...",
     "append files, the media files of folders, or stream addresses to the playlist"},
    {"remove", 1, 1, Needs::kPlayer, RunRemove, "remove N", "remove entry N from the playlist"},
    {"clear", 0, 0, Needs::kPlayer, RunClear, "clear", "empty the playlist"},
    {"now", 0, 9, Needs::kLibrary, RunNow,
     "now [--format T] [--json] [--follow [--interval S] [--wait] [--output FILE]]",
     "what plays: a line from a template of {fields}, or JSON; --follow: again on each change, at once on the "
     "player's signal, else every S seconds (default 1); --wait: outlast the player; --output: FILE holds the line"},
    {"tags", 0, 1, Needs::kPlayer, RunTags, "tags [N]",
     "the tags that have a value, of what plays or of entry N: album, year, genre, track..."},
    {"rating", 0, 1, Needs::kPlayer, RunRating, "rating [0-5]",
     "show the rating of the entry at the list position, or set it (0 clears it)"},
    {"start", 0, 0, Needs::kLibrary, RunStart, "start",
     "start the player unless it runs, and wait until it answers (at most 10 s); first checks that winamp.exe is "
     "there"},
    {"probe", 0, 0, Needs::kNothing, RunProbe, "probe", "a report on why a script may not see the player"},
};

// The match is exact, case included. The result points into the static table, so it stays valid
// for the whole run.
const Verb* FindVerb(const char* name) {
    for (const Verb& verb : kVerbs) {
        if (std::strcmp(verb.name, name) == 0) return &verb;
    }
    return nullptr;
}

// `text` filled to `column`; a longer one gets a line of its own.
std::string Padded(const std::string& text, std::size_t column) {
    // The break adds two columns for the indent that FullHelp puts before each usage, so the help
    // text lines up at column 36 either way. The 23 letters of "shuffle [on|off|toggle]" get 11
    // spaces, while the long usage of now is broken. A text of exactly `column` letters breaks
    // too, since no space would be left after it.
    if (text.size() >= column) return text + "\n" + std::string(column + 2, ' ');
    return text + std::string(column - text.size(), ' ');
}

// "unknown verb", with the verb that was meant when one is near.
std::string UnknownVerb(const char* word) {
    const std::vector<const char*> names = VerbNames();
    const char* meant =
        MeantOption(word) != nullptr ? MeantOption(word) : NearestName(word, names.data(), names.size());
    std::string message = std::string("unknown verb \"") + word + "\"";
    if (meant != nullptr) message += std::string(": did you mean \"") + meant + "\"?";
    return message + " (see --help)";
}

// The fields with the FieldUse bits `uses`.
std::string FieldList(unsigned uses = 0) {
    std::string list;
    for (const FieldInfo& info : kFields) {
        if (HasUses(info.uses, uses)) list.append(list.empty() ? "{" : " {").append(info.name).append("}");
    }
    // The tag field takes a name of the user's choice, so it is added after the loop, whatever
    // `uses` asks for.
    return list + " {" + kTagPrefix + "NAME}";
}

std::string VerbHelp(const Verb& verb) {
    std::string help = std::string("usage: kelotra-call ") + verb.usage + "\n" + verb.help + "\n";
    if (verb.run == RunNow) {
        help += "fields: " + FieldList() +
                "\n"
                "sections: [...] prints only when each field in it has a value; [a]|[b] prints the first that "
                "does;\n"
                "  \\[ \\] \\| \\\\ are those characters, {{ }} the braces\n"
                "default: " +
                kDefaultTemplate + "\n";
    }
    if (verb.run == RunList || verb.run == RunFind) help += "fields: " + FieldList(kEntryField) + "\n";
    return help;
}

struct Invocation {
    // The words point into strings that RunVerbs owns, so an Invocation must not outlive them.
    // Without the option the encoding stays UTF-8; when it is given twice, the last one counts.
    Encoding encoding = Encoding::kUtf8;
    std::vector<const char*> words;
};

// Takes "--encoding utf8|ansi" out, wherever it stands; false when its value
// is missing or unknown.
bool ReadInvocation(int argc, const char* const* argv, Invocation& invocation, const Output& out) {
    for (int i = 0; i < argc; ++i) {
        if (!IsWord(argv[i], kEncodingOption)) {
            invocation.words.push_back(argv[i]);
            continue;
        }
        // Stepping `i` here keeps the value out of the words: "--encoding ansi now" leaves just
        // "now". When nothing follows the option, the empty text matches no encoding and ends in
        // the error below.
        const char* value = i + 1 < argc ? argv[++i] : "";
        if (IsWord(value, "utf8") || IsWord(value, "utf-8")) {
            invocation.encoding = Encoding::kUtf8;
        } else if (IsWord(value, "ansi")) {
            invocation.encoding = Encoding::kAnsi;
        } else {
            out.Error(std::string("--encoding: \"") + value + "\" is neither utf8 nor ansi");
            return false;
        }
    }
    return true;
}

ExitCode ShowHelp(const Output& out, const std::vector<const char*>& words) {
    // Covers both a lone help word and an empty command line, for which Dispatch calls this too.
    // Otherwise words[0] is the help word, so "--help play" works like "help play".
    if (words.size() < 2) {
        out.Text(FullHelp());
        return ExitCode::kDone;
    }
    if (words.size() > 2) {
        out.Error("help: too many arguments (usage: kelotra-call help [VERB])");
        return ExitCode::kUsage;
    }
    const Verb* verb = FindVerb(words[1]);
    if (verb == nullptr) {
        out.Error("help: " + UnknownVerb(words[1]));
        return ExitCode::kUsage;
    }
    out.Text(VerbHelp(*verb));
    return ExitCode::kDone;
}

bool CountFits(const Verb& verb, int count) {
    // kAnyNumber is -1 and has to be tested first, since no count is at most -1: add, with 1 and
    // kAnyNumber, takes 1 path or 50.
    return count >= verb.minArgs && (verb.maxArgs == kAnyNumber || count <= verb.maxArgs);
}

// Loads the library when the verb needs it (and tries for probe, which
// reports on it), finds the player when it needs one, and runs it.
ExitCode RunVerb(const Verb& verb, Args args, const Output& out) {
    const HMODULE module = LoadLibraryBesideProgram();
    const std::string cannotLoad = module == nullptr ? CannotLoadMessage() : "";
    const Library library(module);
    // Both error branches below leave this code as it is; only the last one replaces it.
    ExitCode code = ExitCode::kNoLibrary;
    if (verb.needs != Needs::kNothing && module == nullptr) {
        out.Error(cannotLoad);
    } else if (verb.needs != Needs::kNothing && !library.usable()) {
        out.Error(std::string(kLibraryName) + " has no command " + library.missing());
    } else {
        // A verb that needs nothing gets here even when the load failed or a command is missing,
        // so its handler must expect a null library, or one that is not usable. The state is
        // really asked for only when the verb needs a player; for the others kNotRunning means
        // just that nobody asked.
        Context context{verb.name, module == nullptr ? nullptr : &library, out, PlayState::kNotRunning};
        if (verb.needs == Needs::kPlayer) context.state = FetchState(library);
        code = verb.needs == Needs::kPlayer && context.state == PlayState::kNotRunning ? ReportPlayerMissing(out)
                                                                                       : verb.run(context, args);
    }
    // The handler's calls go into this module, so it is freed only after the handler has returned,
    // and `library` must not be used from here on.
    if (module != nullptr) FreeLibrary(module);
    return code;
}

ExitCode Dispatch(const Invocation& invocation, const Output& out) {
    const std::vector<const char*>& words = invocation.words;
    // The test for no words comes first, as the others read words[0].
    if (words.empty() || IsWord(words[0], kHelpOption) || IsWord(words[0], kShortHelpOption) ||
        IsWord(words[0], kHelpWord)) {
        return ShowHelp(out, words);
    }
    const Verb* verb = FindVerb(words[0]);
    if (verb == nullptr) {
        out.Error(UnknownVerb(words[0]));
        return ExitCode::kUsage;
    }
    // With the verb alone this points just past the last word and the count is 0, so nothing may
    // be read from it.
    const Args args{words.data() + 1, static_cast<int>(words.size()) - 1};
    // Comes before the count check, or "play --help" would be refused as one argument too many.
    // Only the first argument is looked at.
    if (args.count >= 1 && IsWord(args[0], kHelpOption)) {
        out.Text(VerbHelp(*verb));
        return ExitCode::kDone;
    }
    if (!CountFits(*verb, args.count)) {
        // The count is known not to fit, so if it is not below the minimum it is above the
        // maximum: seek without a time is "too few", seek with two is "too many".
        const char* what = args.count < verb->minArgs ? "too few" : "too many";
        out.Error(std::string(verb->name) + ": " + what + " arguments (usage: kelotra-call " + verb->usage + ")");
        return ExitCode::kUsage;
    }
    return RunVerb(*verb, args, out);
}

}  // namespace

std::string FullHelp() {
    std::string help =
        "usage: kelotra-call [--encoding utf8|ansi] VERB [ARG...]\n"
        "       kelotra-call help VERB      (or VERB --help)\n"
        "Controls the player through kelotra.dll, found beside this program.\n"
        "Verbs:\n";
    for (const Verb& verb : kVerbs) help += "  " + Padded(verb.usage, kUsageColumn) + verb.help + "\n";
    help += "Fields of now --format: " + FieldList() +
            "\n"
            "Optional sections [...], alternatives [a]|[b] and the default line: kelotra-call help now\n"
            "Text goes to a console as it shows, to a pipe or file as UTF-8 (--encoding ansi: the ANSI bytes).\n"
            "Exit status: 0 done, 1 usage error, 2 no usable kelotra.dll, 3 the player is not running,\n"
            "4 the player runs with higher rights and refuses this program's messages.\n"
            "\n";
    return help + RawUsage();
}

// Returns the exit code so that a handler can report and leave in one statement.
ExitCode Context::Refuse(const std::string& message) const {
    out.Error(std::string(verb) + ": " + message);
    return ExitCode::kUsage;
}

std::int64_t ListLength(const Context& context) {
    // No usable answer counts as an empty list, so when the player goes away, play and toggle
    // refuse instead of pressing.
    return NumberResult(context.library->Call(Command::GetListLength)).value_or(0);
}

ExitCode RefuseEmptyPlaylist(const Context& context) {
    return context.Refuse("the playlist is empty: add a file first (kelotra-call add PATH)");
}

ExitCode Press(const Context& context, const char* keyword) {
    // Only the failure reply is told apart; after any other reply the press counts as done.
    if (context.library->Call(Command::Control, keyword) == kFailureZero) return ReportPlayerMissing(context.out);
    return ExitCode::kDone;
}

std::vector<const char*> VerbNames() {
    std::vector<const char*> names;
    for (const Verb& verb : kVerbs) names.push_back(verb.name);
    return names;
}

// Has to keep in step with the words that Dispatch and ReadInvocation take at the front: a new
// option there needs its place here as well.
bool IsVerbModeWord(const char* name) {
    return FindVerb(name) != nullptr || IsWord(name, kHelpWord) || IsWord(name, kHelpOption) ||
           IsWord(name, kShortHelpOption) || IsWord(name, kEncodingOption);
}

int RunVerbs() {
    const std::vector<std::string> words = CommandLineWords();
    std::vector<const char*> argv;
    // Skips the program's name. The pointers lead into `words`, which must stay unchanged until
    // Dispatch has returned. If the command line could not be split, the list is empty and the
    // full help is shown.
    for (std::size_t i = 1; i < words.size(); ++i) argv.push_back(words[i].c_str());
    const int argc = static_cast<int>(argv.size());
    Invocation invocation;
    // The encoding is known only once read; its own error goes out as UTF-8.
    if (!ReadInvocation(argc, argv.data(), invocation, Output(Encoding::kUtf8)))
        return static_cast<int>(ExitCode::kUsage);
    return static_cast<int>(Dispatch(invocation, Output(invocation.encoding)));
}

}  // namespace controller
