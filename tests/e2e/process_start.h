// Starts the programs the cases run (the stand-in, kelotra-call.exe).
//
// Under load, Wine's loader now and then dies while a new process is still
// starting, before that process has an exit code of its own: CreateProcess
// then fails with ERROR_INTERNAL_ERROR although nothing about the program or
// the case is wrong. Such a start is tried once more, with a note on standard
// error that says so; every other failure, and a second one, is the caller's.
#pragma once

#include <windows.h>

#include <string>

namespace e2e {

// CreateProcessW(nullptr, commandLine, nullptr, nullptr, inherit, flags,
// nullptr, nullptr, startup, process); false with the last error of the
// start that failed.
bool StartProcess(const std::wstring& commandLine, bool inheritHandles, DWORD flags, STARTUPINFOW& startup,
                  PROCESS_INFORMATION& process);

// The same for a command line in the ANSI code page.
bool StartProcess(const std::string& commandLine, bool inheritHandles, DWORD flags, STARTUPINFOW& startup,
                  PROCESS_INFORMATION& process);

}  // namespace e2e
