// native_bench [ROUNDS]: what the library itself adds to a command, measured
// natively: every command's logic, built with -O2 and without sanitizers,
// against the null platform, whose every call answers at once from fixed
// data. Each case is timed in ROUNDS rounds (default 31) of as many calls as
// fill a millisecond; its figure is the median of the rounds' nanoseconds
// per call, restoring the argument in the 2,048-byte buffer included (a copy
// of at most 20 bytes). scripts/bench.sh runs it; it is a report, not a
// test, but a case whose result is not the one of its path fails the run,
// since its figure would time another path.
#include <algorithm>
#include <chrono>
#include <cstddef>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <iterator>
#include <string>
#include <vector>

#include "frame/commands.h"
#include "player/link.h"
#include "tests/bench/null_platform.h"

namespace bench {
namespace {

using Clock = std::chrono::steady_clock;

constexpr std::size_t kHostBufferSize = 2048;
constexpr int kDefaultRounds = 31;
constexpr auto kRoundLength = std::chrono::milliseconds(1);
constexpr double kGoalNs = 1000;

constexpr std::size_t kLongestCaption = kHostBufferSize - 1;
constexpr std::size_t kLongestEntryText = kelotra::kPlayerTextSize - 1;
constexpr char kTitleMarker[] = "- Winamp";

// The caption of 2,047 characters whose only marker opens it, so that the
// backward search for it runs through the whole caption.
std::string MarkerFirstCaption() {
    std::string caption = kTitleMarker;
    while (caption.size() < kLongestCaption) caption += " 1. Some Artist - Some Song";
    caption.resize(kLongestCaption);
    return caption;
}

const std::string kLongCaption = MarkerFirstCaption();
const std::string kLongEntryText = std::string(kLongestEntryText, 'e');

constexpr char kEntryText[] = "Some Artist - Some Song";
constexpr char kFolder[] = "C:\\Program Files\\Winamp";
constexpr char kChosenFile[] = "C:\\Music\\a.mp3";

const NullAnswers kPlaying = {true, "3. Some Artist - Some Song - Winamp", kEntryText, kFolder, kChosenFile};
const NullAnswers kLongCaptionPlaying = {true, kLongCaption.c_str(), kEntryText, kFolder, kChosenFile};
const NullAnswers kLongEntryPlaying = {true, kPlaying.caption, kLongEntryText.c_str(), kFolder, kChosenFile};
const NullAnswers kNoPlayer = {false, "", "", kFolder, kChosenFile};

struct Case {
    const char* command;
    const char* argument;
    const NullAnswers* answers;
    const char* setting;  // shown beside the argument
    const char* result;   // what the call leaves in the buffer on its path
};

// Every command on its main path, the player playing; three cases have a
// setting of their own, the longest texts among them.
const Case kCases[] = {
    {"CloseWinamp", "", &kPlaying, "", "1"},
    {"Control", "play", &kPlaying, "", "play"},
    {"Control", "shuffle", &kPlaying, "", "shuffle"},
    {"GetBitrate", "", &kPlaying, "", "44"},
    {"GetChannels", "", &kPlaying, "", "44"},
    {"GetFile", "", &kPlaying, "", kEntryText},
    {"GetFileNameDialog", "", &kPlaying, "", kChosenFile},
    {"GetKhz", "", &kPlaying, "", "44"},
    {"GetListLength", "", &kPlaying, "", "5"},
    {"GetListPosition", "", &kPlaying, "", "3"},
    {"GetListTitle", "3", &kPlaying, "", kEntryText},
    {"GetListTitle", "3", &kLongEntryPlaying, "entry text of 255 chars", kLongEntryText.c_str()},
    {"GetMode", "shuffle", &kPlaying, "", "1"},
    {"GetPosition", "", &kPlaying, "", "60"},
    {"GetTime", "", &kPlaying, "", "60000"},
    {"GetTitle", "", &kPlaying, "", kEntryText},
    {"GetTitle", "", &kLongCaptionPlaying, "2,047-char caption, marker first", ""},
    {"GetVersio", "", &kPlaying, "", "2.6"},
    {"GetVolume", "", &kPlaying, "", "200"},
    {"GetWinampDir", "", &kPlaying, "", kFolder},
    {"GetWinampVersion", "", &kPlaying, "", "5.01"},
    {"RestartWinamp", "", &kPlaying, "", "1"},
    {"SetListAdd", "C:\\Music\\Encore.mp3", &kPlaying, "", "1"},
    {"SetListClear", "", &kPlaying, "", "1"},
    {"SetListFile", "C:\\Music\\Intro.mp3", &kPlaying, "", "1"},
    {"SetListPosition", "3", &kPlaying, "", "1"},
    {"SetListRemove", "5", &kPlaying, "", "5"},
    {"SetPosition", "60", &kPlaying, "", "1"},
    {"SetVolume", "128", &kPlaying, "", "128"},
    {"StartWinamp", "", &kNoPlayer, "no player: launched", "1"},
};

void (*CommandNamed(const char* name))(char*) {
    for (const kelotra::NamedCommand& command : kelotra::kCommandTable) {
        if (std::strcmp(command.name, name) == 0) return command.run;
    }
    std::fprintf(stderr, "native_bench: no command %s\n", name);
    std::exit(1);
}

// One case's calls, each with its argument put back first, as a host does.
class Caller {
public:
    explicit Caller(const Case& c) : run_(CommandNamed(c.command)), argument_(c.argument) {
        argumentSize_ = std::strlen(argument_) + 1;
    }

