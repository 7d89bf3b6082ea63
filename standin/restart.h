// Restart, as the player does it: the old process ends, a new one starts
// with the playlist and settings the old one had.
#pragma once

#include <string>
#include <vector>

namespace standin {

inline constexpr char kRestoreOption[] = "--restore";

// The arguments that bring the new stand-in up as this one stands: the main
// window's class, profile, skin, numbering, version, name, volume,
// switches, the entries (read ones with title and length), the list
// position and the tags; stopped, with the start-up caption.
std::vector<std::wstring> SuccessorArguments();

// Starts it with `--new --restore FILE`, FILE holding those arguments: a
// command line could not hold a long list. False when it could not be
// started (FILE is then gone again).
bool StartSuccessor();

// The arguments a restart left in `file` (UTF-8, each ended by a NUL),
// which is deleted once read; false when it cannot be read.
bool TakeRestoredArguments(const std::wstring& file, std::vector<std::string>* arguments);

}  // namespace standin
