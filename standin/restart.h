// Restart, as the player does it: the old process ends, a new one starts
// with the playlist and settings the old one had.
#pragma once

#include <string>

namespace standin {

// The command line (after the program) that brings the new stand-in up as
// this one stands: the main window's class, profile, skin, numbering, version, name, volume,
// switches, the entries (read ones with title and length) and the list
// position; stopped, with the start-up caption.
std::wstring SuccessorArguments();

// Starts it; false when it could not be started.
bool StartSuccessor();

}  // namespace standin