    const char* CallOnce() {
        std::memcpy(ioText_, argument_, argumentSize_);
        run_(ioText_);
        return ioText_;
    }

    // The time of `calls` calls, in nanoseconds.
    double Time(long calls) {
        const Clock::time_point start = Clock::now();
        for (long i = 0; i < calls; ++i) CallOnce();
        return std::chrono::duration<double, std::nano>(Clock::now() - start).count();
    }

private:
    void (*run_)(char*);
    const char* argument_;
    std::size_t argumentSize_;
    char ioText_[kHostBufferSize] = {};
};

double Median(std::vector<double> samples) {
    std::sort(samples.begin(), samples.end());
    const std::size_t middle = samples.size() / 2;
    return samples.size() % 2 != 0 ? samples[middle] : (samples[middle - 1] + samples[middle]) / 2;
}

double NsPerCall(Caller& caller, int rounds) {
    const double roundNs = std::chrono::duration<double, std::nano>(kRoundLength).count();
    long calls = 1;
    while (caller.Time(calls) < roundNs) calls *= 2;  // also the warm-up
    std::vector<double> samples(static_cast<std::size_t>(rounds));
    for (double& sample : samples) sample = caller.Time(calls) / static_cast<double>(calls);
    return Median(samples);
}

int Run(int rounds) {
    std::printf("the command logic with -O2, no sanitizers (%s), against the null platform;\n", __VERSION__);
    std::printf("median of %d rounds of a millisecond each\n\n", rounds);
    std::printf("%-18s %-22s %-32s %11s\n", "command", "argument", "setting", "ns per call");
    std::size_t wrong = 0;
    std::size_t missed = 0;
    for (const Case& c : kCases) {
        SetNullAnswers(*c.answers);
        Caller caller(c);
        const bool right = std::strcmp(caller.CallOnce(), c.result) == 0;
        const double ns = NsPerCall(caller, rounds);
        const bool met = ns <= kGoalNs;
        std::printf("%-18s %-22s %-32s %11.1f   goal: at most %.0f ns: %s%s\n", c.command, c.argument, c.setting, ns,
                    kGoalNs, met ? "met" : "(!) missed", right ? "" : "   (!) not the result of its path");
        wrong += right ? 0 : 1;
        missed += met ? 0 : 1;
    }
    std::printf("\n%zu cases, goal met by %zu%s\n", std::size(kCases), std::size(kCases) - missed,
                wrong == 0 ? "" : "; (!) some cases timed another path than theirs");
    return wrong == 0 ? 0 : 1;
}

}  // namespace
}  // namespace bench

int main(int argc, char** argv) {
    const int rounds = argc > 1 ? static_cast<int>(std::strtol(argv[1], nullptr, 10)) : bench::kDefaultRounds;
    return bench::Run(rounds > 0 ? rounds : bench::kDefaultRounds);
}
