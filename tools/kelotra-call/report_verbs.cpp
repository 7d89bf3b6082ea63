// The reporting verbs: now (a line, a JSON object, or a stream of them) and
// probe (the diagnostic report).
#include <cstring>

#include "tools/kelotra-call/follow.h"
#include "tools/kelotra-call/numbers.h"
#include "tools/kelotra-call/probe/report.h"
#include "tools/kelotra-call/verbs.h"

namespace controller {
namespace {

struct NowOptions {
    Report report;
    bool follow = false;
    bool intervalGiven = false;
    FollowOptions followOptions;
};

// The options of now, in any order; false after the usage error was said.
bool ReadNowOptions(const Context& context, Args args, NowOptions& options) {
    const char* format = nullptr;
    for (int i = 0; i < args.count; ++i) {
        const char* option = args[i];
        const bool takesValue = IsWord(option, "--format") || IsWord(option, "--interval");
        if (takesValue && i + 1 >= args.count) {
            context.Refuse(std::string(option) + " needs a value");
            return false;
        }
        if (IsWord(option, "--format")) {
            format = args[++i];
        } else if (IsWord(option, "--interval")) {
            const std::optional<int> ms = ParseIntervalMs(args[++i]);
            if (!ms) {
                context.Refuse(std::string("--interval: \"") + args[i] +
                               "\" is not a number of seconds from 0.1 to 86400");
                return false;
            }
            options.followOptions.intervalMs = *ms;
            options.intervalGiven = true;
        } else if (IsWord(option, "--json")) {
            options.report.json = true;
        } else if (IsWord(option, "--follow")) {
            options.follow = true;
        } else if (IsWord(option, "--wait")) {
            options.followOptions.wait = true;
        } else {
            context.Refuse(std::string("unknown option \"") + option + "\"");
            return false;
        }
    }
    if (options.report.json && format != nullptr) {
        context.Refuse("--json and --format exclude each other: the object holds every field");
        return false;
    }
    if (!options.follow && (options.intervalGiven || options.followOptions.wait)) {
        context.Refuse("--interval and --wait go with --follow");
        return false;
    }
    std::string error;
    if (!options.report.json &&
        !ParseTemplate(format != nullptr ? format : kDefaultTemplate, options.report.parsed, error)) {
        context.Refuse("--format: " + error);
        return false;
    }
    return true;
}

}  // namespace

ExitCode RunNow(const Context& context, Args args) {
    NowOptions options;
    if (!ReadNowOptions(context, args, options)) return ExitCode::kUsage;
    return options.follow ? Follow(*context.library, context.out, options.report, options.followOptions)
                          : PrintReport(*context.library, context.out, options.report);
}

ExitCode RunProbe(const Context& context, Args) {
    context.out.Text(ProbeReport(context.library == nullptr ? nullptr : context.library->module()));
    return ExitCode::kDone;
}

}  // namespace controller
