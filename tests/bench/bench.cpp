// kelotra-bench.exe [ROUNDS]: how long each command of kelotra.dll takes
// against the stand-in player, beside two baselines on the same player:
//
//   raw       as many bare SendMessageA round trips (a Version request each)
//             as the command sent messages: what no implementation can beat;
//   required  the Win32 calls the command is required to make on that path
//             (window lookups, requests, caption reads, the process read, the
//             registry read), made directly in the same order.
//
// The three are interleaved call by call, in ROUNDS rounds (default 200).
// Each time is the median of its rounds; each ratio is the median of the
// ratios within the rounds, the command's call against the baseline's of the
// same round, so that both sides of a ratio ran under the same conditions.
// Times vary from run to run under Wine: compare within one run. This is a
// report, never a test.
//
// It loads kelotra.dll by file name from its own folder and calls each export
// in the six-argument stdcall form, as a host does; it starts the stand-in
// player from the same folder (scripts/bench.sh runs all of it under Wine).
#include <windows.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

#include "frame/command_entry.h"
#include "frame/command_list.h"
#include "player/link.h"
#include "player/messages.h"
#include "tests/bench/cases.h"
#include "tests/bench/timing.h"
#include "tests/e2e/standin_client.h"

namespace bench {
namespace {

using kelotra::CommandEntry;

constexpr std::size_t kExchangeBufferSize = 2048;
constexpr int kDefaultRounds = 200;
constexpr int kWarmUpRounds = 5;
// Below this a baseline is too short to divide by.
constexpr double kShortestBaselineUs = 1.0;

using kelotra::kCommandNames;

// The player every call starts from.
void SetUpPlayer(e2e::Standin& player) {
    player.Reset();  // also freezes the clock
    player.Do({"on-close", "stay"});
    // Hidden windows are found and answer alike, and do not repaint after
    // every message, which would add its noise to every sample.
    player.Do({"hide", "main"});
    player.Do({"hide", "playlist"});
    const char* kTitles[] = {"Aurora Quartet - Northern Lights", "Kide - Ice Crystals",
                             "The Lakeside Band - Midsummer Night", "Tuuli - Wind Over the Fells",
                             "Revontulet - Polar Night"};
    for (int i = 0; i < 5; ++i) {
        player.Add("C:\\Music\\" + std::to_string(i + 1) + ".mp3", kTitles[i], 200 + 10 * i);
    }
    player.Do({"tag", "C:\\Music\\1.mp3", "album", "Northern Lights"});
    player.Do({"tag", "C:\\Music\\3.mp3", "album", "Midsummer"});
    player.Select(0);
    player.SetStatus("playing");
    player.SetPosition(30000);
}

class Library {
public:
    explicit Library(const std::string& path) : module_(LoadLibraryA(path.c_str())) {}
    ~Library() {
        if (module_ != nullptr) FreeLibrary(module_);
    }
    Library(const Library&) = delete;
    Library& operator=(const Library&) = delete;

