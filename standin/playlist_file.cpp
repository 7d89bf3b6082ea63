/*
 * Turns a path into the playlist entries it stands for. Expand() first follows a shortcut, then
 * takes the result as a playlist, a folder or a single item, and ReadPlaylist() and AddFolder()
 * append to the list they are given. Single files, folder contents and playlist lines alike get
 * their title and length from EntryFor(). No media file is opened here: titles come from the name
 * or from a playlist's #EXTINF line, and only the latter marks an entry as read.
 */
#include "standin/playlist_file.h"

#include <windows.h>

#include <shlobj.h>

#include <algorithm>
#include <cstdlib>
#include <sstream>

#include "standin/text.h"

namespace standin {
namespace {

constexpr char kExtInf[] = "#EXTINF:";
// Both prefixes are arrays, so sizeof counts the closing NUL: their length in a line is sizeof -
// 1.
constexpr char kUtf8Mark[] = "\xEF\xBB\xBF";
// STGM_READ, spelt out: the header's spelling carries a suffix the lint refuses.
constexpr DWORD kReadOnly = 0;
// What a file is found to be long once read: no tags are read, so all alike.
constexpr std::int32_t kReadLengthSeconds = 240;

bool IsStream(const std::wstring& file) { return file.find(L"://") != std::wstring::npos; }

// Folds ASCII letters only, whatever the locale; that is enough for the extensions compared here.
std::wstring Lower(std::wstring text) {
    for (wchar_t& c : text) c = c >= L'A' && c <= L'Z' ? static_cast<wchar_t>(c + 32) : c;
    return text;
}

// Only `text` is folded, so `end` must be given in lower case.
bool EndsWith(const std::wstring& text, const std::wstring& end) {
    return text.size() >= end.size() && Lower(text.substr(text.size() - end.size())) == end;
}

std::wstring Spaced(std::wstring name) {
    // Each pass shortens the name, so the search ends: "My%20Song_1" becomes "My Song 1". Other
    // escapes stay as they are.
    for (std::size_t at; (at = name.find(L"%20")) != std::wstring::npos;) name.replace(at, 3, L" ");
    std::replace(name.begin(), name.end(), L'_', L' ');
    return name;
}

// An address is its own title, spaced as a file name is.
std::wstring TitleOf(const std::wstring& file) {
    if (IsStream(file)) return Spaced(file);
    const std::size_t slash = file.find_last_of(L"\\/");
    std::wstring name = slash == std::wstring::npos ? file : file.substr(slash + 1);
    const std::size_t dot = name.rfind(L'.');
    // Only the last extension goes ("a.b.mp3" gives "a.b"); a name whose only dot comes first is
    // kept whole, or ".mp3" would have an empty title.
    if (dot != std::wstring::npos && dot != 0) name.resize(dot);
    return Spaced(name);
}

// The file a shortcut (.lnk) names, when it is there: a broken shortcut, or
// one that cannot be read, names nothing.
bool ResolveShortcut(const std::wstring& shortcut, std::wstring* target) {
    const HRESULT initialized = CoInitializeEx(nullptr, COINIT_APARTMENTTHREADED);
    IShellLinkW* link = nullptr;
    IPersistFile* file = nullptr;
    wchar_t named[MAX_PATH] = {};
    // The chain stops at the first failure, leaving later pointers null for the releases below.
    // GetPath is compared with S_OK because it answers S_FALSE, also a success code, when the
    // shortcut holds no path.
    const bool read = SUCCEEDED(CoCreateInstance(CLSID_ShellLink, nullptr, CLSCTX_INPROC_SERVER, IID_IShellLinkW,
                                                 reinterpret_cast<void**>(&link))) &&
                      SUCCEEDED(link->QueryInterface(IID_IPersistFile, reinterpret_cast<void**>(&file))) &&
                      SUCCEEDED(file->Load(shortcut.c_str(), kReadOnly)) &&
                      link->GetPath(named, MAX_PATH, nullptr, 0) == S_OK;
    // Both interfaces must go before CoUninitialize, which is owed only for a successful
    // CoInitializeEx; S_FALSE, for a thread already initialized, counts as one.
    if (file != nullptr) file->Release();
    if (link != nullptr) link->Release();
    if (SUCCEEDED(initialized)) CoUninitialize();
    if (!read || GetFileAttributesW(named) == INVALID_FILE_ATTRIBUTES) return false;
    *target = named;
    return true;
}

bool IsFolder(const std::wstring& path) {
    const DWORD attributes = GetFileAttributesW(path.c_str());
    // INVALID_FILE_ATTRIBUTES has every bit set, so without the first test a missing path would
    // pass for a folder.
    return attributes != INVALID_FILE_ATTRIBUTES && (attributes & FILE_ATTRIBUTE_DIRECTORY) != 0;
}

bool IsAbsolute(const std::wstring& path) {
    return IsStream(path) || (path.size() >= 2 && path[1] == L':') ||
           (!path.empty() && (path[0] == L'\\' || path[0] == L'/'));
}

// The extensions the player's bundled input plug-ins play.
constexpr const wchar_t* kPlayable[] = {
    L"mp3", L"mp2",  L"mp1", L"aac", L"m4a", L"m4b", L"mp4", L"m4v", L"ogg", L"oga",  L"opus", L"flac", L"wav",
    L"aif", L"aiff", L"au",  L"snd", L"voc", L"wma", L"wmv", L"asf", L"mid", L"midi", L"rmi",  L"kar",  L"mod",
    L"s3m", L"xm",   L"it",  L"mtm", L"cda", L"nsv", L"nsa", L"avi", L"mpg", L"mpeg", L"mkv",  L"flv",  L"webm",
};

bool IsPlayable(const std::wstring& name) {
    const std::size_t dot = name.rfind(L'.');
    if (dot == std::wstring::npos) return false;
    const std::wstring extension = Lower(name.substr(dot + 1));
    return std::any_of(std::begin(kPlayable), std::end(kPlayable),
                       [&](const wchar_t* playable) { return extension == playable; });
}

// In the order the directory lists them, a subfolder's files where it is
// met; what no input plug-in plays (playlists among it) is left out.
void AddFolder(const std::wstring& folder, std::vector<Entry>* entries) {
    WIN32_FIND_DATAW found;
    HANDLE search = FindFirstFileW((folder + L"\\*").c_str(), &found);
    if (search == INVALID_HANDLE_VALUE) return;
    do {
        const std::wstring name = found.cFileName;
        // Following these two would recurse into the same folder or its parent without end.
        if (name == L"." || name == L"..") continue;
        if ((found.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY) != 0)
            AddFolder(folder + L"\\" + name, entries);
        else if (IsPlayable(name))
            entries->push_back(EntryFor(folder + L"\\" + name));
    } while (FindNextFileW(search, &found));
    FindClose(search);
}

}  // namespace

// Appends to `contents`; false, with nothing added, when the file cannot be opened.
bool ReadAll(const std::wstring& path, std::string* contents) {
    HANDLE file = CreateFileW(path.c_str(), GENERIC_READ, FILE_SHARE_READ, nullptr, OPEN_EXISTING, 0, nullptr);
    if (file == INVALID_HANDLE_VALUE) return false;
    char chunk[4096];
    DWORD read = 0;
    while (ReadFile(file, chunk, sizeof chunk, &read, nullptr) && read > 0) contents->append(chunk, read);
    CloseHandle(file);
    return true;
}

// `read` stays false: the length is what a later reading will find, not yet known to the player.
Entry EntryFor(const std::wstring& file) {
    Entry entry;
    entry.file = file;
    entry.title = TitleOf(file);
    entry.lengthSeconds = IsStream(file) ? -1 : kReadLengthSeconds;
    return entry;
}

bool IsPlaylistFile(const std::wstring& path) { return EndsWith(path, L".m3u") || EndsWith(path, L".m3u8"); }

std::vector<Entry> Expand(const std::wstring& path) {
    std::vector<Entry> entries;
    if (path.empty()) return entries;
    std::wstring file = path;
    if (!IsStream(path) && EndsWith(path, L".lnk") && !ResolveShortcut(path, &file)) return entries;
    // The stream test comes first, so an address ending in .m3u stays one entry. A shortcut's
    // target passes through the same tests and may itself be a playlist or folder. A path that
    // does not exist still becomes an entry.
    if (!IsStream(file) && IsPlaylistFile(file))
        ReadPlaylist(file, &entries);
    else if (!IsStream(file) && IsFolder(file))
        AddFolder(file, &entries);
    else
        entries.push_back(EntryFor(file));
    return entries;
}

bool ReadPlaylist(const std::wstring& path, std::vector<Entry>* entries) {
    std::string contents;
    if (!ReadAll(path, &contents)) return false;
    std::istringstream in(contents);
    const std::size_t slash = path.find_last_of(L"\\/");
    // Keeps the trailing slash, so a relative line can simply be added to it.
    const std::wstring folder = slash == std::wstring::npos ? std::wstring() : path.substr(0, slash + 1);
    bool utf8 = EndsWith(path, L".m3u8");
    std::string line;
    bool described = false;
    Entry told;
    for (bool first = true; std::getline(in, line); first = false) {
        // Must go before the #EXTINF test, which looks at the line's first bytes. The mark also
        // makes a plain .m3u count as UTF-8.
        if (first && line.rfind(kUtf8Mark, 0) == 0) {
            line.erase(0, sizeof kUtf8Mark - 1);
            utf8 = true;
        }
        // getline cuts at the line feed only; a carriage return left from a Windows line end would
        // become part of the path.
        if (!line.empty() && line.back() == '\r') line.pop_back();
        std::wstring text;
        // Decided line by line: one that FromUtf8 refuses is taken as ANSI without changing how
        // the next is read.
        if (!utf8 || !FromUtf8(line, &text)) text = FromAnsi(line);
        if (line.rfind(kExtInf, 0) == 0) {
            const std::size_t comma = text.find(L',');
            // strtol stops at the comma: "#EXTINF:215,Artist - Song" gives 215 and the title
            // "Artist - Song". Only the first comma divides, so a title may hold more.
            told.lengthSeconds = static_cast<std::int32_t>(std::strtol(line.c_str() + sizeof kExtInf - 1, nullptr, 10));
            told.title = comma == std::wstring::npos ? std::wstring() : text.substr(comma + 1);
            // Holds until the next file line uses it up; blank lines and other # lines in between
            // leave it standing, and a second #EXTINF replaces the first.
            described = true;
        } else if (!text.empty() && text[0] != L'#') {
            const std::wstring file = IsAbsolute(text) ? text : folder + text;
            Entry entry = EntryFor(file);
            if (described) {
                entry.title = told.title;
                entry.lengthSeconds = told.lengthSeconds;
                // The length is known from the playlist, so Model::ReadUnread() passes over this
                // entry.
                entry.read = true;
            }
            entries->push_back(entry);
            described = false;
        }
    }
    return true;
}

}  // namespace standin
