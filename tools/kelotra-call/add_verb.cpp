// add: each path as typed, by the route that carries it whole (paths.h). A
// folder is added as the player adds one, as its media files. Every path is
// checked before the first is added, so that a bad one leaves the playlist
// as it was; no path is ever sent with "?" in place of a letter.
#include <windows.h>

#include <algorithm>
#include <optional>
#include <string>
#include <vector>

#include "tools/kelotra-call/fields.h"
#include "tools/kelotra-call/numbers.h"
#include "tools/kelotra-call/paths.h"
#include "tools/kelotra-call/unicode.h"
#include "tools/kelotra-call/verbs.h"

namespace controller {
namespace {

struct PlayerPath {
    PathFacts facts;
    std::string ansi;  // when exact
};

std::string Quote(const std::string& path) { return "\"" + path + "\""; }

// A file as the player must name it, whatever folder it runs in: the full
// path, in UTF-16. Stream addresses stay as they are.
std::wstring FullPath(const std::string& path) {
    std::wstring typed = WideFromUtf8(path);
    if (IsAddress(path)) return typed;
    const DWORD size = GetFullPathNameW(typed.c_str(), 0, nullptr, nullptr);
    if (size == 0) return typed;
    std::wstring full(size, L'\0');
    const DWORD length = GetFullPathNameW(typed.c_str(), size, full.data(), nullptr);
    if (length == 0 || length >= size) return typed;
    full.resize(length);
    return full;
}

PlayerPath Facts(const std::wstring& full) {
    PlayerPath path;
    path.facts.utf8 = Utf8FromWide(full);
    path.facts.units = full.size();
    path.facts.exact = ExactAnsiFromUtf8(path.facts.utf8, path.ansi);
    path.facts.ansiBytes = path.ansi.size();
    return path;
}

enum class Found { kFile, kFolder, kNothing };

// What the system finds at a local path. Only its plain "not there" counts
// as nothing: a file we may not read may still be the player's to play.
Found Look(const std::wstring& full) {
    const DWORD attributes = GetFileAttributesW(full.c_str());
    if (attributes != INVALID_FILE_ATTRIBUTES) {
        return (attributes & FILE_ATTRIBUTE_DIRECTORY) != 0 ? Found::kFolder : Found::kFile;
    }
    switch (GetLastError()) {
        case ERROR_FILE_NOT_FOUND:
        case ERROR_PATH_NOT_FOUND:
        case ERROR_INVALID_NAME:
        case ERROR_BAD_NETPATH:
        case ERROR_BAD_NET_NAME: return Found::kNothing;
        default: return Found::kFile;
    }
}

struct FolderItem {
    std::wstring name;
    bool folder;
};

bool ByName(const FolderItem& a, const FolderItem& b) {
    return CompareStringOrdinal(a.name.c_str(), -1, b.name.c_str(), -1, TRUE) == CSTR_LESS_THAN;
}

// The media files of `folder` in name order (the order in which the player
// meets them on NTFS), a subfolder's files where its name comes. Linked
// folders are passed over: one that links back would never end.
void MediaFiles(const std::wstring& folder, std::vector<std::wstring>& files) {
    const std::wstring prefix = folder.back() == L'\\' ? folder : folder + L"\\";
    std::vector<FolderItem> items;
    WIN32_FIND_DATAW found;
    const HANDLE search = FindFirstFileW((prefix + L"*").c_str(), &found);
    if (search == INVALID_HANDLE_VALUE) return;
    do {
        const std::wstring name = found.cFileName;
        const bool isFolder = (found.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY) != 0;
        if (name == L"." || name == L"..") continue;
        if (isFolder && (found.dwFileAttributes & FILE_ATTRIBUTE_REPARSE_POINT) != 0) continue;
        if (isFolder || IsMediaFileName(Utf8FromWide(name))) items.push_back({name, isFolder});
    } while (FindNextFileW(search, &found));
    FindClose(search);
    std::sort(items.begin(), items.end(), ByName);
    for (const FolderItem& item : items) {
        if (item.folder) {
            MediaFiles(prefix + item.name, files);
        } else {
            files.push_back(prefix + item.name);
        }
    }
}

// What one argument adds, in order: an address or a file as it stands, a
// folder's media files; empty after the refusal was said.
std::optional<std::vector<std::wstring>> Expand(const Context& context, const char* typed, ExitCode& refused) {
    const std::wstring full = FullPath(typed);
    if (IsAddress(typed)) return std::vector<std::wstring>{full};
    // Too long for any record; a folder that long holds only longer paths.
    if (full.size() > kLongestPath) return std::vector<std::wstring>{full};
    const Found found = Look(full);
    if (found == Found::kNothing) {
        refused = context.Refuse("there is no file or folder " + Quote(Utf8FromWide(full)));
        return std::nullopt;
    }
    if (found == Found::kFile) return std::vector<std::wstring>{full};
    std::vector<std::wstring> files;
    MediaFiles(full, files);
    if (files.empty()) {
        refused = context.Refuse("the folder " + Quote(Utf8FromWide(full)) + " holds no media files");
        return std::nullopt;
    }
    return files;
}

ExitCode Send(const Context& context, const PlayerPath& path) {
    const bool twin = context.library->Has(Command::SetListAddUtf8);
    const std::string reply = twin ? context.library->Call(Command::SetListAddUtf8, path.facts.utf8)
                                   : context.library->Call(Command::SetListAdd, path.ansi);
    if (reply == kFailureNineHundred) return ReportEditorMissing(context);
    if (reply != kFailureZero) return ExitCode::kDone;
    // The twin tried the ANSI record too, where it could carry the path.
    return context.Refuse("the player did not take the path " + Quote(path.facts.utf8) +
                          (path.facts.exact ? " (it answered 0)"
                                            : " (it answered 0 to the wide insert, and the ANSI code page cannot "
                                              "hold the path)"));
}

}  // namespace

ExitCode RunAdd(const Context& context, Args args) {
    std::vector<PlayerPath> paths;
    Carrier carrier{context.library->Has(Command::SetListAddUtf8), std::nullopt};
    for (int i = 0; i < args.count; ++i) {
        if (args[i][0] == '\0') return context.Refuse("an empty path");
        ExitCode refused = ExitCode::kUsage;
        const std::optional<std::vector<std::wstring>> files = Expand(context, args[i], refused);
        if (!files) return refused;
        for (const std::wstring& file : *files) {
            PlayerPath path = Facts(file);
            // Read once, for the first path that needs it; the library
            // decides the same way from the same reply.
            if (NeedsVersion(path.facts, carrier)) {
                carrier.version = static_cast<std::int32_t>(
                    NumberResult(context.library->Call(Command::GetWinampVersion, "dec")).value_or(0));
            }
            const std::string why = Unreachable(path.facts, carrier);
            if (!why.empty()) return context.Refuse(why);
            paths.push_back(std::move(path));
        }
    }
    for (const PlayerPath& path : paths) {
        const ExitCode code = Send(context, path);
        if (code != ExitCode::kDone) return code;
    }
    return ExitCode::kDone;
}

}  // namespace controller