    bool loaded() const { return module_ != nullptr; }
    CommandEntry Find(const char* name) const {
        // void(*)() converts to any function type without a warning.
        return reinterpret_cast<CommandEntry>(reinterpret_cast<void (*)()>(GetProcAddress(module_, name)));
    }

private:
    HMODULE module_;
};

// One call of the export, timed; the buffer is filled before the clock runs.
double TimeCommand(CommandEntry entry, const char* argument, std::string* result = nullptr) {
    char ioText[kExchangeBufferSize] = {};
    std::strncpy(ioText, argument, kExchangeBufferSize - 1);
    const double start = Now();
    entry(0, 0, ioText, 0, 0, 0);
    const double elapsed = Now() - start;
    if (result != nullptr) *result = ioText;
    return elapsed;
}

double TimeRaw(std::size_t messages) {
    const HWND mainWindow = FindWindowA(kelotra::kMainWindowClass, nullptr);
    const double start = Now();
    for (std::size_t i = 0; i < messages; ++i) {
        SendMessageA(mainWindow, kelotra::kWmUser, 0, static_cast<LPARAM>(kelotra::PlayerRequest::Version));
    }
    return Now() - start;
}

double TimeRequired(void (*requiredCalls)()) {
    const double start = Now();
    requiredCalls();
    return Now() - start;
}

// A tag request names the window made for its answer, another one each time.
bool SameMessage(const e2e::LoggedMessage& a, const e2e::LoggedMessage& b) {
    const bool tagRequest = a.copyData && a.dwData == kelotra::kTagValueCode;
    return a.window == b.window && a.message == b.message && (a.wParam == b.wParam || tagRequest) &&
           a.lParam == b.lParam && a.copyData == b.copyData && a.dwData == b.dwData && a.cbData == b.cbData &&
           a.position == b.position && a.path == b.path;
}

struct Measured {
    std::string result;
    std::size_t messages = 0;
    bool sameMessages = true;  // the required calls sent what the command sent
    double commandUs = 0, rawUs = 0, requiredUs = 0;
    double toRequired = 0, toRaw = 0;  // 0: nothing to divide by
};

// The median of the round-by-round ratios, when the baseline is long enough
// to divide by.
double PairedRatio(const std::vector<double>& us, const std::vector<double>& baselineUs) {
    if (Median(baselineUs) < kShortestBaselineUs) return 0;
    std::vector<double> ratios;
    for (std::size_t i = 0; i < us.size(); ++i) {
        if (baselineUs[i] > 0) ratios.push_back(us[i] / baselineUs[i]);
    }
    return Median(ratios);
}

// One call of each from the same player: what the command answers, the
// messages it sends, and whether the required calls send the same.
Measured Probe(e2e::Standin& player, CommandEntry entry, const Case& c) {
    Measured m;
    SetUpPlayer(player);
    TimeCommand(entry, c.argument, &m.result);
    const std::vector<e2e::LoggedMessage> sent = player.Log();
    SetUpPlayer(player);
    c.requiredCalls();
    const std::vector<e2e::LoggedMessage> required = player.Log();
    m.messages = sent.size();
    m.sameMessages = std::equal(sent.begin(), sent.end(), required.begin(), required.end(), SameMessage);
    return m;
}

Measured Measure(e2e::Standin& player, CommandEntry entry, const Case& c, int rounds) {
    Measured m = Probe(player, entry, c);
    SetUpPlayer(player);
    std::vector<double> command, raw, required;
    const auto timeCommand = [&] {
        const double us = TimeCommand(entry, c.argument);
        if (c.changesPlayer) SetUpPlayer(player);
        return us;
    };
    const auto timeRequired = [&] {
        const double us = TimeRequired(c.requiredCalls);
        if (c.changesPlayer) SetUpPlayer(player);
        return us;
    };
    for (int round = 0; round < kWarmUpRounds + rounds; ++round) {
        const bool counted = round >= kWarmUpRounds;
        // Every other round the other way round, so that neither side gains
        // from going first.
        const bool commandFirst = round % 2 == 0;
        const double firstUs = commandFirst ? timeCommand() : timeRequired();
        const double rawUs = TimeRaw(m.messages);
        const double secondUs = commandFirst ? timeRequired() : timeCommand();
        const double commandUs = commandFirst ? firstUs : secondUs;
        const double requiredUs = commandFirst ? secondUs : firstUs;
        if (!counted) continue;
        command.push_back(commandUs);
        raw.push_back(rawUs);
        required.push_back(requiredUs);
    }
    m.commandUs = Median(command);
    m.rawUs = Median(raw);
    m.requiredUs = Median(required);
    m.toRequired = PairedRatio(command, required);
    m.toRaw = PairedRatio(command, raw);
    return m;
}

std::string Ratio(double ratio) {
    if (ratio == 0) return "-";
    char text[16];
    std::snprintf(text, sizeof text, "%.3f", ratio);
    return text;
}

std::string Shortened(const std::string& text) { return text.size() <= 24 ? text : text.substr(0, 21) + "..."; }

void PrintHeader() {
    std::printf("%-17s %-20s %4s %9s %9s %9s %8s %8s  %s\n", "command", "argument", "msgs", "\u00b5s/call",
                "\u00b5s raw", "\u00b5s req", "cmd/req", "cmd/raw", "result");
}

void PrintRow(const Case& c, const Measured& m) {
    std::printf("%-17s %-20s %4zu %9.1f %9.1f %9.1f %8s %8s  %s%s\n", c.command, c.argument, m.messages, m.commandUs,
                m.rawUs, m.requiredUs, Ratio(m.toRequired).c_str(), Ratio(m.toRaw).c_str(), Shortened(m.result).c_str(),
                m.sameMessages ? "" : "  (!) required calls sent other messages");
}

bool HasCase(const char* name) {
    return std::any_of(Cases().begin(), Cases().end(),
                       [name](const Case& c) { return std::strcmp(c.command, name) == 0; });
}

int Run(int rounds) {
    const Library library(e2e::ProgramFolder() + "kelotra.dll");
    if (!library.loaded()) {
        std::fprintf(stderr, "kelotra-bench: cannot load kelotra.dll from this program's folder\n");
        return 1;
    }
    e2e::Standin player;
    if (!player.Start()) {
        std::fprintf(stderr, "kelotra-bench: cannot start player-standin.exe\n");
        return 1;
    }
    std::printf(
        "%d rounds per command; times: medians; ratios: medians of the ratios within each round;\n"
        "msgs: the messages the command sent to the player, as the player logged them\n\n",
        rounds);
    PrintHeader();
    double worst = 0;
    for (const Case& c : Cases()) {
        const CommandEntry entry = library.Find(c.command);
        if (entry == nullptr || c.requiredCalls == nullptr) {
            std::printf("%-17s %-20s %s\n", c.command, c.argument, entry == nullptr ? "(!) not exported" : c.note);
            continue;
        }
        const Measured m = Measure(player, entry, c, rounds);
        PrintRow(c, m);
        std::fflush(stdout);
        worst = std::max(worst, m.toRequired);
    }
    for (const char* name : kCommandNames) {
        if (!HasCase(name)) std::printf("%-17s (!) no case in the bench\n", name);
    }
    std::printf("\nworst ratio to the required calls: %.3f (goal: at most 1.05)\n", worst);
    return 0;
}

}  // namespace
}  // namespace bench

int main(int argc, char** argv) {
    const int rounds = argc > 1 ? static_cast<int>(std::strtol(argv[1], nullptr, 10)) : bench::kDefaultRounds;
    return bench::Run(rounds > 0 ? rounds : bench::kDefaultRounds);
}
