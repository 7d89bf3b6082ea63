#include "tools/kelotra-call/listing.h"

#include "tools/kelotra-call/fields.h"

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

WordRead ReadListingWord(const char* const* words, int count, int& i, ListingWords& read) {
    if (IsWord(words[i], "--tags")) {
        read.tags = true;
        return WordRead::kTaken;
    }
    return ReadReportWord(words, count, i, read.report);
}

bool Listing::Make(const Context& context, const ListingWords& words) {
    context_ = &context;
    numbered_ = words.report.format == nullptr && !words.report.json;
    // A template asks for the tags it names; the object only when told, as
    // each tag of each entry costs a call.
    if (words.tags && !words.report.json) {
        context.Refuse("--tags goes with --json: a template asks for the tags it names");
        return false;
    }
    ReportWords report = words.report;
    report.jsonTags = words.tags;
    std::string error;
    if (!numbered_ && !MakeReport(report, "", kEntryField, report_, error)) {
        context.Refuse(error);
        return false;
    }
    needs_ = numbered_ ? kQueryTitle : report_.Needs();
    return true;
}

void Listing::Begin() {
    length_ = ListLength(*context_);
    current_ = NumberResult(context_->library->Call(Command::GetListPosition));
    array_ = "[";
}

bool Listing::Print(std::int64_t index) {
    const Snapshot entry = FetchEntry(*context_->library, needs_, report_.Tags(), context_->state, index, length_);
    const bool isCurrent = current_ && *current_ == index;
    if (report_.json) {
        array_ += (array_.size() > 1 ? ",{" : "{") + JsonMembers(report_.keys, entry) +
                  ",\"current\":" + (isCurrent ? "true}" : "false}");
        return true;
    }
    const std::size_t width = std::to_string(length_).size();
    return context_->out.Line(numbered_ ? NumberedLine(entry, isCurrent, width) : report_.Line(entry));
}

void Listing::End() {
    if (report_.json) context_->out.Utf8Line(array_ + "]");
}

}  // namespace controller
