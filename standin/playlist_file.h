// Playlists from outside: .m3u files, folders and bare file names.
#pragma once

#include <string>
#include <vector>

#include "standin/model.h"

namespace standin {

// A file added without further facts: its title is its name without folder
// and extension, an address whole, "_" and "%20" read as spaces in both; its
// length is unread, 240 s once read (a stream's is -1).
Entry EntryFor(const std::wstring& file);

// What inserting `path` adds, as the player's editor expands it, a shortcut
// (.lnk) taken for its target (a broken one adds nothing): the entries of a
// playlist file (nothing when it cannot be read), the playable files of a
// folder in directory order (a subfolder's where it is met), or the one
// file. An empty path adds nothing.
std::vector<Entry> Expand(const std::wstring& path);

// The entries of an .m3u or .m3u8 file ("#EXTINF:length,title" before a
// file line gives both, as read); relative lines are taken from the
// playlist's folder. False when the file cannot be read.
bool ReadPlaylist(const std::wstring& path, std::vector<Entry>* entries);
bool IsPlaylistFile(const std::wstring& path);

// The bytes of a file; false when it cannot be read.
bool ReadAll(const std::wstring& path, std::string* contents);

}  // namespace standin
