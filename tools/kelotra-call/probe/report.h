// `kelotra-call probe`: a diagnostic report of what the library itself cannot
// tell a script (which player windows exist, whose they are, what they answer
// to read-only requests, what the registry holds), in plain words.
#pragma once

#include <windows.h>

#include <string>

namespace controller {

// The whole report, lines of text in the ANSI code page each ended by '\n'.
// `library` is the kelotra.dll this program loaded, or null when none could
// be loaded; the report then says so.
std::string ProbeReport(HMODULE library);

}  // namespace controller
