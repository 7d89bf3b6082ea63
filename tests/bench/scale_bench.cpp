// kelotra-scale-bench.exe CLOCK_TICKS N PLAYLIST [N PLAYLIST]...: the library,
// kelotra-call and the stand-in with playlists of a real size, each of N
// entries (the first the smallest: the baseline of a request), its windows
// shown and hidden:
//
//   library      GetListTitle and GetListFile of the last entry, and
//                FindListEntry matching only the last one, beside the calls
//                each must make, made directly in the same order
//                (goal: at most 1.05 times);
//   controller   kelotra-call list, list --json, find (its match the last
//                entry) as a script runs them, output to NUL, beside a
//                kelotra-call status (the program's start) plus the library
//                calls each makes beyond it, made directly (goal: at most 1.1
//                times), the calls of each entry timed on up to 1,000
//                entries spread over the list; with the windows shown only
//                (the stand-in's part is on both sides of the ratio); list
//                --json --tags once at the shortest list, for what the tags
//                cost;
//   stand-in     a request (GetListLength, one round trip) against the same
//                at the smallest list (goal: at most 1.2 times), the loading
//                of the playlist, and its idle CPU while it plays, the clock
//                running, as Linux counts it in CLOCK_TICKS a second (goal:
//                at most 1% of one core).
//
// Times are medians of rounds interleaved with their baselines; a long list
// has one round (list's between two baselines). A report, never a test.
#include <windows.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <functional>
#include <string>
#include <vector>

#include "player/link.h"
#include "player/messages.h"
#include "tests/bench/cases.h"
#include "tests/bench/controller_process.h"
#include "tests/bench/linux_process.h"
#include "tests/bench/timing.h"
#include "tests/e2e/standin_client.h"
#include "tools/kelotra-call/library.h"

