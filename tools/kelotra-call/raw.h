// The raw mode: the library's commands by their export names, each result
// byte for byte.
#pragma once

#include <string>

namespace controller {

// Runs the raw mode on this program's command line (or standard input).
int RunRaw();

// The raw mode's part of `--help`, the commands listed one a line.
std::string RawUsage();

}  // namespace controller
