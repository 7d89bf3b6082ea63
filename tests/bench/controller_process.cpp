/*
 * Launches kelotra-call.exe by command line, both its output streams on one handle that stays the
 * caller's to close.
 */
#include "tests/bench/controller_process.h"

#include <cstdio>

#include "tests/e2e/process_start.h"
#include "tests/e2e/program_folder.h"

namespace bench {

bool StartController(const std::string& arguments, HANDLE out, PROCESS_INFORMATION& process) {
    // The quotes keep a folder with spaces in one word; `arguments` must bring its own.
    const std::string commandLine = "\"" + e2e::ProgramFolder() + "kelotra-call.exe\" " + arguments;
    STARTUPINFOW startup = {};
    startup.cb = sizeof startup;
    // `out` must be inheritable, or the child cannot write to it.
    startup.dwFlags = STARTF_USESTDHANDLES;
    startup.hStdOutput = out;
    startup.hStdError = out;
    if (e2e::StartProcess(commandLine, true, CREATE_NO_WINDOW, startup, process)) return true;
    std::fprintf(stderr, "cannot start kelotra-call.exe %s\n", arguments.c_str());
    return false;
}

}  // namespace bench
