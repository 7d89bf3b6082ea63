// The raw mode: the library's commands by their export names, each result
// byte for byte.
#pragma once

#include <string>

namespace controller {

int RunRaw(int argc, char** argv);

// The raw mode's part of `--help`, the commands listed one a line.
std::string RawUsage();

}  // namespace controller
