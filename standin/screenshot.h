// A picture of the stand-in's shown windows, each at its place on the screen
// with its frame, drawn by the windows themselves (WM_PRINTCLIENT) into a
// bitmap and saved as a PNG: only what Windows provides, no screen grab.
#pragma once

#include <string>

namespace standin {

// False, with the reason in `reply`, when no window is shown or the file
// cannot be written; a file that could not be written whole is removed.
bool SaveScreenshot(const std::string& path, std::string* reply);

}  // namespace standin
