// Runs a program of the test folder (kelotra-call.exe and the like) as a
// script would: its arguments as one command line, its standard input from a
// text, and its standard output and error caught as bytes. RunningProgram
// keeps it running, for a follow mode, and reads what it printed so far.
#pragma once

#include <windows.h>

#include <cstddef>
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
// The same with `arguments` in UTF-8, for words outside the ANSI code page.
ProgramRun RunProgramUtf8(const std::string& program, const std::string& arguments);
ProgramRun RunProgramIn(UINT codePage, const std::string& program, const std::string& arguments,
                        const std::string& input, DWORD timeoutMs);

// A program started with its standard output on a pipe, as a script that
// reads it line by line has it; a thread of ours drains the pipe. The
// program is ended, if it still runs, when this goes. It has a console of its
// own, without a window (CREATE_NO_WINDOW), unless other flags are given.
class RunningProgram {
public:
    RunningProgram(const std::string& program, const std::string& arguments, DWORD creationFlags = CREATE_NO_WINDOW);
    RunningProgram(const RunningProgram&) = delete;
    RunningProgram& operator=(const RunningProgram&) = delete;
    ~RunningProgram();

    bool started() const { return process_.hProcess != nullptr; }
    DWORD processId() const { return process_.dwProcessId; }
    // Standard output so far, byte for byte.
    std::string Out();
    // Waits until standard output holds `count` complete lines; false when
    // they did not come within `timeoutMs` (a generous bound, never a measure).
    bool WaitForLines(std::size_t count, DWORD timeoutMs = 30000);
    // Waits for the program to end by itself, and gives its exit code and
    // standard error; false when it did not end in time.
    bool WaitForExit(DWORD& exitCode, std::string& err, DWORD timeoutMs = 30000);

private:
    static DWORD WINAPI Drain(void* self);

    PROCESS_INFORMATION process_ = {};
    HANDLE outRead_ = nullptr;
    HANDLE errFile_ = INVALID_HANDLE_VALUE;
    HANDLE drainer_ = nullptr;
    CRITICAL_SECTION lock_;
    std::string out_;
};

}  // namespace e2e
