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
//                      that changes nothing, from GetProcessTimes.
//
// Times are medians over ROUNDS rounds (default 200), interleaved; they vary
// from run to run under Wine: compare within one run. A report, never a test.
#include <windows.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <cstring>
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
    controller::Render(parsed, controller::FetchSnapshot(journaled, parsed.needs));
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
        const std::string line = controller::Render(parsed, controller::FetchSnapshot(library, parsed.needs));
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

int BenchIdleFollow(int idleSeconds) {
    std::string commandLine = "\"" + e2e::ProgramFolder() + "kelotra-call.exe\" now --follow --json";
    SECURITY_ATTRIBUTES inherited = {sizeof inherited, nullptr, TRUE};
    HANDLE sink = CreateFileA("NUL", GENERIC_WRITE, FILE_SHARE_WRITE, &inherited, OPEN_EXISTING, 0, nullptr);
    STARTUPINFOA startup = {};
    startup.cb = sizeof startup;
    startup.dwFlags = STARTF_USESTDHANDLES;
    startup.hStdOutput = sink;
    startup.hStdError = sink;
    PROCESS_INFORMATION process = {};
    if (!CreateProcessA(nullptr, commandLine.data(), nullptr, nullptr, TRUE, CREATE_NO_WINDOW, nullptr, nullptr,
                        &startup, &process)) {
        std::fprintf(stderr, "kelotra-controller-bench: cannot start %s\n", commandLine.c_str());
        CloseHandle(sink);
        return 1;
    }
    const bool ended =
        WaitForSingleObject(process.hProcess, static_cast<DWORD>(idleSeconds) * kMsPerSecond) == WAIT_OBJECT_0;
    FILETIME created, exited, kernel, user;
    const bool timed = GetProcessTimes(process.hProcess, &created, &exited, &kernel, &user) != FALSE;
    TerminateProcess(process.hProcess, 0);
    WaitForSingleObject(process.hProcess, INFINITE);
    CloseHandle(process.hThread);
    CloseHandle(process.hProcess);
    CloseHandle(sink);
    if (ended || !timed) {
        std::printf("idle follow: (!) %s\n", ended ? "kelotra-call ended early" : "no process times");
        return 1;
    }
    const double cpuMs = FileTimeMs(kernel) + FileTimeMs(user);
    std::printf(
        "idle follow: kelotra-call now --follow --json (1 s interval) used %.0f ms of CPU in %d s "
        "(user %.0f ms, kernel %.0f ms): %.3f%% of one core\n",
        cpuMs, idleSeconds, FileTimeMs(user), FileTimeMs(kernel),
        cpuMs * 100 / (idleSeconds * static_cast<double>(kMsPerSecond)));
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
    const int status = BenchNow(module, rounds);
    std::fflush(stdout);
    return status != 0 ? status : BenchIdleFollow(idleSeconds);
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
