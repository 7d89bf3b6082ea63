// kelotra-call.exe started from the bench's own folder, for the benches that
// time it against the stand-in.
#pragma once

#include <windows.h>

#include <string>

namespace bench {

// kelotra-call.exe with these arguments, its output and errors to `out`;
// false, said on standard error, when it cannot be started.
bool StartController(const std::string& arguments, HANDLE out, PROCESS_INFORMATION& process);

}  // namespace bench
