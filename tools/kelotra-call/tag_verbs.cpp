// The tag verbs: tags (a file's tags that have a value) and rating (the
// entry's rating, shown or set), through the library's tag commands.
#include <string>

#include "tools/kelotra-call/fields.h"
#include "tools/kelotra-call/numbers.h"
#include "tools/kelotra-call/verbs.h"

namespace controller {
namespace {

// The fields the player's own plug-ins answer, in the order people read them.
constexpr const char* kKnownTags[] = {
    "title",
    "artist",
    "album",
    "albumartist",
    "year",
    "genre",
    "track",
    "disc",
    "composer",
    "publisher",
    "comment",
    "rating",
    "bpm",
    "length",
    "bitrate",
    "type",
    "family",
    "lossless",
    "streamtitle",
    "streamname",
    "streamurl",
    "streamgenre",
    "replaygain_track_gain",
    "replaygain_track_peak",
    "replaygain_album_gain",
    "replaygain_album_peak",
};

constexpr char kHighestRating[] = "5";
// Ratings came with Winamp 5 and its media library. An older player answers
// the rating requests as requests it does not know (Winamp 2.x with 1, an
// emulation with 0), which read as ratings: only the version tells.
constexpr std::int32_t kRatingVersion = 0x5000;

// A library older than the tag commands lacks them: exit code 2, as for a
// library without one of the 27.
bool HasTagCommands(const Context& context, ExitCode& refused) {
    for (const Command command : {Command::GetTag, Command::GetRating, Command::SetRating}) {
        if (context.library->Has(command)) continue;
        context.out.Error(std::string(kLibraryName) + " has no command " + CommandName(command));
        refused = ExitCode::kNoLibrary;
        return false;
    }
    return true;
}

// "N" for entry N (checked against the playlist), "" for the current item.
bool EntryArgument(const Context& context, Args args, std::string& entry, ExitCode& refused) {
    if (args.count == 0) return true;
    const std::optional<std::int64_t> number = EntryNumber(context, args[0], refused);
    if (!number) return false;
    const std::int64_t length = ListLength(context);
    if (*number > length) {
        refused = OutOfRange(context, *number, length);
        return false;
    }
    entry = args[0];
    return true;
}

// Exit code 1 for a player older than ratings, before a rating is read or
// sent; 3 when the player went meanwhile.
bool HasRatings(const Context& context, ExitCode& refused) {
    // "0" is the library's answer without a player.
    const std::optional<std::int32_t> version =
        ParseResultNumber(context.library->Call(Command::GetWinampVersion, "dec"));
    if (!version || *version == 0) {
        refused = ReportPlayerMissing(context.out);
        return false;
    }
    if (*version >= kRatingVersion) return true;
    refused = context.Refuse("the player (version " + VersionText(*version).value_or(std::to_string(*version)) +
                             ") keeps no ratings: they came with version " + *VersionText(kRatingVersion));
    return false;
}

}  // namespace

ExitCode RunTags(const Context& context, Args args) {
    ExitCode refused = ExitCode::kUsage;
    std::string entry;
    if (!HasTagCommands(context, refused) || !EntryArgument(context, args, entry, refused)) return refused;
    for (const char* name : kKnownTags) {
        const std::string value = FetchTag(*context.library, name, entry);
        if (!value.empty() && !context.out.Line(std::string(name) + ": " + value)) break;
    }
    return ExitCode::kDone;
}

ExitCode RunRating(const Context& context, Args args) {
    ExitCode refused = ExitCode::kUsage;
    if (!HasTagCommands(context, refused)) return refused;
    const std::string rating = args.count == 0 ? "" : args[0];
    // One digit: the library would read "3.5" or "+3" as 3.
    if (args.count != 0 && (rating.size() != 1 || rating < "0" || rating > kHighestRating)) {
        return context.Refuse("\"" + rating + "\" is not a rating (0 to 5, 0 for none)");
    }
    if (!HasRatings(context, refused)) return refused;
    if (args.count == 0) {
        context.out.Line(context.library->Call(Command::GetRating));
        return ExitCode::kDone;
    }
    context.library->Call(Command::SetRating, rating);
    return ExitCode::kDone;
}

}  // namespace controller
