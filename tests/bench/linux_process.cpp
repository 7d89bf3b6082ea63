#include "tests/bench/linux_process.h"

#include <windows.h>

#include <cctype>
#include <cstdlib>
#include <sstream>

namespace bench {
namespace {

constexpr char kProc[] = "Z:\\proc\\";

// A file of /proc whole: its size reads as 0, so it is read to its end.
std::string ProcFile(const std::string& path) {
    std::string text;
    const HANDLE file = CreateFileA((kProc + path).c_str(), GENERIC_READ, FILE_SHARE_READ | FILE_SHARE_WRITE, nullptr,
                                    OPEN_EXISTING, 0, nullptr);
    if (file == INVALID_HANDLE_VALUE) return text;
    char buffer[4096];
    DWORD read = 0;
    while (ReadFile(file, buffer, sizeof buffer, &read, nullptr) != FALSE && read > 0) text.append(buffer, read);
    CloseHandle(file);
    return text;
}

// The value of `name` in an environment of NUL-separated entries ("" without it).
std::string Variable(const std::string& environment, const std::string& name) {
    const std::string key = name + "=";
    for (std::size_t at = 0; at < environment.size();) {
        const std::size_t end = environment.find('\0', at);
        const std::string entry = environment.substr(at, end - at);
        if (entry.compare(0, key.size(), key) == 0) return entry.substr(key.size());
        if (end == std::string::npos) break;
        at = end + 1;
    }
    return "";
}

// The first word of a command line, quoted or not, without its folder; Wine
// writes a Windows program's own command line there.
std::string Program(const std::string& commandLine) {
    std::string first;
    if (!commandLine.empty() && commandLine[0] == '"') {
        first = commandLine.substr(1, commandLine.find('"', 1) - 1);
    } else {
        first = commandLine.substr(0, commandLine.find_first_of(std::string(" \0", 2)));
    }
    return first.substr(first.find_last_of("\\/") + 1);
}

bool BeginsWithoutCase(const std::string& text, const std::string& start) {
    if (text.size() < start.size()) return false;
    for (std::size_t i = 0; i < start.size(); ++i) {
        if (std::tolower(static_cast<unsigned char>(text[i])) != std::tolower(static_cast<unsigned char>(start[i])))
            return false;
    }
    return true;
}

}  // namespace

std::vector<int> PrefixProcesses(const std::string& program) {
    std::vector<int> found;
    const std::string prefix = Variable(ProcFile("self\\environ"), "WINEPREFIX");
    if (prefix.empty()) return found;
    WIN32_FIND_DATAA entry;
    const HANDLE search = FindFirstFileA((std::string(kProc) + "*").c_str(), &entry);
    if (search == INVALID_HANDLE_VALUE) return found;
    do {
        char* end = nullptr;
        const long pid = std::strtol(entry.cFileName, &end, 10);
        if (pid <= 0 || *end != '\0') continue;
        const std::string folder = std::string(entry.cFileName) + "\\";
        if (!BeginsWithoutCase(Program(ProcFile(folder + "cmdline")), program)) continue;
        if (Variable(ProcFile(folder + "environ"), "WINEPREFIX") == prefix) found.push_back(static_cast<int>(pid));
    } while (FindNextFileA(search, &entry) != FALSE);
    FindClose(search);
    return found;
}

long long CpuTicks(int pid) {
    const std::string stat = ProcFile(std::to_string(pid) + "\\stat");
    // The name in parentheses may hold spaces: the fields count from its end.
    const std::size_t nameEnd = stat.rfind(')');
    if (nameEnd == std::string::npos) return -1;
    std::istringstream fields(stat.substr(nameEnd + 1));
    // state, ppid, pgrp, session, tty, tpgid, flags, minflt, cminflt, majflt, cmajflt, then utime and stime.
    constexpr int kBeforeUserTime = 11;
    std::string skipped;
    for (int i = 0; i < kBeforeUserTime; ++i) fields >> skipped;
    long long user = -1;
    long long system = -1;
    fields >> user >> system;
    return fields ? user + system : -1;
}

double CorePercent(long long ticks, int clockTicks, double windowUs) {
    return static_cast<double>(ticks) * 100 / clockTicks / (windowUs / 1e6);
}

}  // namespace bench
