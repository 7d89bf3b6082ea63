/*
 * Decides from facts gathered by the caller whether a path can reach the player, and words the
 * refusal when it cannot. A path that fits the ANSI record passes at once; one that fits only the
 * wide record depends on the library's twin, then on the player's version. NeedsVersion tells the
 * caller whether to read that version before asking Unreachable. Media files are picked by
 * extension alone.
 */
#include "tools/kelotra-call/paths.h"

#include <algorithm>

#include "tools/kelotra-call/numbers.h"

namespace controller {
namespace {

constexpr char kAddressMarker[] = "://";

// The types of the input plug-ins that come with Winamp 5.9, lower case.
constexpr std::string_view kMediaExtensions[] = {
    "3g2", "3gp", "669", "aac",  "aif", "aifc", "aiff", "amf", "asf", "au",   "avi", "cda", "far",  "flac",
    "flv", "it",  "kar", "m1v",  "m2v", "m4a",  "m4b",  "m4v", "mid", "midi", "mkv", "mod", "mov",  "mp1",
    "mp2", "mp3", "mp4", "mpeg", "mpg", "mtm",  "nsa",  "nsv", "oga", "ogg",  "ogv", "okt", "opus", "ptm",
    "rmi", "s3m", "snd", "stm",  "ult", "voc",  "vlb",  "w64", "wav", "webm", "wma", "wmv", "xm",
};

// ASCII only and free of the locale, which is enough for the extensions listed above.
char Lower(char c) { return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c; }

std::string Quoted(const std::string& path) { return "\"" + path + "\""; }

// A number that is no version, such as -1, is shown as a plain decimal.
std::string VersionName(std::int32_t version) { return VersionText(version).value_or(std::to_string(version)); }

bool FitsWide(const PathFacts& path) { return path.units <= kLongestPath; }
// The byte count holds only for an exact path, so `exact` is tested first.
bool FitsAnsi(const PathFacts& path) { return path.exact && path.ansiBytes <= kLongestPath; }

// Why the ANSI record cannot carry the path: its letters, or its bytes.
std::string WhyNotAnsi(const PathFacts& path) {
    if (!path.exact) return "the path " + Quoted(path.utf8) + " has letters outside the ANSI code page";
    return "the path " + Quoted(path.utf8) + " is " + std::to_string(path.ansiBytes) +
           " bytes in the ANSI code page, more than the " + std::to_string(kLongestPath) + " of the ANSI record";
}

}  // namespace

bool IsAddress(std::string_view path) { return path.find(kAddressMarker) != std::string_view::npos; }

bool NeedsVersion(const PathFacts& path, const Carrier& carrier) {
    return carrier.twin && !carrier.version && FitsWide(path) && !FitsAnsi(path);
}

std::string Unreachable(const PathFacts& path, const Carrier& carrier) {
    // Every route: a code page spends at least one byte on each UTF-16 unit.
    if (!FitsWide(path)) {
        return "the path " + Quoted(path.utf8) + " is longer than " + std::to_string(kLongestPath) +
               " characters (UTF-16 units), more than any route to the player carries";
    }
    // Tested before the twin and the version, because a path in the ANSI record needs neither.
    if (FitsAnsi(path)) return "";
    if (!carrier.twin) {
        return WhyNotAnsi(path) + ", and kelotra.dll here is too old " +
               (path.exact ? "for the wide record" : "to pass them on") + " (it has no SetListAddUtf8)";
    }
    // A version that was not read counts as 0, so the path is refused rather than sent in hope.
    const std::int32_t version = carrier.version.value_or(0);
    if (version >= kelotra::kWideInsertVersion) return "";
    const std::string reason = WhyNotAnsi(path) + ", and the player (version " + VersionName(version) + ") takes ";
    return reason + (path.exact ? "only that record" : "only paths whose every letter the code page has") +
           "; it takes any path of up to " + std::to_string(kLongestPath) + " characters from version " +
           VersionName(kelotra::kWideInsertVersion) + " on";
}

bool IsMediaFileName(std::string_view name) {
    // The last dot decides: "a.mp3.txt" is judged by "txt", and "song." has no extension to judge.
    const std::size_t dot = name.rfind('.');
    if (dot == std::string_view::npos || dot + 1 == name.size()) return false;
    std::string extension(name.substr(dot + 1));
    std::transform(extension.begin(), extension.end(), extension.begin(), Lower);
    return std::find(std::begin(kMediaExtensions), std::end(kMediaExtensions), extension) != std::end(kMediaExtensions);
}

}  // namespace controller
