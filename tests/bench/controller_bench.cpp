// kelotra-controller-bench.exe [ROUNDS] [IDLE_SECONDS]: what kelotra-call's
// verb mode costs against the stand-in player.
//
//   now, every field   the library calls that one `now` with every field in
//                      its template makes, counted and listed, and their
//                      time through the controller (fetch and render) beside
//                      the same calls made directly in the same order, with
//                      fresh 2,048-byte buffers: what the controller adds;
//   idle follow        the CPU time kelotra-call.exe `now --follow --json`
//                      takes in IDLE_SECONDS (default 60) against a player
//                      that changes nothing, from GetProcessTimes; and that
//                      of a template without time fields against a paused
//                      player that has signalled;
//   signal to line     from the stand-in's status change (its control
//                      command, the caption and the song-change signal) to
//                      the follower's line read from its pipe, interval 30 s.
//
// Times are medians over ROUNDS rounds (default 200), interleaved; they vary
// from run to run under Wine: compare within one run. A report, never a test.
#include <windows.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <functional>
#include <string>
#include <vector>

#include "tests/bench/timing.h"
#include "tests/e2e/standin_client.h"
#include "tools/kelotra-call/fields.h"
#include "tools/kelotra-call/templates.h"

namespace bench {
namespace {

using controller::CallJournal;

constexpr int kDefaultRounds = 200;
constexpr int kWarmUpRounds = 5;
constexpr int kDefaultIdleSeconds = 60;
constexpr DWORD kMsPerSecond = 1000;
constexpr double kUsPerMs = 1000.0;
// FILETIME counts in 100 ns.
constexpr double kFileTimeTicksPerMs = 10000.0;

// The second of three songs playing, the clock frozen: nothing changes.
void SetUpPlayer(e2e::Standin& player) {
    player.Reset();
    player.Do({"hide", "main"});
    player.Do({"hide", "playlist"});
    player.Add("C:\\music\\a.mp3", "Artist A - Song A", 200);
    player.Add("C:\\music\\b.mp3", "Artist B - Song B", 180);
    player.Add("C:\\music\\c.mp3", "Artist C - Song C", 240);
    player.Select(1);
    player.SetStatus("playing");
    player.SetPosition(61500);
}

controller::Template EveryField() {
    std::string text;
    for (const controller::FieldInfo& info : controller::kFields) text.append("{").append(info.name).append("}|");
    controller::Template parsed;
    std::string error;
    controller::ParseTemplate(text, parsed, error);
    return parsed;
}

// The journal's calls made directly, each with a fresh buffer, as a host makes them.
void CallDirectly(const std::vector<kelotra::CommandEntry>& entries, const CallJournal& journal) {
    for (std::size_t i = 0; i < journal.size(); ++i) {
        char ioText[controller::kExchangeBufferSize] = {};
        journal[i].second.copy(ioText, controller::kExchangeBufferSize - 1);
        entries[i](0, 0, ioText, 0, 0, 0);
    }
}

int BenchNow(HMODULE module, int rounds) {
    const controller::Template parsed = EveryField();
    CallJournal journal;
    const controller::Library journaled(module, &journal);
    const controller::Library library(module);
    controller::Render(parsed, controller::FetchSnapshot(journaled, parsed.needs, parsed.tags));
    std::vector<kelotra::CommandEntry> entries;
    std::printf("now with every field: %zu library calls:", journal.size());
    for (const auto& call : journal) {
        std::printf(" %s%s%s", controller::CommandName(call.first), call.second.empty() ? "" : " ",
                    call.second.c_str());
        entries.push_back(reinterpret_cast<kelotra::CommandEntry>(
            reinterpret_cast<void (*)()>(GetProcAddress(module, controller::CommandName(call.first)))));
    }
    std::printf("\n");
    std::vector<double> viaController;
    std::vector<double> direct;
    std::vector<double> ratios;
    for (int round = -kWarmUpRounds; round < rounds; ++round) {
        const double start = Now();
        const std::string line =
            controller::Render(parsed, controller::FetchSnapshot(library, parsed.needs, parsed.tags));
        const double middle = Now();
        CallDirectly(entries, journal);
        const double end = Now();
        if (round < 0 || line.empty()) continue;
        viaController.push_back(middle - start);
        direct.push_back(end - middle);
        ratios.push_back((middle - start) / (end - middle));
    }
    std::printf("   through the controller %.0f us, the same calls directly %.0f us, ratio %.3f (%d rounds)\n",
                Median(viaController), Median(direct), Median(ratios), rounds);
    return 0;
}

double FileTimeMs(const FILETIME& time) {
    ULARGE_INTEGER value;
    value.LowPart = time.dwLowDateTime;
    value.HighPart = time.dwHighDateTime;
    return static_cast<double>(value.QuadPart) / kFileTimeTicksPerMs;
}

// kelotra-call.exe with these arguments, its output and errors to `out`.
bool StartController(const std::string& arguments, HANDLE out, PROCESS_INFORMATION& process) {
    std::string commandLine = "\"" + e2e::ProgramFolder() + "kelotra-call.exe\" " + arguments;
    STARTUPINFOA startup = {};
    startup.cb = sizeof startup;
    startup.dwFlags = STARTF_USESTDHANDLES;
    startup.hStdOutput = out;
    startup.hStdError = out;
    if (CreateProcessA(nullptr, commandLine.data(), nullptr, nullptr, TRUE, CREATE_NO_WINDOW, nullptr, nullptr,
                       &startup, &process) != FALSE) {
        return true;
    }
    std::fprintf(stderr, "kelotra-controller-bench: cannot start kelotra-call.exe %s\n", arguments.c_str());
    return false;
}

void EndController(PROCESS_INFORMATION& process) {
    TerminateProcess(process.hProcess, 0);
    WaitForSingleObject(process.hProcess, INFINITE);
    CloseHandle(process.hThread);
    CloseHandle(process.hProcess);
}

double CpuMs(HANDLE process) {
    FILETIME created, exited, kernel, user;
    if (GetProcessTimes(process, &created, &exited, &kernel, &user) == FALSE) return -1;
    return FileTimeMs(kernel) + FileTimeMs(user);
}

// The follower's CPU time over `idleSeconds`, counted from a second after
// its start, once `before` has run.
int BenchIdleFollow(const char* label, const std::string& arguments, int idleSeconds,
                    const std::function<void()>& before) {
    SECURITY_ATTRIBUTES inherited = {sizeof inherited, nullptr, TRUE};
    HANDLE sink = CreateFileA("NUL", GENERIC_WRITE, FILE_SHARE_WRITE, &inherited, OPEN_EXISTING, 0, nullptr);
    PROCESS_INFORMATION process = {};
    if (!StartController(arguments, sink, process)) {
        CloseHandle(sink);
        return 1;
    }
    constexpr DWORD kSettleMs = 1000;
    Sleep(kSettleMs);
    if (before) before();
    const double start = CpuMs(process.hProcess);
    const bool ended =
        WaitForSingleObject(process.hProcess, static_cast<DWORD>(idleSeconds) * kMsPerSecond) == WAIT_OBJECT_0;
    const double cpuMs = CpuMs(process.hProcess) - start;
    EndController(process);
    CloseHandle(sink);
    if (ended || start < 0) {
        std::printf("idle follow: (!) %s\n", ended ? "kelotra-call ended early" : "no process times");
        return 1;
    }
    std::printf("idle follow: %s used %.0f ms of CPU in %d s: %.3f%% of one core\n", label, cpuMs, idleSeconds,
                cpuMs * 100 / (idleSeconds * static_cast<double>(kMsPerSecond)));
    return 0;
}

// One line from the pipe, without its end; false when it closed.
bool ReadLine(HANDLE pipe, std::string& line) {
    line.clear();
    char c = 0;
    DWORD read = 0;
    while (ReadFile(pipe, &c, 1, &read, nullptr) != FALSE && read == 1) {
        if (c == '\n') return true;
        line += c;
    }
    return false;
}

int BenchSignalToLine(e2e::Standin& player, int rounds) {
    SECURITY_ATTRIBUTES inherited = {sizeof inherited, nullptr, TRUE};
    HANDLE readEnd = nullptr;
    HANDLE writeEnd = nullptr;
    if (CreatePipe(&readEnd, &writeEnd, &inherited, 0) == FALSE) return 1;
    SetHandleInformation(readEnd, HANDLE_FLAG_INHERIT, 0);
    PROCESS_INFORMATION process = {};
    const bool started = StartController("now --follow --interval 30 --format {status}", writeEnd, process);
    CloseHandle(writeEnd);
    std::string line;
    if (!started || !ReadLine(readEnd, line)) {
        CloseHandle(readEnd);
        if (started) EndController(process);
        return 1;
    }
    std::vector<double> latencies;
    for (int round = 0; round < rounds; ++round) {
        const double start = Now();
        player.SetStatus(round % 2 == 0 ? "paused" : "playing");
        if (!ReadLine(readEnd, line)) break;
        latencies.push_back(Now() - start);
    }
    EndController(process);
    CloseHandle(readEnd);
    if (latencies.size() != static_cast<std::size_t>(rounds)) {
        std::printf("signal to line: (!) the follower stopped printing\n");
        return 1;
    }
    std::printf(
        "signal to line: a status change to the follower's line (interval 30 s): median %.1f ms, "
        "worst %.1f ms (%d changes)\n",
        Median(latencies) / kUsPerMs, *std::max_element(latencies.begin(), latencies.end()) / kUsPerMs, rounds);
    return 0;
}

int Run(int rounds, int idleSeconds) {
    const HMODULE module = controller::LoadLibraryBesideProgram();
    if (module == nullptr || !controller::Library(module).usable()) {
        std::fprintf(stderr, "kelotra-controller-bench: no usable kelotra.dll in this program's folder\n");
        return 1;
    }
    e2e::Standin player;
    if (!player.Start()) {
        std::fprintf(stderr, "kelotra-controller-bench: cannot start player-standin.exe\n");
        return 1;
    }
    SetUpPlayer(player);
    int status = BenchNow(module, rounds);
    std::fflush(stdout);
    constexpr int kSignalRounds = 20;
    if (status == 0) status = BenchSignalToLine(player, kSignalRounds);
    std::fflush(stdout);
    if (status == 0) {
        status =
            BenchIdleFollow("now --follow --json (1 s interval), playing", "now --follow --json", idleSeconds, nullptr);
    }
    std::fflush(stdout);
    SetUpPlayer(player);
    if (status == 0) {
        status = BenchIdleFollow(
            "now --follow --format \"{status}: {caption}[ ({album})]\" (1 s interval), paused "
            "after a signal",
            "now --follow --format \"{status}: {caption}[ ({album})]\"", idleSeconds,
            [&player] { player.SetStatus("paused"); });
    }
    return status;
}

int Argument(int argc, char** argv, int index, int fallback) {
    const long value = argc > index ? std::strtol(argv[index], nullptr, 10) : 0;
    return value > 0 ? static_cast<int>(value) : fallback;
}

}  // namespace
}  // namespace bench

int main(int argc, char** argv) {
    return bench::Run(bench::Argument(argc, argv, 1, bench::kDefaultRounds),
                      bench::Argument(argc, argv, 2, bench::kDefaultIdleSeconds));
}
