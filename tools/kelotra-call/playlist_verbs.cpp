// The playlist verbs: jump, remove and clear (list and add have rooms of their own).
#include <windows.h>

#include <algorithm>
#include <cstdint>
#include <cstring>
#include <string>
#include <vector>

#include "tools/kelotra-call/fields.h"
#include "tools/kelotra-call/numbers.h"
#include "tools/kelotra-call/unicode.h"
#include "tools/kelotra-call/verbs.h"

namespace controller {

std::optional<std::int64_t> EntryNumber(const Context& context, const char* text, ExitCode& refused) {
    const std::optional<std::int64_t> number = ParseEntryNumber(text);
    if (!number) {
        refused = context.Refuse(std::string("\"") + text + "\" is not an entry number (1 is the first)");
    }
    return number;
}

ExitCode OutOfRange(const Context& context, std::int64_t number, std::int64_t length) {
    return context.Refuse("there is no entry " + std::to_string(number) + ": the playlist has " +
                          std::to_string(length) + (length == 1 ? " entry" : " entries"));
}

ExitCode ReportEditorMissing(const Context& context) {
    context.out.Error(std::string(context.verb) + ": the player's playlist editor window is not open");
    return ExitCode::kPlayerMissing;
}

ExitCode PlayEntry(const Context& context, std::int64_t number) {
    if (context.library->Call(Command::SetListPosition, std::to_string(number)) == kFailureZero) {
        return OutOfRange(context, number, ListLength(context));  // shortened meanwhile
    }
    // Play resumes a paused song, whatever is selected: stopped first, it
    // starts the selected entry. A state the player does not name is
    // treated alike, as play may resume there too.
    const bool resumes = context.state != PlayState::kPlaying && context.state != PlayState::kStopped;
    if (resumes && Press(context, "stop") != ExitCode::kDone) return ExitCode::kPlayerMissing;
    return Press(context, "play");
}

ExitCode RunJump(const Context& context, Args args) {
    ExitCode refused = ExitCode::kUsage;
    const std::optional<std::int64_t> number = EntryNumber(context, args[0], refused);
    if (!number) return refused;
    const std::int64_t length = ListLength(context);
    if (length == 0) return RefuseEmptyPlaylist(context);
    // Beyond the end, also beyond 32 bits (it would reach the player as
    // another number): refused before anything is sent.
    if (*number > length) return OutOfRange(context, *number, length);
    return PlayEntry(context, *number);
}

ExitCode RunRemove(const Context& context, Args args) {
    ExitCode refused = ExitCode::kUsage;
    const std::optional<std::int64_t> number = EntryNumber(context, args[0], refused);
    if (!number) return refused;
    if (*number > INT32_MAX) return OutOfRange(context, *number, ListLength(context));
    if (context.library->Call(Command::SetListRemove, args[0]) != kFailureZero) return ExitCode::kDone;
    // "0" is the answer both for a number out of range and for a player
    // without its playlist editor: the length tells which.
    const std::int64_t length = ListLength(context);
    return *number > length ? OutOfRange(context, *number, length) : ReportEditorMissing(context);
}

ExitCode RunClear(const Context& context, Args) {
    return context.library->Call(Command::SetListClear) == kFailureNineHundred ? ReportPlayerMissing(context.out)
                                                                               : ExitCode::kDone;
}

}  // namespace controller
