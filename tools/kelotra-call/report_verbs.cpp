// The reporting verbs: now (a line, a JSON object, or a stream of them) and
// probe (the diagnostic report).
#include <cstring>

#include "tools/kelotra-call/follow.h"
#include "tools/kelotra-call/numbers.h"
#include "tools/kelotra-call/probe/report.h"
#include "tools/kelotra-call/report.h"
#include "tools/kelotra-call/verbs.h"

namespace controller {
namespace {

// What one reading of the arguments gathers: words collects the report options as they come, and
// report is built from them only once the whole line has been read.
struct NowOptions {
    ReportWords words;
    Report report;
    bool follow = false;
    bool followOnly = false;  // an option that goes with --follow was given
    FollowOptions followOptions;
};

// --interval S; false after the usage error was said.
bool ReadInterval(const Context& context, const char* text, NowOptions& options) {
    const std::optional<int> ms = ParseIntervalMs(text);
    if (!ms) {
        context.Refuse(std::string("--interval: \"") + text + "\" is not a number of seconds from 0.1 to 86400");
        return false;
    }
    options.followOptions.intervalMs = *ms;
    return true;
}

// The options of now, in any order; false after the usage error was said.
bool ReadNowOptions(const Context& context, Args args, NowOptions& options) {
    for (int i = 0; i < args.count; ++i) {
        const char* option = args[i];
        // Found out before the option is tried as a report word, so one check below covers a
        // missing value for both kinds. For "--follow --output", i is 1 and i + 1 equals the
        // count, so it is refused and args[++i] stays in range.
        const bool takesValue = IsWord(option, "--interval") || IsWord(option, "--output");
        const WordRead read = ReadReportWord(args.items, args.count, i, options.words);
        if (read == WordRead::kNoValue || (takesValue && i + 1 >= args.count)) {
            context.Refuse(std::string(option) + " needs a value");
            return false;
        }
        if (read == WordRead::kTaken) continue;
        // Only noted here, since --follow may still come: "--wait --follow" is as good as
        // "--follow --wait".
        options.followOnly = options.followOnly || IsWord(option, "--interval") || IsWord(option, "--wait") ||
                             IsWord(option, "--output");
        if (IsWord(option, "--interval")) {
            if (!ReadInterval(context, args[++i], options)) return false;
        } else if (IsWord(option, "--output")) {
            options.followOptions.outputPath = args[++i];
            // An argument of "" is there and passes the check for a missing value, so emptiness is
            // tested on its own.
            if (options.followOptions.outputPath.empty()) {
                context.Refuse("--output: the file name is empty");
                return false;
            }
        } else if (IsWord(option, "--follow")) {
            options.follow = true;
        } else if (IsWord(option, "--wait")) {
            options.followOptions.wait = true;
        } else {
            context.Refuse(std::string("unknown option \"") + option + "\"");
            return false;
        }
    }
    if (!options.follow && options.followOnly) {
        context.Refuse("--interval, --wait and --output go with --follow");
        return false;
    }
    std::string error;
    // Comes after the loop because the report words may stand anywhere among the other options.
    if (!MakeReport(options.words, kDefaultTemplate, 0, options.report, error)) {
        context.Refuse(error);
        return false;
    }
    return true;
}

}  // namespace

ExitCode RunNow(const Context& context, Args args) {
    NowOptions options;
    if (!ReadNowOptions(context, args, options)) return ExitCode::kUsage;
    // Both branches dereference the library, so it must be loaded before this verb runs; RunProbe
    // alone here accepts a null one.
    return options.follow ? Follow(*context.library, context.out, options.report, options.followOptions)
                          : PrintReport(*context.library, context.out, options.report);
}

ExitCode RunProbe(const Context& context, Args) {
    // Without a library the report is still made, from a null module.
    context.out.Text(ProbeReport(context.library == nullptr ? nullptr : context.library->module()));
    return ExitCode::kDone;
}

}  // namespace controller
