// find and findplay: the entries whose title holds every word of a text,
// found by the library's search (FindListEntryUtf8), printed as list prints
// them or the first one played.
#include <algorithm>
#include <string>
#include <vector>

#include "frame/text.h"
#include "tools/kelotra-call/fields.h"
#include "tools/kelotra-call/listing.h"

namespace controller {
namespace {

constexpr char kEndOfOptions[] = "--";

// The words joined by blanks, as the library splits them again.
std::string Joined(const std::vector<const char*>& words) {
    std::string text;
    for (const char* word : words) text.append(text.empty() ? "" : " ").append(word);
    return text;
}

// A library older than the search lacks it: exit code 2, as for a library
// without one of the 27.
bool HasSearch(const Context& context, ExitCode& refused) {
    if (context.library->Has(Command::FindListEntryUtf8)) return true;
    context.out.Error(std::string(kLibraryName) + " has no command " + CommandName(Command::FindListEntryUtf8));
    refused = ExitCode::kNoLibrary;
    return false;
}

// "N TEXT" with the longest entry number and its blank, within the
// library's buffer: a longer text would be cut into another search.
constexpr std::size_t kTextRoom = kExchangeBufferSize - 1 - sizeof "2147483647";

// The text is refused when it has no word (the library would find nothing
// and say no more) or no room; before anything is asked.
bool CheckText(const Context& context, const std::string& text, ExitCode& refused) {
    refused = ExitCode::kUsage;
    // The library's blanks, so that both see the same words.
    if (std::all_of(text.begin(), text.end(), [](char c) { return kelotra::IsWhiteSpace(c); })) {
        context.Refuse("the search text has no word");
        return false;
    }
    if (text.size() <= kTextRoom) return true;
    context.Refuse("the search text is " + std::to_string(text.size()) + " bytes in UTF-8, more than the " +
                   std::to_string(kTextRoom) + " a search takes");
    return false;
}

// The first entry at or after `from` whose title holds every word; absent
// for none. A number the search cannot have given (before `from`, beyond
// the end) ends the search too, so it always ends.
std::optional<std::int64_t> Search(const Context& context, std::int64_t from, const std::string& text,
                                   std::int64_t length) {
    const std::optional<std::int64_t> found =
        NumberResult(context.library->Call(Command::FindListEntryUtf8, std::to_string(from) + " " + text));
    if (!found || *found < from || *found > length) return std::nullopt;
    return found;
}

// find's options and its words: every word after "--", and before it each
// one that is no option. False after the usage error was said.
bool ReadFindWords(const Context& context, Args args, ListingWords& words, std::vector<const char*>& text) {
    for (int i = 0; i < args.count; ++i) {
        if (IsWord(args[i], kEndOfOptions)) {
            text.insert(text.end(), args.items + i + 1, args.items + args.count);
            return true;
        }
        const WordRead read = ReadListingWord(args.items, args.count, i, words);
        if (read == WordRead::kNoValue) {
            context.Refuse(std::string(args[i]) + " needs a value");
            return false;
        }
        if (read == WordRead::kTaken) continue;
        if (args[i][0] == '-' && args[i][1] == '-') {
            context.Refuse(std::string("unknown option \"") + args[i] + "\" (a text that starts so goes after --)");
            return false;
        }
        text.push_back(args[i]);
    }
    return true;
}

}  // namespace

ExitCode RunFind(const Context& context, Args args) {
    ListingWords words;
    std::vector<const char*> text;
    if (!ReadFindWords(context, args, words, text)) return ExitCode::kUsage;
    const std::string joined = Joined(text);
    ExitCode refused = ExitCode::kUsage;
    Listing listing;
    if (!HasSearch(context, refused) || !CheckText(context, joined, refused)) return refused;
    if (!listing.Make(context, words)) return ExitCode::kUsage;
    listing.Begin();
    bool found = false;
    for (std::int64_t from = 1; from <= listing.length();) {
        const std::optional<std::int64_t> entry = Search(context, from, joined, listing.length());
        if (!entry) break;
        found = true;
        if (!listing.Print(*entry)) break;  // a reader that has gone wants no more lines
        from = *entry + 1;
    }
    listing.End();
    // As grep: 1 when nothing matched.
    return found ? ExitCode::kDone : ExitCode::kUsage;
}

ExitCode RunFindPlay(const Context& context, Args args) {
    const std::string text = Joined(std::vector<const char*>(args.items, args.items + args.count));
    ExitCode refused = ExitCode::kUsage;
    if (!HasSearch(context, refused) || !CheckText(context, text, refused)) return refused;
    const std::optional<std::int64_t> entry = Search(context, 1, text, INT32_MAX);
    if (!entry) return context.Refuse("no entry's title holds every word of \"" + text + "\"");
    return PlayEntry(context, *entry);
}

}  // namespace controller
