#include "tests/e2e/program.h"

#include <gtest/gtest.h>

namespace e2e {
namespace {

// Files, not pipes: nothing can fill up and stall the child, and a follow
// mode that never ends still leaves what it printed.
HANDLE ScratchFile() {
    char folder[MAX_PATH];
    char name[MAX_PATH];
    if (GetTempPathA(MAX_PATH, folder) == 0 || GetTempFileNameA(folder, "kel", 0, name) == 0) {
        return INVALID_HANDLE_VALUE;
    }
    SECURITY_ATTRIBUTES inherited = {sizeof inherited, nullptr, TRUE};
    return CreateFileA(name, GENERIC_READ | GENERIC_WRITE, FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE,
                       &inherited, CREATE_ALWAYS, FILE_ATTRIBUTE_TEMPORARY | FILE_FLAG_DELETE_ON_CLOSE, nullptr);
}

std::string ReadAll(HANDLE file) {
    std::string text;
    SetFilePointer(file, 0, nullptr, FILE_BEGIN);
    char chunk[4096];
    DWORD count = 0;
    while (ReadFile(file, chunk, sizeof chunk, &count, nullptr) && count > 0) text.append(chunk, count);
    return text;
}

}  // namespace

ProgramRun RunProgram(const std::string& program, const std::string& arguments, const std::string& input,
                      DWORD timeoutMs) {
    ProgramRun run;
    HANDLE in = ScratchFile();
    HANDLE out = ScratchFile();
    HANDLE err = ScratchFile();
    if (in == INVALID_HANDLE_VALUE || out == INVALID_HANDLE_VALUE || err == INVALID_HANDLE_VALUE) {
        ADD_FAILURE() << "cannot make scratch files for " << program;
    } else {
        DWORD written = 0;
        WriteFile(in, input.data(), static_cast<DWORD>(input.size()), &written, nullptr);
        SetFilePointer(in, 0, nullptr, FILE_BEGIN);
        std::string commandLine = "\"" + ProgramFolder() + program + "\" " + arguments;
        STARTUPINFOA startup = {};
        startup.cb = sizeof startup;
        startup.dwFlags = STARTF_USESTDHANDLES;
        startup.hStdInput = in;
        startup.hStdOutput = out;
        startup.hStdError = err;
        PROCESS_INFORMATION process = {};
        run.started = CreateProcessA(nullptr, commandLine.data(), nullptr, nullptr, TRUE, CREATE_NO_WINDOW, nullptr,
                                     nullptr, &startup, &process) != FALSE;
        if (!run.started) {
            ADD_FAILURE() << "cannot start " << commandLine << " (error " << GetLastError() << ")";
        } else {
            run.finished = WaitForSingleObject(process.hProcess, timeoutMs) == WAIT_OBJECT_0;
            if (!run.finished) {
                TerminateProcess(process.hProcess, 1);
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

}  // namespace e2e
