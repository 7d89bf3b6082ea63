// kelotra-controller-bench.exe [ROUNDS] [IDLE_SECONDS] [CLOCK_TICKS]: what
// kelotra-call's verb mode costs against the stand-in player.
//
//   now, every field   the library calls that one `now` with every field in
//                      its template makes, counted and listed, and their
//                      time through the controller (fetch and render) beside
//                      the same calls made directly in the same order, with
//                      fresh 2,048-byte buffers: what the controller adds;
//   idle follow        the CPU time of `now --follow` in IDLE_SECONDS
//                      (default 30) while nothing changes, after a warm-up:
//                      JSON while playing; a template without time fields
//                      against a paused player that has signalled (goal: at
//                      most 0.3% of a core), and against one that never
//                      signals. Counted by Linux, in CLOCK_TICKS a second
//                      (getconf CLK_TCK, default 100), with the Wine
//                      server's beside it;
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
#include <string>
#include <vector>

#include "tests/bench/controller_process.h"
#include "tests/bench/linux_process.h"
#include "tests/bench/timing.h"
#include "tests/e2e/standin_client.h"
#include "tools/kelotra-call/fields.h"
#include "tools/kelotra-call/templates.h"

namespace bench {
namespace {

using controller::CallJournal;

constexpr int kDefaultRounds = 200;
constexpr int kWarmUpRounds = 5;
constexpr int kDefaultIdleSeconds = 30;
// Linux's clock ticks a second (getconf CLK_TCK), in which /proc counts.
constexpr int kDefaultClockTicks = 100;
constexpr DWORD kMsPerSecond = 1000;
constexpr double kUsPerMs = 1000.0;

// The second of three songs playing, the clock frozen: nothing changes.
void SetUpPlayer(e2e::Standin& player, const char* profile) {
    player.Reset();
    player.SetProfile(profile);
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

void EndController(PROCESS_INFORMATION& process) {
    TerminateProcess(process.hProcess, 0);
    WaitForSingleObject(process.hProcess, INFINITE);
    CloseHandle(process.hThread);
    CloseHandle(process.hProcess);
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

// A follower whose output comes through a pipe, its first line read: it
// runs and has read the player once. Ended, and the pipe closed, on leaving.
class Follower {
public:
    explicit Follower(const std::string& arguments) {
        SECURITY_ATTRIBUTES inherited = {sizeof inherited, nullptr, TRUE};
        HANDLE writeEnd = nullptr;
        if (CreatePipe(&output_, &writeEnd, &inherited, 0) == FALSE) return;
        SetHandleInformation(output_, HANDLE_FLAG_INHERIT, 0);
        started_ = StartController(arguments, writeEnd, process_);
        CloseHandle(writeEnd);
        std::string first;
        running_ = started_ && ReadLine(output_, first);
    }
    ~Follower() {
        if (started_) EndController(process_);
        if (output_ != nullptr) CloseHandle(output_);
    }
    Follower(const Follower&) = delete;
    Follower& operator=(const Follower&) = delete;

    bool running() const { return running_; }
    bool NextLine(std::string& line) const { return ReadLine(output_, line); }
    // Whether it ended within `ms`.
    bool Ends(DWORD ms) const { return WaitForSingleObject(process_.hProcess, ms) == WAIT_OBJECT_0; }
    // What it printed that nobody has read yet.
    DWORD Unread() const {
        DWORD bytes = 0;
        PeekNamedPipe(output_, nullptr, 0, nullptr, &bytes, nullptr);
        return bytes;
    }

private:
    HANDLE output_ = nullptr;
    PROCESS_INFORMATION process_ = {};
    bool started_ = false;
    bool running_ = false;
};

// The signalled idle follower's goal, in per cent of one core.
constexpr double kIdleGoalPercent = 0.3;
// Start-up work (loading, the first reads) that the idle window leaves out.
constexpr DWORD kWarmUpMs = 2000;

struct IdleCase {
    const char* label;
    const char* arguments;
    const char* profile;
    bool paused;  // paused once the follower has printed, and that line awaited
    bool goal;
};

constexpr char kNoTimeFields[] = "now --follow --format \"{status}: {caption}[ ({album})]\"";
const IdleCase kIdleCases[] = {
    {"now --follow --json (1 s interval), playing, the clock frozen", "now --follow --json", "winamp", false, false},
    {"now --follow --format \"{status}: {caption}[ ({album})]\" (1 s interval), paused after a signal", kNoTimeFields,
     "winamp", true, true},
    {"the same against a player that never signals (winamp2 profile), paused", kNoTimeFields, "winamp2", true, false},
};

// The Wine server of this prefix, or 0.
int Server() {
    const std::vector<int> servers = PrefixProcesses("wineserver");
    return servers.size() == 1 ? servers[0] : 0;
}

// What the Wine server does for the paused stand-in and this bench alone:
// the part of its share below that no follower causes.
void BenchServerAlone(e2e::Standin& player, int idleSeconds, int clockTicks) {
    SetUpPlayer(player, "winamp");
    player.SetStatus("paused");
    Sleep(kWarmUpMs);
    const int server = Server();
    const long long before = server != 0 ? CpuTicks(server) : -1;
    const double start = Now();
    Sleep(static_cast<DWORD>(idleSeconds) * kMsPerSecond);
    if (before < 0) {
        std::printf("idle, nobody following: (!) no wineserver of this prefix found\n");
        return;
    }
    std::printf("idle, nobody following (the stand-in paused): wineserver %.3f%% of one core\n",
                CorePercent(CpuTicks(server) - before, clockTicks, Now() - start));
}

// The follower's CPU time over `idleSeconds` after its warm-up, and the
// Wine server's over the same window, as Linux counts them.
int BenchIdleFollow(e2e::Standin& player, const IdleCase& idle, int idleSeconds, int clockTicks) {
    SetUpPlayer(player, idle.profile);
    const Follower follower(idle.arguments);
    bool ready = follower.running();
    if (ready && idle.paused) {
        player.SetStatus("paused");
        std::string line;
        ready = follower.NextLine(line);
    }
    if (!ready) {
        std::printf("idle follow: (!) %s: the follower printed no line\n", idle.label);
        return 1;
    }
    Sleep(kWarmUpMs);
    const std::vector<int> followers = PrefixProcesses("kelotra-call.exe");
    if (followers.size() != 1) {
        std::printf("idle follow: (!) %zu Linux processes of this prefix run kelotra-call.exe, not one\n",
                    followers.size());
        return 1;
    }
    const int server = Server();
    const long long followerStart = CpuTicks(followers[0]);
    const long long serverStart = server != 0 ? CpuTicks(server) : -1;
    const double start = Now();
    const bool ended = follower.Ends(static_cast<DWORD>(idleSeconds) * kMsPerSecond);
    const long long followerTicks = CpuTicks(followers[0]) - followerStart;
    const long long serverTicks = serverStart >= 0 ? CpuTicks(server) - serverStart : -1;
    const double windowUs = Now() - start;
    if (ended || followerStart < 0) {
        std::printf("idle follow: (!) %s: %s\n", idle.label, ended ? "kelotra-call ended early" : "no CPU times");
        return 1;
    }
    const double percent = CorePercent(followerTicks, clockTicks, windowUs);
    std::printf("idle follow: %s: %.0f ms of CPU in %.1f s: %.3f%% of one core", idle.label,
                static_cast<double>(followerTicks) * kMsPerSecond / clockTicks, windowUs / 1e6, percent);
    if (idle.goal) {
        std::printf(" (goal: at most %.1f%%: %s)", kIdleGoalPercent,
                    percent <= kIdleGoalPercent ? "met" : "(!) missed");
    }
    const DWORD printed = follower.Unread();
    if (printed != 0) std::printf(" (!) it printed %lu bytes meanwhile", printed);
    std::printf("\n");
    if (serverTicks >= 0) {
        std::printf("   wineserver meanwhile: %.3f%% of one core\n", CorePercent(serverTicks, clockTicks, windowUs));
    }
    return 0;
}

int BenchSignalToLine(e2e::Standin& player, int rounds) {
    const Follower follower("now --follow --interval 30 --format {status}");
    if (!follower.running()) return 1;
    std::vector<double> latencies;
    std::string line;
    for (int round = 0; round < rounds; ++round) {
        const double start = Now();
        player.SetStatus(round % 2 == 0 ? "paused" : "playing");
        if (!follower.NextLine(line)) break;
        latencies.push_back(Now() - start);
    }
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

int Run(int rounds, int idleSeconds, int clockTicks) {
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
    SetUpPlayer(player, "winamp");
    int status = BenchNow(module, rounds);
    std::fflush(stdout);
    constexpr int kSignalRounds = 20;
    if (status == 0) status = BenchSignalToLine(player, kSignalRounds);
    for (const IdleCase& idle : kIdleCases) {
        std::fflush(stdout);
        if (status == 0) status = BenchIdleFollow(player, idle, idleSeconds, clockTicks);
    }
    std::fflush(stdout);
    if (status == 0) BenchServerAlone(player, idleSeconds, clockTicks);
    std::printf(
        "Idle follow: from Linux's count (/proc/PID/stat, %d ticks a second) for the Linux process of\n"
        "kelotra-call.exe, over the window after %lu ms of warm-up; Wine's own process times stop growing after\n"
        "the start. wineserver serves every process of the prefix: the follower, the stand-in's clock, this bench;\n"
        "what it does beyond the last line's share is the follower's doing.\n",
        clockTicks, kWarmUpMs);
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
                      bench::Argument(argc, argv, 2, bench::kDefaultIdleSeconds),
                      bench::Argument(argc, argv, 3, bench::kDefaultClockTicks));
}
