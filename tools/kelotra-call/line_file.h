// `now --follow --output FILE`: the file holds the current line, for the
// overlays and status bars that read a text file. Each line is written
// beside it and then put in its place, so that a reader never sees half of
// one.
#pragma once

#include <windows.h>

#include <string>

namespace controller {

// FILE (UTF-8) holding exactly `bytes`, no line end: 0 when done, else the
// system's error. A reader that holds the file open for a moment is waited
// for a little.
DWORD ReplaceFileText(const std::string& path, const std::string& bytes);

}  // namespace controller
