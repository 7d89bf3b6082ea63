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
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <iterator>
#include <string>
#include <vector>

#include "frame/command_list.h"
#include "frame/commands.h"
#include "player/link.h"
#include "tests/bench/null_platform.h"

namespace bench {
namespace {

using Clock = std::chrono::steady_clock;

constexpr std::size_t kHostBufferSize = 2048;
constexpr int kDefaultRounds = 31;
constexpr auto kRoundLength = std::chrono::milliseconds(1);
// The goals: at most 1 us for the 27 and the ANSI commands added beside them
// (GetListFile, FindListEntry), at most 2.5 us for the twins and the tag
// commands; a search has its goal for each entry it reads.
constexpr double kAnsiGoalNs = 1000;
constexpr double kTextGoalNs = 2500;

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

// The same for the twin: 2,047 UTF-16 units of mixed scripts, whose only
// marker opens them ("1. 日本語 Москва café 🎵 Ωμέγα" over and over).
constexpr char16_t kMixedScripts[] =
    u" 1. \u65E5\u672C\u8A9E \u041C\u043E\u0441\u043A\u0432\u0430 caf\u00E9 "
    u"\U0001F3B5 \u03A9\u03BC\u03AD\u03B3\u03B1";
std::u16string WideCaption(const std::u16string& start, const std::u16string& end) {
    std::u16string caption = start;
    while (caption.size() < kLongestCaption) caption += kMixedScripts;
    caption.resize(kLongestCaption - end.size());
    // Not cut between the halves of a pair.
    if (caption.back() >= 0xD800 && caption.back() < 0xDC00) caption.back() = u'x';
    return caption + end;
}
const std::u16string kLongWideCaption = WideCaption(u"- Winamp", u"");
// Its title runs to the marker at its end: all of it is encoded, cut at 2,047 bytes.
const std::u16string kLongWideTitleCaption = WideCaption(u"1. ", u" - Winamp");
// The longest ASCII title: 2,035 units, every one of them encoded.
const std::u16string kLongAsciiTitleCaption = u"1. " + std::u16string(2035, u'a') + u" - Winamp";
// The player's whole wide buffer, 1,039 units of three bytes each.
const std::u16string kLongWideEntryText(1039, u'\u65E5');
// A path of 259 units, most of them letters of two bytes.
const std::string kLongUtf8Path = [] {
    std::string path = "C:\\";
    for (int i = 0; i < 252; ++i) path += "\xC3\xA9";
    return path + ".mp3";
}();
const std::string kLongEntryText = std::string(kLongestEntryText, 'e');

constexpr char kEntryText[] = "Some Artist - Some Song";
constexpr char kFolder[] = "C:\\Program Files\\Winamp";
constexpr char kChosenFile[] = "C:\\Music\\a.mp3";

const NullAnswers kPlaying = {true, "3. Some Artist - Some Song - Winamp", kEntryText, kFolder, kChosenFile};
const NullAnswers kLongCaptionPlaying = {true, kLongCaption.c_str(), kEntryText, kFolder, kChosenFile};
const NullAnswers kLongEntryPlaying = {true, kPlaying.caption, kLongEntryText.c_str(), kFolder, kChosenFile};
const NullAnswers kNoPlayer = {false, "", "", kFolder, kChosenFile};
const NullAnswers kUnicodePlaying = {true,        kPlaying.caption, kEntryText, kFolder,
                                     kChosenFile, nullptr,          nullptr,    0x5092};
const NullAnswers kLongWideCaptionPlaying = {true, "", kEntryText, kFolder, kChosenFile, kLongWideCaption.c_str()};
const NullAnswers kLongWideTitlePlaying = {true, "", kEntryText, kFolder, kChosenFile, kLongWideTitleCaption.c_str()};
const NullAnswers kLongAsciiTitlePlaying = {true, "", kEntryText, kFolder, kChosenFile, kLongAsciiTitleCaption.c_str()};
const NullAnswers kLongWideEntryPlaying = {true,    kPlaying.caption,          kEntryText, kFolder, kChosenFile,
                                           nullptr, kLongWideEntryText.c_str()};
// A tagged current item and entries; the longest value the player answers,
// 1,023 units of three bytes each.
const std::u16string kLongTagValue(1023, u'\u65E5');
const NullAnswers kTagged = {true,    kPlaying.caption, kEntryText, kFolder,           kChosenFile,
                             nullptr, nullptr,          0x5001,     u"Northern Lights"};
const NullAnswers kLongTagged = {true,    kPlaying.caption, kEntryText,           kFolder, kChosenFile, nullptr,
                                 nullptr, 0x5001,           kLongTagValue.c_str()};

// What a twin gives for the long texts: cut at 2,047 bytes, at a character's end.
std::string Utf8Cut(const std::u16string& text) {
    std::string out;
    for (std::size_t i = 0; i < text.size(); ++i) {
        std::uint32_t c = text[i];
        std::string bytes;
        if (c >= 0xD800 && c < 0xDC00 && i + 1 < text.size()) c = 0x10000 + ((c - 0xD800) << 10) + (text[++i] - 0xDC00);
        if (c < 0x80) {
            bytes = {static_cast<char>(c)};
        } else if (c < 0x800) {
            bytes = {static_cast<char>(0xC0 | (c >> 6)), static_cast<char>(0x80 | (c & 0x3F))};
        } else if (c < 0x10000) {
            bytes = {static_cast<char>(0xE0 | (c >> 12)), static_cast<char>(0x80 | ((c >> 6) & 0x3F)),
                     static_cast<char>(0x80 | (c & 0x3F))};
        } else {
            bytes = {static_cast<char>(0xF0 | (c >> 18)), static_cast<char>(0x80 | ((c >> 12) & 0x3F)),
                     static_cast<char>(0x80 | ((c >> 6) & 0x3F)), static_cast<char>(0x80 | (c & 0x3F))};
        }
        if (out.size() + bytes.size() > kHostBufferSize - 1) break;
        out += bytes;
    }
    return out;
}
const std::string kLongWideTitle = Utf8Cut(kLongWideTitleCaption.substr(3, kLongWideTitleCaption.size() - 12));
const std::string kLongWideForced = Utf8Cut(kLongWideCaption);
const std::string kLongWideEntry = Utf8Cut(kLongWideEntryText);
const std::string kLongAsciiTitle(2035, 'a');
const std::string kLongTag = Utf8Cut(kLongTagValue);
const std::string kLongAnsiTag(1023, '?');

struct Case {
    const char* command;
    const char* argument;
    const NullAnswers* answers;
    const char* setting;  // shown beside the argument
    const char* result;   // what the call leaves in the buffer on its path
    int entriesRead = 1;  // a search's, each within the goal
};

#define KELOTRA_COUNT_COMMAND(name) +1
constexpr std::size_t kAnsiCommands = 0 KELOTRA_ANSI_COMMANDS(KELOTRA_COUNT_COMMAND);
constexpr std::size_t kFirstListCommand =
    kAnsiCommands KELOTRA_UTF8_COMMANDS(KELOTRA_COUNT_COMMAND) KELOTRA_TAG_COMMANDS(KELOTRA_COUNT_COMMAND);
#undef KELOTRA_COUNT_COMMAND

bool EndsWithUtf8(const char* name) {
    const std::size_t length = std::strlen(name);
    return length >= 4 && std::strcmp(name + length - 4, "Utf8") == 0;
}

double GoalNs(const Case& c) {
    std::size_t index = 0;
    while (index < std::size(kelotra::kCommandNames) && std::strcmp(kelotra::kCommandNames[index], c.command) != 0) {
        ++index;
    }
    const bool ansi = index < kAnsiCommands || (index >= kFirstListCommand && !EndsWithUtf8(c.command));
    return (ansi ? kAnsiGoalNs : kTextGoalNs) * c.entriesRead;
}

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
    {"GetFileNameDialogUtf8", "", &kPlaying, "", kChosenFile},
    {"GetFileUtf8", "", &kPlaying, "", kEntryText},
    {"GetListTitleUtf8", "3", &kPlaying, "", kEntryText},
    {"GetListTitleUtf8", "3", &kLongWideEntryPlaying, "1,039 units of 3 bytes", kLongWideEntry.c_str()},
    {"GetTitleUtf8", "", &kPlaying, "", kEntryText},
    {"GetTitleUtf8", "", &kLongWideCaptionPlaying, "2,047 units, marker first", ""},
    {"GetTitleUtf8", "force", &kLongWideCaptionPlaying, "2,047 units of mixed scripts", kLongWideForced.c_str()},
    {"GetTitleUtf8", "", &kLongWideTitlePlaying, "2,047 units, title to the end", kLongWideTitle.c_str()},
    {"GetTitleUtf8", "", &kLongAsciiTitlePlaying, "2,047 units, 2,035-char title", kLongAsciiTitle.c_str()},
    {"GetWinampDirUtf8", "", &kPlaying, "", kFolder},
    {"SetListAddUtf8", "C:\\Music\\Encore.mp3", &kPlaying, "5.01: the ANSI insert", "1"},
    {"SetListAddUtf8", "C:\\Music\\Encore.mp3", &kUnicodePlaying, "5.92: the wide insert", "1"},
    {"SetListAddUtf8", kLongUtf8Path.c_str(), &kUnicodePlaying, "a path of 259 units", "1"},
    {"SetListFileUtf8", "C:\\Music\\Intro.mp3", &kUnicodePlaying, "5.92: the wide insert", "1"},
    {"GetRating", "", &kPlaying, "", "4"},
    {"GetTag", "album", &kTagged, "", "Northern Lights"},
    {"GetTag", "comment", &kLongTagged, "1,023 units, none in Latin-1", kLongAnsiTag.c_str()},
    {"GetTagUtf8", "album 3", &kTagged, "", "Northern Lights"},
    {"GetTagUtf8", "comment", &kLongTagged, "1,023 units of 3 bytes", kLongTag.c_str()},
    {"SetRating", "4", &kPlaying, "", "1"},
    // The null player's five entries hold one title: a search for a word it
    // lacks reads them all.
    {"FindListEntry", "1 song", &kPlaying, "found at entry 1", "1"},
    {"FindListEntry", "1 northern lights", &kPlaying, "5 entries read, none holds it", "0", 5},
    {"FindListEntry", "1 northern", &kLongEntryPlaying, "5 entries of 255 chars", "0", 5},
    {"FindListEntryUtf8", "1 song", &kPlaying, "found at entry 1", "1"},
    {"FindListEntryUtf8", "1 northern lights", &kPlaying, "5 entries read, none holds it", "0", 5},
    {"FindListEntryUtf8", "1 northern", &kLongWideEntryPlaying, "5 entries of 1,039 units", "0", 5},
    {"GetListFile", "3", &kPlaying, "", kEntryText},
    {"GetListFile", "3", &kLongEntryPlaying, "entry text of 255 chars", kLongEntryText.c_str()},
    {"GetListFileUtf8", "3", &kPlaying, "", kEntryText},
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
    std::printf("%-21s %-22s %-32s %11s\n", "command", "argument", "setting", "ns per call");
    std::size_t wrong = 0;
    std::size_t missed = 0;
    for (const Case& c : kCases) {
        SetNullAnswers(*c.answers);
        Caller caller(c);
        const bool right = std::strcmp(caller.CallOnce(), c.result) == 0;
        const double ns = NsPerCall(caller, rounds);
        const double goal = GoalNs(c);
        const bool met = ns <= goal;
        const std::string argument = std::strlen(c.argument) <= 22 ? c.argument : std::string(c.argument, 19) + "...";
        std::printf("%-21s %-22s %-32s %11.1f   goal: at most %.0f ns: %s%s\n", c.command, argument.c_str(), c.setting,
                    ns, goal, met ? "met" : "(!) missed", right ? "" : "   (!) not the result of its path");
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
