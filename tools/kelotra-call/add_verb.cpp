// add: each path as typed, by the route that carries it whole. The UTF-8
// twin takes any path to a player of 5.3 or later; an older player, or an
// older library without the twin, takes only what the ANSI code page holds
// exactly. A path that no route carries is refused before anything is
// added, never sent with "?" in place of a letter.
#include <windows.h>

#include <cstring>
#include <optional>
#include <string>
#include <vector>

#include "player/messages.h"
#include "tools/kelotra-call/fields.h"
#include "tools/kelotra-call/numbers.h"
#include "tools/kelotra-call/unicode.h"
#include "tools/kelotra-call/verbs.h"

namespace controller {
namespace {

// The player's insert record holds a path of at most this many characters
// (UTF-16 units in the wide record).
constexpr std::size_t kLongestPath = 259;
constexpr char kStreamMarker[] = "://";

struct PlayerPath {
    std::string utf8;
    std::string ansi;  // when `exact`
    bool exact = false;
};

// A file as the player must name it, whatever folder it runs in: the full
// path, in UTF-16. Stream addresses stay as they are.
std::wstring FullPath(const char* path) {
    std::wstring typed = WideFromUtf8(path);
    if (std::strstr(path, kStreamMarker) != nullptr) return typed;
    wchar_t full[MAX_PATH];
    const DWORD length = GetFullPathNameW(typed.c_str(), MAX_PATH, full, nullptr);
    if (length == 0 || length >= MAX_PATH) return typed;
    return std::wstring(full, length);
}

std::string Quote(const std::string& path) { return "\"" + path + "\""; }

// Why no route carries `path`, when none does; empty when one does.
std::string Unreachable(const Context& context, const PlayerPath& path, std::optional<std::int32_t>& version) {
    if (path.exact) return "";
    const std::string outside = "the path " + Quote(path.utf8) + " has letters outside the ANSI code page";
    if (!context.library->Has(Command::SetListAddUtf8)) {
        return outside + ", and " + kLibraryName + " here is too old to pass them on (it has no SetListAddUtf8)";
    }
    // Read once, for the first path that needs it; the library decides the
    // same way from the same reply.
    if (!version) {
        version = static_cast<std::int32_t>(
            NumberResult(context.library->Call(Command::GetWinampVersion, "dec")).value_or(0));
    }
    if (*version >= kelotra::kWideInsertVersion) return "";
    return outside + ", and the player (version " + VersionText(*version).value_or(std::to_string(*version)) +
           ") takes only such paths; it takes any path from version " +
           VersionText(kelotra::kWideInsertVersion).value_or("") + " on";
}

ExitCode Send(const Context& context, const PlayerPath& path) {
    const bool twin = context.library->Has(Command::SetListAddUtf8);
    const std::string reply = twin ? context.library->Call(Command::SetListAddUtf8, path.utf8)
                                   : context.library->Call(Command::SetListAdd, path.ansi);
    if (reply == kFailureNineHundred) return ReportEditorMissing(context);
    // The wide insert refused, and the ANSI one cannot carry the path.
    if (reply == kFailureZero && !path.exact) {
        return context.Refuse("the player did not take the path " + Quote(path.utf8) +
                              " (it answered 0 to the wide insert, and the ANSI code page cannot hold the path)");
    }
    return ExitCode::kDone;
}

}  // namespace

ExitCode RunAdd(const Context& context, Args args) {
    // Every path is checked before the first is added, so that a bad one
    // leaves the playlist as it was.
    std::vector<PlayerPath> paths;
    std::optional<std::int32_t> version;
    for (int i = 0; i < args.count; ++i) {
        if (args[i][0] == '\0') return context.Refuse("an empty path");
        const std::wstring full = FullPath(args[i]);
        PlayerPath path;
        path.utf8 = Utf8FromWide(full);
        if (full.size() > kLongestPath) {
            return context.Refuse("the path " + Quote(path.utf8) + " is longer than " + std::to_string(kLongestPath) +
                                  " characters");
        }
        path.exact = ExactAnsiFromUtf8(path.utf8, path.ansi);
        const std::string why = Unreachable(context, path, version);
        if (!why.empty()) return context.Refuse(why);
        paths.push_back(path);
    }
    for (const PlayerPath& path : paths) {
        const ExitCode code = Send(context, path);
        if (code != ExitCode::kDone) return code;
    }
    return ExitCode::kDone;
}

}  // namespace controller
