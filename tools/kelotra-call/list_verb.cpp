// list: the playlist, one line per entry, as numbered lines, a template's
// lines or one JSON array.
#include <string>

#include "tools/kelotra-call/fields.h"
#include "tools/kelotra-call/report.h"
#include "tools/kelotra-call/verbs.h"

namespace controller {
namespace {

constexpr char kCurrentMarker[] = "* ";
constexpr char kOtherMarker[] = "  ";

// "* 2. Title" for the current entry, "  1. Title" for the others, numbers
// right-aligned; an entry without a title ends at its number, not in a blank.
std::string NumberedLine(const Snapshot& entry, bool current, std::size_t width) {
    const std::string number = std::to_string(*entry.index);
    const std::string line =
        (current ? kCurrentMarker : kOtherMarker) + std::string(width - number.size(), ' ') + number + ".";
    const std::string title = entry.title.value_or("");
    return title.empty() ? line : line + " " + title;
}

}  // namespace

ExitCode RunList(const Context& context, Args args) {
    ReportWords words;
    for (int i = 0; i < args.count; ++i) {
        const WordRead read = ReadReportWord(args.items, args.count, i, words);
        if (read == WordRead::kNoValue) return context.Refuse(std::string(args[i]) + " needs a value");
        if (read == WordRead::kOther) return context.Refuse(std::string("unknown option \"") + args[i] + "\"");
    }
    Report report;
    std::string error;
    const bool numbered = words.format == nullptr && !words.json;
    if (!numbered && !MakeReport(words, "", kEntryField, report, error)) return context.Refuse(error);
    const unsigned needs = numbered ? kQueryTitle : report.Needs();

    const std::int64_t length = ListLength(context);
    const std::optional<std::int64_t> current = NumberResult(context.library->Call(Command::GetListPosition));
    const std::size_t width = std::to_string(length).size();
    std::string array = "[";
    for (std::int64_t i = 1; i <= length; ++i) {
        const Snapshot entry = FetchEntry(*context.library, needs, report.Tags(), context.state, i, length);
        const bool isCurrent = current && *current == i;
        if (report.json) {
            array += (i > 1 ? ",{" : "{") + JsonMembers(report.keys, entry) +
                     ",\"current\":" + (isCurrent ? "true}" : "false}");
            continue;
        }
        // A reader that has gone wants no more lines.
        if (!context.out.Line(numbered ? NumberedLine(entry, isCurrent, width) : report.Line(entry))) break;
    }
    if (report.json) context.out.Utf8Line(array + "]");
    return ExitCode::kDone;
}

}  // namespace controller
