// Runs a program of the test folder (kelotra-call.exe and the like) as a
// script would: its arguments as one command line, its standard input from a
// text, and its standard output and error caught as bytes.
#pragma once

#include <windows.h>

#include <string>

#include "tests/e2e/program_folder.h"

namespace e2e {

struct ProgramRun {
    bool started = false;
    bool finished = false;  // ended by itself within the time allowed; else it was ended
    DWORD exitCode = 0;
    std::string out;  // standard output, byte for byte
    std::string err;  // standard error, byte for byte
};

// `program` is a file name in the test program's folder; `arguments` are
// appended to its quoted path as they stand.
ProgramRun RunProgram(const std::string& program, const std::string& arguments, const std::string& input = "",
                      DWORD timeoutMs = 60000);

}  // namespace e2e
