// Playlists from outside: .m3u files and bare file names.
#pragma once

#include <string>

#include "standin/model.h"

namespace standin {

// A file added without further facts: its title is its name without folder
// and extension, its length unknown (0), or -1 for a stream address.
void AddFile(Model& model, std::int32_t position, const std::string& file);

// Appends the entries of an .m3u file ("#EXTINF:length,title" before each
// file line). False when the file cannot be read.
bool LoadPlaylist(Model& model, const std::string& path);

}  // namespace standin
