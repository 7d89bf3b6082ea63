// list: the playlist, one line per entry, as numbered lines, a template's
// lines or one JSON array.
#include "tools/kelotra-call/listing.h"

namespace controller {

ExitCode RunList(const Context& context, Args args) {
    ListingWords words;
    for (int i = 0; i < args.count; ++i) {
        const WordRead read = ReadListingWord(args.items, args.count, i, words);
        if (read == WordRead::kNoValue) return context.Refuse(std::string(args[i]) + " needs a value");
        if (read == WordRead::kOther) return context.Refuse(std::string("unknown option \"") + args[i] + "\"");
    }
    Listing listing;
    if (!listing.Make(context, words)) return ExitCode::kUsage;
    listing.Begin();
    for (std::int64_t i = 1; i <= listing.length(); ++i) {
        if (!listing.Print(i)) break;  // a reader that has gone wants no more lines
    }
    listing.End();
    return ExitCode::kDone;
}

}  // namespace controller
