// Every exported command against a fake player scripted by the fuzz input:
// which windows exist and when they vanish, every reply, the captions, the
// texts in the player's memory, the registry value, the dialog's choice, and
// the argument. The host's buffer is a heap block of exactly 2,048 bytes, so
// a write past it trips the address sanitizer. Each result must be one the
// command may give, and no process or registry handle may stay open.
#include <fuzzer/FuzzedDataProvider.h>

#include <algorithm>
#include <array>
#include <cinttypes>
#include <climits>
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <initializer_list>
#include <iterator>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "frame/commands.h"
#include "frame/text.h"
#include "tests/fake/call_command.h"
#include "tests/fake/fake_player.h"

namespace {

using fake::Player;
using kelotra::PlayerRequest;

using fake::kHostBufferSize;
constexpr std::size_t kLongestEntryText = 255;

using Command = kelotra::NamedCommand;
constexpr auto& kCommands = kelotra::kCommandTable;

constexpr PlayerRequest kRequests[] = {
    PlayerRequest::Version,
    PlayerRequest::ClearList,
    PlayerRequest::PlaybackStatus,
    PlayerRequest::OutputTime,
    PlayerRequest::JumpToTime,
    PlayerRequest::SelectEntry,
    PlayerRequest::Volume,
    PlayerRequest::ListLength,
    PlayerRequest::ListPosition,
    PlayerRequest::StreamInfo,
    PlayerRequest::Restart,
    PlayerRequest::EntryFileAddress,
    PlayerRequest::EntryTitleAddress,
    PlayerRequest::QueryShuffle,
    PlayerRequest::QueryRepeat,
    PlayerRequest::ChangeShuffle,
    PlayerRequest::ChangeRepeat,
};

constexpr const char* kKeywords[] = {"play",  "stop",  "pause", "next", "previous", "shuffle", "repeat",
                                     "check", "force", "fi",    "num",  "dec",      "oct",     "dock"};

// Lengths at which the library's own buffers and the record's field end;
// raw input seldom reaches them by itself.
constexpr std::size_t kEdges[] = {0,   1,   7,    8,    9,    254,  255,  256,  257,  258,  259,  260,
                                  261, 262, 1011, 1012, 1013, 1022, 1023, 1024, 1025, 2046, 2047, 2048};

std::size_t ConsumeLength(FuzzedDataProvider& in, std::size_t longest) {
    if (in.ConsumeBool()) return std::min(in.PickValueInArray(kEdges), longest);
    return in.ConsumeIntegralInRange<std::size_t>(0, longest);
}

// Bytes of the input, or a short piece of it repeated to a chosen length.
std::string ConsumeText(FuzzedDataProvider& in, std::size_t longest) {
    if (in.ConsumeBool()) return in.ConsumeRandomLengthString(longest);
    const std::size_t length = ConsumeLength(in, longest);
    std::string text = in.ConsumeRandomLengthString(16);
    if (text.empty()) text = "x";
    text.reserve(2 * std::max(length, text.size()));
    while (text.size() < length) text += text;  // doubled: a few copies, not a loop per byte
    text.resize(length);
    return text;
}

std::int32_t ConsumeReply(FuzzedDataProvider& in) {
    static constexpr std::int32_t kTelling[] = {0, 1, 2, 3, 4, 5, -1, 255, 256, -666, 0x5001, INT32_MIN, INT32_MAX};
    return in.ConsumeBool() ? in.PickValueInArray(kTelling) : in.ConsumeIntegral<std::int32_t>();
}

std::string ConsumeArgument(FuzzedDataProvider& in) {
    switch (in.ConsumeIntegralInRange(0, 2)) {
        case 0: {
            std::string keyword = in.PickValueInArray(kKeywords);
            if (in.ConsumeBool()) return keyword;
            for (char& c : keyword) {
                if (in.ConsumeBool()) c = static_cast<char>(c - 'a' + 'A');
            }
            return keyword;
        }
        case 1: {
            const std::string prefix = in.ConsumeRandomLengthString(4);
            char digits[32];
            std::snprintf(digits, sizeof digits, "%" PRId64, in.ConsumeIntegral<std::int64_t>());
            return prefix + digits + in.ConsumeRandomLengthString(4);
        }
        default: return ConsumeText(in, kHostBufferSize - 1);
    }
}

// Scripts the whole fake from the input: the switches first, so that a short
// input still sets them, the texts last.
void ScriptPlayer(FuzzedDataProvider& in) {
    fake::FakePlayer& p = Player();
    p.Reset();
    p.recordCalls = false;
    p.mainWindow = in.ConsumeBool();
    p.playlistWindow = in.ConsumeBool();
    p.studioWindow = in.ConsumeBool();
    p.activeWindow = in.ConsumeBool();
    if (in.ConsumeBool()) p.processId = 0;
    p.processOpens = in.ConsumeBool();
    p.keyExists = in.ConsumeBool();
    const bool hasValue = in.ConsumeBool();
    p.valueType = in.ConsumeIntegral<std::uint32_t>();
    if (in.ConsumeBool()) p.staleBytes = in.ConsumeIntegral<char>();
    const bool hasChosenFile = in.ConsumeBool();

    // The player may close or open its windows after any message.
    const std::size_t changeAfter = in.ConsumeIntegralInRange<std::size_t>(0, 6);
    const bool mainAfter = in.ConsumeBool();
    const bool playlistAfter = in.ConsumeBool();
    if (changeAfter > 0) {
        p.afterMessage = [=](const fake::Message&) {
            if (Player().sent.size() != changeAfter) return;
            Player().mainWindow = mainAfter;
            Player().playlistWindow = playlistAfter;
        };
    }

    // Kept from input to input, so that scripting the replies allocates nothing.
    static std::vector<std::int32_t> addresses;
    static std::vector<std::int32_t> values;
    addresses.clear();
    for (const PlayerRequest request : kRequests) {
        values.resize(in.ConsumeIntegralInRange(0, 3));
        for (std::int32_t& value : values) value = ConsumeReply(in);
        if (request == PlayerRequest::EntryFileAddress || request == PlayerRequest::EntryTitleAddress) {
            addresses.insert(addresses.end(), values.begin(), values.end());
        }
        p.Reply(request, values);
    }
    values.resize(in.ConsumeIntegralInRange(0, 2));
    for (std::int32_t& value : values) value = ConsumeReply(in);
    p.ReplyToInsert(values);

    addresses.push_back(0);  // what an unscripted address request answers
    for (const std::int32_t address : addresses) {
        if (in.ConsumeBool()) p.PutText(static_cast<std::uint32_t>(address), ConsumeText(in, 300));
    }
    static constexpr const char* kMarkers[] = {"", " - Winamp", "   - WINAMP", "- winamp xyz", " -Winamp"};
    for (int count = in.ConsumeIntegralInRange(0, 3); count > 0; --count) {
        p.captions.push_back(ConsumeText(in, 2100) + in.PickValueInArray(kMarkers));
    }
    if (hasValue) p.defaultValue = ConsumeText(in, 1100);
    if (hasChosenFile) p.chosenFile = ConsumeText(in, 2100);
}

// One call as the checks see it.
struct Run {
    const char* command;
    std::string argument;  // up to its NUL
    std::string folded;
    std::array<char, kHostBufferSize> before;  // the whole host buffer before the call
    const char* buffer;
    std::string result;
    bool mainAtStart;
    bool playlistAtStart;
};

[[noreturn]] void Fail(const Run& run, const char* what) {
    std::fprintf(stderr, "commands_fuzz: %s: %s\n  argument (%zu bytes): \"%s\"\n  result (%zu bytes): \"%s\"\n",
                 run.command, what, run.argument.size(), run.argument.c_str(), run.result.size(), run.result.c_str());
    std::abort();
}

void Require(const Run& run, bool condition, const char* what) {
    if (!condition) Fail(run, what);
}

// "%d" exactly: no blanks, no plus sign, no leading zeros, within 32 bits.
bool IsNumber(const std::string& text, long long lowest = INT32_MIN, long long highest = INT32_MAX) {
    if (text.empty() || text.size() > 11) return false;
    char* end = nullptr;
    const long long value = std::strtoll(text.c_str(), &end, 10);
    char back[16];
    std::snprintf(back, sizeof back, "%lld", value);
    return *end == '\0' && value >= lowest && value <= highest && text == back;
}

bool IsOctal(const std::string& text) {
    if (text.empty() || text.size() > 11 || text.find_first_not_of("01234567") != std::string::npos) return false;
    const unsigned long long value = std::strtoull(text.c_str(), nullptr, 8);
    char back[16];
    std::snprintf(back, sizeof back, "%llo", value);
    return value <= UINT32_MAX && text == back;
}

// A hex digit, a dot, then none, one or two hex digits.
bool IsDottedVersion(const std::string& text) {
    const auto hex = [](char c) { return (c >= '0' && c <= '9') || (c >= 'a' && c <= 'f'); };
    if (text.size() < 2 || text.size() > 4 || !hex(text[0]) || text[1] != '.') return false;
    return std::all_of(text.begin() + 2, text.end(), hex);
}

bool IsOneOf(const std::string& text, std::initializer_list<const char*> texts) {
    return std::any_of(texts.begin(), texts.end(), [&](const char* t) { return text == t; });
}

// A part of a caption as a 2,048-byte read gives it.
bool IsFromCaption(const std::string& text) {
    if (text.empty()) return true;
    return std::any_of(Player().captions.begin(), Player().captions.end(), [&](const std::string& caption) {
        // The text up to its NUL, at most 2,047 characters.
        const std::string_view read(caption.c_str(), std::min(std::strlen(caption.c_str()), kHostBufferSize - 1));
        return read.find(text) != std::string_view::npos;
    });
}

// The empty text, or a text the player holds, cut to 255 characters, at an
// address whose 256 bytes can be read whole.
bool IsEntryText(const std::string& text) {
    if (text.empty()) return true;
    return std::any_of(Player().memory.begin(), Player().memory.end(), [&](const auto& entry) {
        const std::string& bytes = entry.second;
        if (bytes.size() <= kLongestEntryText) return false;
        return text == std::string_view(bytes.c_str(), std::min(std::strlen(bytes.c_str()), kLongestEntryText));
    });
}

// The folder as the registry holds it: up to its NUL, or all of a value of
// fewer than 1,024 bytes without one; false when no folder is readable.
bool ReadableFolder(std::string* folder) {
    const auto& value = Player().defaultValue;
    if (!Player().keyExists || !value || value->size() > 1024) return false;
    const std::size_t end = value->find('\0');
    if (end == std::string::npos && value->size() == 1024) return false;
    *folder = value->substr(0, end);
    return true;
}

constexpr const char* kStateTexts[] = {
    "Winamp 3.x is not supported!",
    "Winamp 3.x ei ole tuettu!",
    "Winamp 2.x/5.x is not running!",
    "Winamp 2.x/5.x ei ole p\xE4\xE4ll\xE4!",
    "Stopped",
    "Pys\xE4ytetty",
    "Very Very Unknown Error :)",
    "Todella Todella Outo Virhe :)",
    "0",
    "1",
    "2",
    "3",
};

void CheckTitle(const Run& run) {
    if (run.folded == "check") return Require(run, IsOneOf(run.result, {"0", "1", "2", "3"}), "not a state code");
    const bool stateText = std::any_of(std::begin(kStateTexts), std::end(kStateTexts),
                                       [&](const char* text) { return run.result == text; });
    Require(run, stateText || (run.mainAtStart && IsFromCaption(run.result)), "neither a state nor from the caption");
}

void CheckEntryText(const Run& run) {
    if (!run.mainAtStart) return Require(run, run.result == "0", "a text without the player");
    Require(run, run.result == "0" || IsEntryText(run.result), "not a text the player holds");
}

void CheckNumberOr(const Run& run, const char* failure, bool guard) {
    if (!guard) return Require(run, run.result == failure, "not the failure text");
    Require(run, run.result == failure || IsNumber(run.result), "not a number");
}

void CheckFolder(const Run& run, const char* noKey, const char* noValue) {
    std::string folder;
    if (!Player().keyExists) return Require(run, run.result == noKey, "the key was missing");
    if (!ReadableFolder(&folder)) return Require(run, run.result == noValue, "the value was unreadable");
    if (std::strcmp(run.command, "GetWinampDir") == 0) return Require(run, run.result == folder, "not the folder");
    const std::string path = folder + "\\winamp.exe";
    const auto& launches = Player().launches;
    if (path.size() > 1023) return Require(run, run.result == noValue && launches.empty(), "a path too long was used");
    if (run.mainAtStart) return Require(run, run.result == "0" && launches.empty(), "a launch beside a running player");
    Require(run, run.result == "1" && launches.size() == 1 && launches[0].file == path, "not the folder's executable");
}

struct Form {
    const char* command;
    void (*check)(const Run&);
};

// What each command may leave in the buffer. A command missing here is still
// run and held to the checks that every command must pass.
const Form kForms[] = {
    {"CloseWinamp", [](const Run& r) { Require(r, r.result == (r.mainAtStart ? "1" : "0"), "not 1 or 0"); }},
    {"Control",
     [](const Run& r) {
         const bool keyword = IsOneOf(r.folded, {"play", "stop", "pause", "next", "previous", "shuffle", "repeat"});
         Require(r, r.result == "0" || (r.mainAtStart && keyword && r.result == r.folded), "not the keyword or 0");
     }},
    {"GetBitrate", [](const Run& r) { CheckNumberOr(r, "0", r.mainAtStart); }},
    {"GetChannels", [](const Run& r) { CheckNumberOr(r, "0", r.mainAtStart); }},
    {"GetFile", CheckEntryText},
    {"GetFileNameDialog",
     [](const Run& r) {
         if (!r.mainAtStart) return Require(r, r.result == "0", "a dialog without the player");
         const auto& chosen = Player().chosenFile;
         const bool fits = chosen && chosen->size() < kHostBufferSize;
         Require(r, r.result == (fits ? chosen->c_str() : "2"), "not the chosen file or 2");
     }},
    {"GetKhz", [](const Run& r) { CheckNumberOr(r, "0", r.mainAtStart); }},
    {"GetListLength", [](const Run& r) { CheckNumberOr(r, "0", r.mainAtStart); }},
    {"GetListPosition", [](const Run& r) { CheckNumberOr(r, "0", r.mainAtStart); }},
    {"GetListTitle", CheckEntryText},
    {"GetMode",
     [](const Run& r) {
         CheckNumberOr(r, "900", r.mainAtStart && IsOneOf(r.folded, {"shuffle", "repeat"}));
     }},
    {"GetPosition", [](const Run& r) { Require(r, IsNumber(r.result, 0), "not a position"); }},
    {"GetTime", [](const Run& r) { Require(r, r.result == "Live" || IsNumber(r.result, 0), "not a length"); }},
    {"GetTitle", CheckTitle},
    {"GetVersio", [](const Run& r) { Require(r, r.result == "2.6", "not the library's version"); }},
    {"GetVolume", [](const Run& r) { CheckNumberOr(r, "900", r.mainAtStart); }},
    {"GetWinampDir", [](const Run& r) { CheckFolder(r, "0", "1"); }},
    {"GetWinampVersion",
     [](const Run& r) {
         if (!r.mainAtStart) return Require(r, r.result == "0", "a version without the player");
         const bool form = r.folded == "dec"   ? IsNumber(r.result)
                           : r.folded == "oct" ? IsOctal(r.result)
                                               : IsDottedVersion(r.result);
         Require(r, form, "not the version in the form asked for");
     }},
    {"RestartWinamp", [](const Run& r) { Require(r, r.result == (r.mainAtStart ? "1" : "0"), "not 1 or 0"); }},
    {"SetListAdd", [](const Run& r) { CheckNumberOr(r, "900", r.playlistAtStart); }},
    {"SetListClear", [](const Run& r) { CheckNumberOr(r, "900", r.mainAtStart); }},
    {"SetListFile", [](const Run& r) { CheckNumberOr(r, "900", r.playlistAtStart); }},
    {"SetListPosition",
     [](const Run& r) {
         Require(r, IsOneOf(r.result, {"0", "1"}), "not 1 or 0");
     }},
    {"SetListRemove",
     [](const Run& r) {
         const bool untouched = std::memcmp(r.buffer, r.before.data(), kHostBufferSize) == 0;
         Require(r, r.result == "0" || (r.playlistAtStart && untouched), "neither 0 nor the argument untouched");
     }},
    {"SetPosition",
     [](const Run& r) {
         Require(r, IsOneOf(r.result, {"0", "1"}), "not 1 or 0");
     }},
    {"SetVolume",
     [](const Run& r) {
         const bool level =
             IsNumber(r.result, 0, 255) && r.result == std::to_string(kelotra::ParseInt(r.argument.c_str()));
         Require(r, r.result == "900" || (r.mainAtStart && level), "not the level set or 900");
     }},
    {"StartWinamp", [](const Run& r) { CheckFolder(r, "2", "3"); }},
};

// What holds for every command, listed or not.
void CheckCommon(const Run& run) {
    const fake::FakePlayer& p = Player();
    Require(run, p.openProcesses == 0, "a process handle was left open");
    Require(run, p.openKeys == 0, "a registry key was left open");
    Require(run, p.launches.size() <= 1 && p.dialogs.size() <= 1, "more than one launch or dialog");
    for (const fake::Message& m : p.sent) {
        if (!m.copyData) continue;
        Require(run, m.copyData->cbData == sizeof(kelotra::InsertFileRecord), "an insert record of the wrong size");
        Require(run, m.copyData->path.size() < kelotra::kInsertPathSize, "an insert path without its NUL");
        Require(run, run.argument == m.copyData->path, "an insert path other than the argument");
    }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    FuzzedDataProvider in(data, size);
    const Command& command = kCommands[in.ConsumeIntegralInRange<std::size_t>(0, std::size(kCommands) - 1)];
    const std::string argument = ConsumeArgument(in);
    const char stale = in.ConsumeIntegral<char>();
    ScriptPlayer(in);

    // The host's buffer: exactly 2,048 bytes, stale bytes behind the argument;
    // one block for every input, so that a write past it still trips the sanitizer.
    static const std::unique_ptr<char[]> buffer(new char[kHostBufferSize]);
    std::memset(buffer.get(), stale, kHostBufferSize);
    std::memcpy(buffer.get(), argument.data(), std::min(argument.size(), kHostBufferSize - 1));
    buffer[std::min(argument.size(), kHostBufferSize - 1)] = '\0';

    Run run{command.name, buffer.get(), {}, {}, buffer.get(), {}, Player().mainWindow, Player().playlistWindow};
    run.folded = run.argument;
    kelotra::LowercaseAscii(run.folded.data());
    std::memcpy(run.before.data(), buffer.get(), kHostBufferSize);

    command.run(buffer.get());

    Require(run, std::memchr(buffer.get(), '\0', kHostBufferSize) != nullptr, "the result has no NUL in the buffer");
    run.result = buffer.get();
    CheckCommon(run);
    for (const Form& form : kForms) {
        if (std::strcmp(form.command, command.name) == 0) form.check(run);
    }
    // Nothing of this input stays on the heap: libFuzzer runs an input again to
    // look for a leak whenever it ends with more allocations than frees.
    Player().Reset();
    return 0;
}
