#include "tests/e2e/process_start.h"

#include <cstdio>

#include "tests/e2e/text_codes.h"

namespace e2e {
namespace {

bool StartOnce(std::wstring commandLine, bool inheritHandles, DWORD flags, STARTUPINFOW& startup,
               PROCESS_INFORMATION& process) {
    process = {};
    return CreateProcessW(nullptr, commandLine.data(), nullptr, nullptr, inheritHandles ? TRUE : FALSE, flags, nullptr,
                          nullptr, &startup, &process) != FALSE;
}

}  // namespace

bool StartProcess(const std::wstring& commandLine, bool inheritHandles, DWORD flags, STARTUPINFOW& startup,
                  PROCESS_INFORMATION& process) {
    if (StartOnce(commandLine, inheritHandles, flags, startup, process)) return true;
    if (GetLastError() != ERROR_INTERNAL_ERROR) return false;
    std::fprintf(stderr,
                 "note: a process died while Wine started it (CreateProcessW: error %lu, ERROR_INTERNAL_ERROR); "
                 "starting it once more: %s\n",
                 static_cast<unsigned long>(ERROR_INTERNAL_ERROR), NarrowTo(commandLine, CP_UTF8).c_str());
    std::fflush(stderr);
    return StartOnce(commandLine, inheritHandles, flags, startup, process);
}

bool StartProcess(const std::string& commandLine, bool inheritHandles, DWORD flags, STARTUPINFOW& startup,
                  PROCESS_INFORMATION& process) {
    return StartProcess(WideFrom(commandLine, CP_ACP), inheritHandles, flags, startup, process);
}

}  // namespace e2e