namespace bench {
namespace {

using controller::Command;

constexpr double kLibraryGoal = 1.05;
constexpr double kControllerGoal = 1.1;
constexpr double kRequestGoal = 1.2;
constexpr double kIdleGoalPercent = 1.0;
constexpr int kRequestRounds = 200;
constexpr int kEntryRounds = 20;
constexpr DWORD kIdleMs = 4000;
constexpr DWORD kIdleWarmUpMs = 1000;
constexpr double kUsPerMs = 1000.0;
constexpr std::int32_t kPerCost = 10000;  // the costs are given per this many entries

// Rounds for a case that reads the whole list: one (a pair of seconds to
// half a minute) for a long list.
int WholeListRounds(std::int32_t size) { return size <= 100 ? 6 : 1; }

struct Section {
    std::int32_t size;
    std::string playlist;  // a Windows path
};

std::string Mark(double value, double goal) {
    char text[64];
    std::snprintf(text, sizeof text, "(goal: at most %.2f: %s)", goal, value <= goal ? "met" : "(!) missed");
    return text;
}

// The time of `run` and of `baseline`, interleaved, the first side changing
// each round; medians, and the median of the ratios within the rounds. Each
// side gives its own time.
struct Paired {
    double us = 0, baselineUs = 0, ratio = 0;
};

using Timed = std::function<double()>;

// The time `calls` take.
double TimeOf(const std::function<void()>& calls) {
    const double start = Now();
    calls();
    return Now() - start;
}

// One round of a long case whose baseline is short (sampled) has one on
// each side of the run, their mean its baseline: the machine's load drifts
// over such a round.
Paired TimeBetweenBaselines(const Timed& run, const Timed& baseline) {
    const double before = baseline();
    const double runUs = run();
    const double baselineUs = (before + baseline()) / 2;
    return {runUs, baselineUs, runUs / baselineUs};
}

Paired TimePaired(int rounds, const Timed& run, const Timed& baseline) {
    std::vector<double> runs, baselines, ratios;
    // A warm-up pair where a round is short enough to spare one.
    for (int round = rounds > 1 ? -1 : 0; round < rounds; ++round) {
        const bool runFirst = round % 2 == 0;
        const double first = runFirst ? run() : baseline();
        const double second = runFirst ? baseline() : run();
        if (round < 0) continue;  // the warm-up
        const double runUs = runFirst ? first : second;
        const double baselineUs = runFirst ? second : first;
        runs.push_back(runUs);
        baselines.push_back(baselineUs);
        ratios.push_back(runUs / baselineUs);
    }
    return {Median(runs), Median(baselines), Median(ratios)};
}

void PrintPaired(const std::string& label, const Paired& p, double goal, std::int32_t perEntries) {
    std::printf("   %-44s %10.2f %10.2f %7.3f %s", label.c_str(), p.us / kUsPerMs, p.baselineUs / kUsPerMs, p.ratio,
                Mark(p.ratio, goal).c_str());
    // Per entries only where the list is that long: a short one is mostly the program's start.
    if (perEntries >= kPerCost) std::printf("  %.2f s per %d entries", p.us / perEntries * kPerCost / 1e6, kPerCost);
    std::printf("\n");
    std::fflush(stdout);
}

// kelotra-call.exe with these arguments, its output to NUL, run to its end.
void RunController(const std::string& arguments) {
    SECURITY_ATTRIBUTES inherited = {sizeof inherited, nullptr, TRUE};
    const HANDLE nul = CreateFileA("NUL", GENERIC_WRITE, FILE_SHARE_WRITE, &inherited, OPEN_EXISTING, 0, nullptr);
    PROCESS_INFORMATION process = {};
    if (StartController(arguments, nul, process)) {
        WaitForSingleObject(process.hProcess, INFINITE);
        CloseHandle(process.hThread);
        CloseHandle(process.hProcess);
    }
    CloseHandle(nul);
}

// A controller verb and the library calls it makes beyond those of status:
// some once, and some for each of `entries` entries, the entry's number
// their argument.
struct Verb {
    std::string arguments;
    std::vector<std::pair<Command, std::string>> once;
    std::vector<Command> perEntry;
    std::int32_t entries = 0;
};

// list: the length, the position, then each entry's title (and with JSON its file).
Verb ListVerb(std::int32_t size, bool json) {
    Verb verb{json ? "list --json" : "list", {{Command::GetListLength, ""}, {Command::GetListPosition, ""}}, {}, size};
    verb.perEntry.push_back(Command::GetListTitleUtf8);
    if (json) verb.perEntry.push_back(Command::GetListFileUtf8);
    return verb;
}

// The words of the last entry's title alone ("Song N" is also in "Song N0").
std::string LastEntryWords(std::int32_t size) { return "song " + std::to_string(size); }

// find: list's start, the search from the first entry to its one match at
// the last, and that entry's title.
Verb FindVerb(std::int32_t size) {
    const std::string words = LastEntryWords(size);
    return {"find " + words,
            {{Command::GetListLength, ""},
             {Command::GetListPosition, ""},
             {Command::FindListEntryUtf8, "1 " + words},
             {Command::GetListTitleUtf8, std::to_string(size)}},
            {},
            0};
}

// The per-entry calls are made for at most this many entries, spread evenly
// over the list, and their time scaled to the whole list: a call costs the
// same at any entry, and the whole list made directly would double the
// longest cases.
constexpr std::int32_t kSampledEntries = 1000;

// status, then the verb's calls made directly with fresh buffers: its time.
double TimeDirectly(const controller::Library& library, const Verb& verb) {
    const double start = Now();
    RunController("status");
    for (const auto& call : verb.once) library.Call(call.first, call.second);
    const double middle = Now();
    const std::int32_t step = std::max(1, verb.entries / kSampledEntries);
    std::int32_t sampled = 0;
    for (std::int32_t entry = step; entry <= verb.entries; entry += step, ++sampled) {
        for (const Command command : verb.perEntry) library.Call(command, std::to_string(entry));
    }
    const double perEntryUs = sampled == 0 ? 0 : (Now() - middle) / sampled * verb.entries;
    return middle - start + perEntryUs;
}

// Whether the verb sent the player what status and its calls made directly
// send (every entry's, where the list is no longer than the sample).
bool SameMessages(e2e::Standin& player, const controller::Library& library, const Verb& verb) {
    player.ClearLog();
    RunController(verb.arguments);
    const std::vector<e2e::LoggedMessage> sent = player.Log();
    player.ClearLog();
    TimeDirectly(library, verb);
    const std::vector<e2e::LoggedMessage> direct = player.Log();
    if (sent.size() != direct.size()) return false;
    for (std::size_t i = 0; i < sent.size(); ++i) {
        if (sent[i].window != direct[i].window || sent[i].message != direct[i].message ||
            sent[i].wParam != direct[i].wParam || sent[i].lParam != direct[i].lParam) {
            return false;
        }
    }
    return true;
}

double BenchVerb(e2e::Standin& player, const controller::Library& library, const Verb& verb, std::int32_t size) {
    const bool same = size > kSampledEntries || SameMessages(player, library, verb);
    const Timed run = [&] { return TimeOf([&] { RunController(verb.arguments); }); };
    const Timed direct = [&] { return TimeDirectly(library, verb); };
    const int rounds = WholeListRounds(size);
    const Paired p =
        rounds == 1 && !verb.perEntry.empty() ? TimeBetweenBaselines(run, direct) : TimePaired(rounds, run, direct);
    player.ClearLog();
    PrintPaired("kelotra-call " + verb.arguments + (same ? "" : " (!) other messages"), p, kControllerGoal, size);
    return p.us;
}

// list --json --tags once, beside list --json's time: what the nine tags
// add (no baseline: each tag call makes a window of its own).
void BenchTaggedList(e2e::Standin& player, std::int32_t size, double untaggedUs) {
    const double us = TimeOf([] { RunController("list --json --tags"); });
    player.ClearLog();
    const double tagsUs = (us - untaggedUs) / size * kPerCost;
    std::printf("   %-44s %10.2f %10s %7s the nine tags %.0f s per %d entries, %.1f s a tag\n",
                "kelotra-call list --json --tags", us / kUsPerMs, "-", "-", tagsUs / 1e6, kPerCost, tagsUs / 9 / 1e6);
}

void BenchLibrary(e2e::Standin& player, const controller::Library& library, std::int32_t size) {
    const std::string last = std::to_string(size);
    const auto paired = [&](int rounds, Command command, const std::string& argument,
                            const std::function<void()>& required) {
        return TimePaired(
            rounds, [&] { return TimeOf([&] { library.Call(command, argument); }); }, [&] { return TimeOf(required); });
    };
    PrintPaired("GetListTitle " + last,
                paired(kEntryRounds, Command::GetListTitle, last, [size] { RequiredListTitle(size); }), kLibraryGoal,
                0);
    PrintPaired("GetListFile " + last,
                paired(kEntryRounds, Command::GetListFile, last, [size] { RequiredListFile(size); }), kLibraryGoal, 0);
    const std::string search = "1 " + LastEntryWords(size);
    PrintPaired("FindListEntry " + search + " (finds " + library.Call(Command::FindListEntry, search) + ")",
                paired(WholeListRounds(size), Command::FindListEntry, search, RequiredSearchToTheLast), kLibraryGoal,
                size);
    PrintPaired("FindListEntryUtf8 " + search + " (finds " + library.Call(Command::FindListEntryUtf8, search) + ")",
                paired(WholeListRounds(size), Command::FindListEntryUtf8, search, RequiredWideSearchToTheLast),
                kLibraryGoal, size);
    player.ClearLog();
}

// One request's round trip, median over its rounds.
double RequestUs() {
    const HWND mainWindow = FindWindowA(kelotra::kMainWindowClass, nullptr);
    std::vector<double> times;
    for (int round = 0; round < kRequestRounds; ++round) {
        const double start = Now();
        SendMessageA(mainWindow, kelotra::kWmUser, 0, static_cast<LPARAM>(kelotra::PlayerRequest::ListLength));
        times.push_back(Now() - start);
    }
    return Median(times);
}

// The stand-in's CPU time as Linux counts it, playing with the clock running.
void BenchIdle(e2e::Standin& player, int clockTicks) {
    player.SetStatus("playing");
    player.Do({"clock", "running"});
    Sleep(kIdleWarmUpMs);
    const std::vector<int> standins = PrefixProcesses("player-standin.exe");
    if (standins.size() != 1) {
        std::printf("   stand-in idle: (!) %zu Linux processes of this prefix run player-standin.exe\n",
                    standins.size());
        return;
    }
    const long long before = CpuTicks(standins[0]);
    const double start = Now();
    Sleep(kIdleMs);
    const long long ticks = CpuTicks(standins[0]) - before;
    const double percent = CorePercent(ticks, clockTicks, Now() - start);
    std::printf(
        "   stand-in idle, playing, its clock running: %.0f ms of CPU in %.0f s: %.2f%% of one core (goal: at "
        "most %.0f%%: %s)\n",
        static_cast<double>(ticks) * 1000 / clockTicks, kIdleMs / 1000.0, percent, kIdleGoalPercent,
        percent <= kIdleGoalPercent ? "met" : "(!) missed");
    player.Do({"clock", "frozen"});
    player.SetStatus("stopped");
}

// The playlist loaded into a fresh player, its windows shown or hidden; the
// load's time.
double Load(e2e::Standin& player, const Section& section, bool shown) {
    player.Reset();
    if (!shown) {
        player.Do({"hide", "main"});
        player.Do({"hide", "playlist"});
    }
    const double start = Now();
    player.Do({"load", section.playlist});
    return Now() - start;
}

int Run(int clockTicks, const std::vector<Section>& sections) {
    const HMODULE module = controller::LoadLibraryBesideProgram();
    const controller::Library library(module);
    if (module == nullptr || !library.usable() || !library.Has(Command::FindListEntryUtf8)) {
        std::fprintf(stderr, "kelotra-scale-bench: no kelotra.dll with the search in this program's folder\n");
        return 1;
    }
    e2e::Standin player;
    if (!player.Start()) {
        std::fprintf(stderr, "kelotra-scale-bench: cannot start player-standin.exe\n");
        return 1;
    }
    for (const bool shown : {true, false}) {
        const char* windows = shown ? "shown" : "hidden";
        Load(player, sections[0], shown);
        const double baselineUs = RequestUs();
        std::printf("\n%d entries, windows %s: a request (GetListLength's round trip) %.1f us\n", sections[0].size,
                    windows, baselineUs);
        for (std::size_t i = 1; i < sections.size(); ++i) {
            const Section& section = sections[i];
            const double loadUs = Load(player, section, shown);
            const double requestUs = RequestUs();
            std::printf("\n%d entries, windows %s: loaded in %.2f s; a request %.1f us, %.2f times the one at %d %s\n",
                        section.size, windows, loadUs / 1e6, requestUs, requestUs / baselineUs, sections[0].size,
                        Mark(requestUs / baselineUs, kRequestGoal).c_str());
            std::printf("   %-44s %10s %10s %7s\n", "case", "ms", "ms req", "ratio");
            BenchLibrary(player, library, section.size);
            if (shown) {
                BenchVerb(player, library, ListVerb(section.size, false), section.size);
                const double jsonUs = BenchVerb(player, library, ListVerb(section.size, true), section.size);
                BenchVerb(player, library, FindVerb(section.size), section.size);
                if (i == 1) BenchTaggedList(player, section.size, jsonUs);
            }
            BenchIdle(player, clockTicks);
        }
    }
    std::printf(
        "\nms req: for the library, the calls each command must make, made directly; for kelotra-call (its verbs\n"
        "with the windows shown only), a kelotra-call status (the program's start and the player's state) and\n"
        "the library calls the verb makes beyond it, made directly with fresh buffers, those of each entry on up\n"
        "to 1,000 entries spread over the list and scaled to all. Ratios: medians of the ratios within each round\n"
        "(one round for a long list, list's between two baselines). Idle: Linux's count (/proc/PID/stat) for the\n"
        "stand-in's Linux process over %lu s.\n",
        kIdleMs / 1000);
    return 0;
}

}  // namespace
}  // namespace bench

int main(int argc, char** argv) {
    std::vector<bench::Section> sections;
    for (int i = 2; i + 1 < argc; i += 2) {
        sections.push_back({static_cast<std::int32_t>(std::strtol(argv[i], nullptr, 10)), argv[i + 1]});
    }
    const long clockTicks = argc > 1 ? std::strtol(argv[1], nullptr, 10) : 0;
    if (sections.size() < 2 || clockTicks <= 0) {
        std::fprintf(stderr, "usage: kelotra-scale-bench.exe CLOCK_TICKS N PLAYLIST [N PLAYLIST]...\n");
        return 2;
    }
    return bench::Run(static_cast<int>(clockTicks), sections);
}
