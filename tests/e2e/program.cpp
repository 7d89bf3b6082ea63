#include "tests/e2e/program.h"
#include "tests/e2e/process_start.h"
#include "tests/e2e/text_codes.h"

#include <gtest/gtest.h>

#include <algorithm>

namespace e2e {
namespace {

constexpr DWORD kPollMs = 20;

// Files, not pipes: nothing can fill up and stall the child, and a follow
// mode that never ends still leaves what it printed.
HANDLE ScratchFile() {
    char folder[MAX_PATH];
    char name[MAX_PATH];
    // With 0 as its number GetTempFileNameA finds an unused name and creates the file, so two
    // streams never share one; CREATE_ALWAYS below reopens it.
    if (GetTempPathA(MAX_PATH, folder) == 0 || GetTempFileNameA(folder, "kel", 0, name) == 0) {
        return INVALID_HANDLE_VALUE;
    }
    SECURITY_ATTRIBUTES inherited = {sizeof inherited, nullptr, TRUE};
    return CreateFileA(name, GENERIC_READ | GENERIC_WRITE, FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE,
                       &inherited, CREATE_ALWAYS, FILE_ATTRIBUTE_TEMPORARY | FILE_FLAG_DELETE_ON_CLOSE, nullptr);
}

std::string ReadAll(HANDLE file) {
    std::string text;
    // The child writes through an inherited copy of this handle and shares its file position,
    // which its output leaves at the end; without the rewind nothing would be read.
    SetFilePointer(file, 0, nullptr, FILE_BEGIN);
    char chunk[4096];
    DWORD count = 0;
    while (ReadFile(file, chunk, sizeof chunk, &count, nullptr) && count > 0) text.append(chunk, count);
    return text;
}

// Starts the program with these standard handles; false (the case failed)
// when it cannot. `arguments` are in the code page `codePage`.
bool Launch(const std::string& program, const std::string& arguments, HANDLE in, HANDLE out, HANDLE err,
            PROCESS_INFORMATION& process, UINT codePage = CP_ACP, DWORD flags = CREATE_NO_WINDOW) {
    const std::string commandLine = "\"" + ProgramFolder() + program + "\" " + arguments;
    const std::wstring wideLine =
        WideFrom("\"" + ProgramFolder() + program + "\" ", CP_ACP) + WideFrom(arguments, codePage);
    STARTUPINFOW startup = {};
    startup.cb = sizeof startup;
    startup.dwFlags = STARTF_USESTDHANDLES;
    startup.hStdInput = in;
    startup.hStdOutput = out;
    startup.hStdError = err;
    if (StartProcess(wideLine, true, flags, startup, process)) return true;
    const DWORD error = GetLastError();
    // A process that died in its start may have said why on its standard error.
    const std::string said = err != nullptr && GetFileType(err) == FILE_TYPE_DISK ? ReadAll(err) : std::string();
    ADD_FAILURE() << "cannot start " << commandLine << " (error " << error << ")"
                  << (said.empty() ? "" : "; it said: " + said);
    process = {};
    return false;
}

}  // namespace

ProgramRun RunProgram(const std::string& program, const std::string& arguments, const std::string& input,
                      DWORD timeoutMs) {
    return RunProgramIn(CP_ACP, program, arguments, input, timeoutMs);
}

ProgramRun RunProgramUtf8(const std::string& program, const std::string& arguments) {
    return RunProgramIn(CP_UTF8, program, arguments, "", 60000);
}

ProgramRun RunProgramIn(UINT codePage, const std::string& program, const std::string& arguments,
                        const std::string& input, DWORD timeoutMs) {
    ProgramRun run;
    HANDLE in = ScratchFile();
    HANDLE out = ScratchFile();
    HANDLE err = ScratchFile();
    if (in == INVALID_HANDLE_VALUE || out == INVALID_HANDLE_VALUE || err == INVALID_HANDLE_VALUE) {
        ADD_FAILURE() << "cannot make scratch files for " << program;
    } else {
        DWORD written = 0;
        WriteFile(in, input.data(), static_cast<DWORD>(input.size()), &written, nullptr);
        // The child shares this position too; left after the text, its first read would meet the
        // end of the input.
        SetFilePointer(in, 0, nullptr, FILE_BEGIN);
        PROCESS_INFORMATION process = {};
        run.started = Launch(program, arguments, in, out, err, process, codePage);
        if (run.started) {
            run.finished = WaitForSingleObject(process.hProcess, timeoutMs) == WAIT_OBJECT_0;
            if (!run.finished) {
                TerminateProcess(process.hProcess, 1);
                // TerminateProcess returns before the process is gone, so this waits until the
                // exit code is set and nothing more is written to the files.
                WaitForSingleObject(process.hProcess, INFINITE);
            }
            GetExitCodeProcess(process.hProcess, &run.exitCode);
            CloseHandle(process.hThread);
            CloseHandle(process.hProcess);
            run.out = ReadAll(out);
            run.err = ReadAll(err);
        }
    }
    for (HANDLE file : {in, out, err}) {
        if (file != INVALID_HANDLE_VALUE) CloseHandle(file);
    }
    return run;
}

RunningProgram::RunningProgram(const std::string& program, const std::string& arguments, DWORD creationFlags) {
    InitializeCriticalSection(&lock_);
    SECURITY_ATTRIBUTES inherited = {sizeof inherited, nullptr, TRUE};
    HANDLE outWrite = nullptr;
    errFile_ = ScratchFile();
    if (!CreatePipe(&outRead_, &outWrite, &inherited, 0) || errFile_ == INVALID_HANDLE_VALUE) {
        ADD_FAILURE() << "cannot make the pipe and scratch file for " << program;
        return;
    }
    // Only the child's end is inherited, so that the pipe breaks when it ends.
    SetHandleInformation(outRead_, HANDLE_FLAG_INHERIT, 0);
    // No standard input: the verbs read none.
    if (Launch(program, arguments, nullptr, outWrite, errFile_, process_, CP_ACP, creationFlags)) {
        drainer_ = CreateThread(nullptr, 0, Drain, this, 0, nullptr);
    }
    CloseHandle(outWrite);
}

RunningProgram::~RunningProgram() {
    // The order matters: ending the process breaks the pipe, which ends Drain, and once that
    // thread is gone the read end and the lock it uses can be released.
    if (started()) {
        TerminateProcess(process_.hProcess, 1);
        WaitForSingleObject(process_.hProcess, INFINITE);
        CloseHandle(process_.hThread);
        CloseHandle(process_.hProcess);
    }
    if (drainer_ != nullptr) {
        WaitForSingleObject(drainer_, INFINITE);
        CloseHandle(drainer_);
    }
    if (outRead_ != nullptr) CloseHandle(outRead_);
    if (errFile_ != INVALID_HANDLE_VALUE) CloseHandle(errFile_);
    DeleteCriticalSection(&lock_);
}

DWORD WINAPI RunningProgram::Drain(void* self) {
    auto* program = static_cast<RunningProgram*>(self);
    char chunk[4096];
    DWORD count = 0;
    while (ReadFile(program->outRead_, chunk, sizeof chunk, &count, nullptr) && count > 0) {
        EnterCriticalSection(&program->lock_);
        program->out_.append(chunk, count);
        LeaveCriticalSection(&program->lock_);
    }
    return 0;
}

std::string RunningProgram::Out() {
    EnterCriticalSection(&lock_);
    std::string out = out_;
    LeaveCriticalSection(&lock_);
    return out;
}

bool RunningProgram::WaitForLines(std::size_t count, DWORD timeoutMs) {
    // Looks before it tests the time, so a timeout of 0 still gets one look. The sleeps are added
    // up, not the clock: with 50 the output is checked at 0, 20, 40 and 60. Text after the last
    // newline is not yet a line.
    for (DWORD waited = 0;; waited += kPollMs) {
        const std::string out = Out();
        if (static_cast<std::size_t>(std::count(out.begin(), out.end(), '\n')) >= count) return true;
        if (waited >= timeoutMs) return false;
        Sleep(kPollMs);
    }
}

bool RunningProgram::WaitForExit(DWORD& exitCode, std::string& err, DWORD timeoutMs) {
    if (!started() || WaitForSingleObject(process_.hProcess, timeoutMs) != WAIT_OBJECT_0) return false;
    GetExitCodeProcess(process_.hProcess, &exitCode);
    // The process can end while its last bytes are still in the pipe; after this wait Out() holds
    // them too. It has a timeoutMs of its own, so the whole call may take twice that.
    if (drainer_ != nullptr) WaitForSingleObject(drainer_, timeoutMs);
    err = ReadAll(errFile_);
    return true;
}

}  // namespace e2e
