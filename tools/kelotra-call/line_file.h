// `now --follow --output FILE`: the file holds the current line, for the
// overlays and status bars that read a text file. Each line is written to a
// scratch file beside it and then put in its place, so that a reader never
// sees half of one and a failure leaves the last line there.
#pragma once

#include <windows.h>

#include <string>

namespace controller {

// The full path of FILE (UTF-8) as the system takes it from the current
// folder; FILE itself when the system cannot say.
std::string FullPath(const std::string& path);

// FILE (UTF-8) holding exactly `bytes`, no line end: 0 when done, else the
// system's error, FILE then as it was. The scratch file is made beside it
// under a name that no file has (FILE.<process id>.tmp, a number added
// while one exists) and is gone when this returns. A reader that holds the
// file open for a moment is waited for a little; one that shares its
// deletion is replaced under.
DWORD ReplaceFileText(const std::string& path, const std::string& bytes);

}  // namespace controller
