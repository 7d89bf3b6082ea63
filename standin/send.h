// player-standin.exe --send [--pid ID | --class NAME] COMMAND [FIELD]...:
// hands one control command to the stand-in that runs on this desktop (or
// to the one of that process, or whose main window has that class), for
// scripts in a shell.
#pragma once

#include <string>
#include <vector>

namespace standin {

inline constexpr char kSendOption[] = "--send";

// Prints the reply to standard output (the reason for a refusal to standard
// error) and answers the exit status: 0 done, 1 refused, 2 when no command
// is given, not exactly one stand-in is meant, or it gave no answer in time.
int SendToRunning(std::vector<std::string> fields);

// Writes `text` to the standard stream, with a newline at its end.
void Print(unsigned long stream, std::string text);

}  // namespace standin
