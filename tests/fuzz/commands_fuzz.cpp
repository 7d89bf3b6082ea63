// Every exported command against a fake player scripted by the fuzz input:
// which windows exist and when they vanish, whether the editor is a child
// window, every reply, the captions (ANSI and wide), the texts in the
// player's memory, the registry value, the dialog's choice, the answers to a
// tag request (short, unterminated, of an odd size, of another code or
// sender, several, late, none), and the argument.
// The host's buffer is a heap block of exactly 2,048 bytes, so a write past
// it trips the address sanitizer. Each result must be one the command may
// give, every result of a UTF-8 twin well-formed UTF-8, and no process or
// registry handle may stay open.
#include <fuzzer/FuzzedDataProvider.h>

#include <algorithm>
#include <array>
#include <cctype>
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
#include <optional>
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
constexpr std::size_t kInstallValueUnits = 1024;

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
    PlayerRequest::EntryTitleWideAddress,
    PlayerRequest::EntryFileWideAddress,
    PlayerRequest::WindowHandle,
    PlayerRequest::QueryShuffle,
    PlayerRequest::QueryRepeat,
    PlayerRequest::ChangeShuffle,
    PlayerRequest::ChangeRepeat,
    PlayerRequest::ChangeRating,
    PlayerRequest::QueryRating,
    PlayerRequest::CurrentFileWideAddress,
};

constexpr const char* kKeywords[] = {
    "play", "stop", "pause", "next", "previous", "shuffle", "repeat", "check", "force",    "fi",
    "num",  "dec",  "oct",   "dock", "album",    "year 2",  "rating", "1 a",   "2 song a", "1 \xC3\xA4\xC3\x84"};

// Lengths at which the library's own buffers and the record's field end;
// raw input seldom reaches them by itself.
constexpr std::size_t kEdges[] = {0,   1,   7,    8,    9,    254,  255,  256,  257,  258,  259,  260,
                                  261, 262, 1011, 1012, 1013, 1022, 1023, 1024, 1025, 2046, 2047, 2048};

// The longest playlist a search runs through.
constexpr std::int32_t kLongestSearch = 300;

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

// The fake's window handles, that the window request may name.
const std::int32_t kMainHandle = fake::HandleValue(fake::kMain);
const std::int32_t kPlaylistHandle = fake::HandleValue(fake::kPlaylist);

std::int32_t ConsumeReply(FuzzedDataProvider& in) {
    static const std::int32_t kTelling[] = {0,
                                            1,
                                            2,
                                            3,
                                            4,
                                            5,
                                            -1,
                                            255,
                                            256,
                                            -666,
                                            0x5001,
                                            0x5030,
                                            0x502F,
                                            0x5092,
                                            0x2081,
                                            kMainHandle,
                                            kPlaylistHandle,
                                            INT32_MIN,
                                            INT32_MAX};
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

// What the window request answers first, and after which message the
// windows change (0: never), as scripted for this input.
struct Scripted {
    std::int32_t windowReply;
    std::size_t changeAfter;
};
Scripted scripted;

// Bytes taken two at a time as UTF-16 units, an odd last byte dropped.
std::u16string Units(const std::string& bytes) {
    std::u16string units;
    for (std::size_t i = 0; i + 1 < bytes.size(); i += 2) {
        units +=
            static_cast<char16_t>(static_cast<unsigned char>(bytes[i]) | static_cast<unsigned char>(bytes[i + 1]) << 8);
    }
    return units;
}

// An answer to a tag request: mostly the player's own, else any block from
// any sender, of any size up to past the 2,047 units a result can hold.
fake::CopyDataAnswer ConsumeAnswer(FuzzedDataProvider& in) {
    if (in.ConsumeBool()) return fake::TagAnswer(Units(ConsumeText(in, 2048)));
    fake::CopyDataAnswer answer;
    answer.sender = in.PickValueInArray({fake::kMain, fake::kMain, fake::kPlaylist, fake::kActive, fake::kNoWindow});
    answer.dwData = in.ConsumeBool() ? kelotra::kTagValueCode
                                     : in.PickValueInArray<std::uint64_t>({kelotra::kCurrentFileCode, 0, 1, 3026});
    answer.data = ConsumeText(in, 4200);
    answer.nullData = in.ConsumeIntegralInRange(0, 7) == 0;
    return answer;
}

// Scripts the whole fake from the input: the switches first, so that a short
// input still sets them, the texts last.
void ScriptPlayer(FuzzedDataProvider& in) {
    fake::FakePlayer& p = Player();
    p.Reset();
    p.recordCalls = false;
    p.mainWindow = in.ConsumeBool();
    p.playlistWindow = in.ConsumeBool();
    p.playlistEmbedded = in.ConsumeBool();
    p.playlistClass = in.PickValueInArray({"Winamp PE", "Winamp PE2", "Winamp P"});
    p.studioWindow = in.ConsumeBool();
    p.activeWindow = in.ConsumeBool();
    if (in.ConsumeBool()) p.processId = 0;
    p.processOpens = in.ConsumeBool();
    p.keyExists = in.ConsumeBool();
    const bool hasValue = in.ConsumeBool();
    p.valueType = in.ConsumeIntegral<std::uint32_t>();
    if (in.ConsumeBool()) p.staleBytes = in.ConsumeIntegral<char>();
    const bool hasChosenFile = in.ConsumeBool();
    const bool hasWideValue = in.ConsumeBool();
    const bool hasWideChosenFile = in.ConsumeBool();
    p.codePage = in.PickValueInArray({fake::kWestern, fake::kJapanese, fake::kUtf8});

    // The player may close or open its windows after any message.
    const std::size_t changeAfter = in.ConsumeIntegralInRange<std::size_t>(0, 6);
    scripted = {0, changeAfter};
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
        if (request == PlayerRequest::EntryFileAddress || request == PlayerRequest::EntryTitleAddress ||
            request == PlayerRequest::EntryFileWideAddress || request == PlayerRequest::EntryTitleWideAddress ||
            request == PlayerRequest::CurrentFileWideAddress) {
            addresses.insert(addresses.end(), values.begin(), values.end());
        }
        p.Reply(request, values);
        if (request == PlayerRequest::WindowHandle && !values.empty()) scripted.windowReply = values[0];
    }
    values.resize(in.ConsumeIntegralInRange(0, 2));
    for (std::int32_t& value : values) value = ConsumeReply(in);
    p.ReplyToInsert(values);

    addresses.push_back(0);  // what an unscripted address request answers
    // Long enough for a wide text's 2,080 bytes now and then.
    for (const std::int32_t address : addresses) {
        if (in.ConsumeBool()) p.PutText(static_cast<std::uint32_t>(address), ConsumeText(in, 2200));
    }
    static constexpr const char* kMarkers[] = {"", " - Winamp", "   - WINAMP", "- winamp xyz", " -Winamp"};
    for (int count = in.ConsumeIntegralInRange(0, 3); count > 0; --count) {
        p.captions.push_back(ConsumeText(in, 2100) + in.PickValueInArray(kMarkers));
    }
    for (int count = in.ConsumeIntegralInRange(0, 2); count > 0; --count) {
        p.wideCaptions.push_back(Units(ConsumeText(in, 4200)) + fake::FromCodePage(in.PickValueInArray(kMarkers)));
    }
    p.messageWindowOpens = in.ConsumeBool() || in.ConsumeBool();
    for (int count = in.ConsumeIntegralInRange(0, 3); count > 0; --count) p.tagAnswers.push_back(ConsumeAnswer(in));
    if (in.ConsumeIntegralInRange(0, 3) == 0) p.lateAnswers.push_back(ConsumeAnswer(in));
    if (hasValue) p.defaultValue = ConsumeText(in, 1100);
    if (hasChosenFile) p.chosenFile = ConsumeText(in, 2100);
    if (hasWideValue) p.wideDefaultValue = Units(ConsumeText(in, 2200));
    if (hasWideChosenFile) p.chosenWideFile = Units(ConsumeText(in, 4200));
}

// Whether the editor lookup finds an editor: the top-level one, or a child
// window that the main window names, of the editor's class.
bool EditorAtStart() {
    const fake::FakePlayer& p = Player();
    if (!p.playlistEmbedded) return p.playlistWindow;
    return p.playlistWindow && p.mainWindow && scripted.windowReply == kPlaylistHandle &&
           p.playlistClass == "Winamp PE";
}

// Unless a top-level editor is found at once, the windows may change after
// the window request, before the class is looked up: then either outcome is
// right.
bool EditorKnown() { return (!Player().playlistEmbedded && Player().playlistWindow) || scripted.changeAfter != 1; }

// One call as the checks see it.
struct Run {
    const char* command;
    std::string argument;  // up to its NUL
    std::string folded;
    std::array<char, kHostBufferSize> before;  // the whole host buffer before the call
    const char* buffer;
    std::string result;
    bool mainAtStart;
    bool playlistAtStart;  // an editor the lookup finds, as far as that is known before the call
    bool playlistKnown;    // false when the player may change in the middle of the lookup itself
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

// The number of bytes a UTF-8 sequence takes by its first byte; 0 for a byte
// that starts none.
std::size_t Utf8SequenceLength(unsigned lead) {
    if (lead < 0x80) return 1;
    if (lead >= 0xC2 && lead <= 0xDF) return 2;
    if (lead >= 0xE0 && lead <= 0xEF) return 3;
    return lead >= 0xF0 && lead <= 0xF4 ? 4 : 0;
}

// Whether every sequence in the text has the continuation bytes its first
// byte calls for.
bool Utf8SequencesComplete(std::string_view text) {
    for (std::size_t i = 0; i < text.size();) {
        const std::size_t length = Utf8SequenceLength(static_cast<unsigned char>(text[i]));
        if (length == 0 || text.size() - i < length) return false;
        for (std::size_t k = 1; k < length; ++k) {
            if ((static_cast<unsigned char>(text[i + k]) & 0xC0) != 0x80) return false;
        }
        i += length;
    }
    return true;
}

// Whether the text's last character is whole in the fake's code page: no
// lead byte of 932 left without its trail byte, no UTF-8 sequence short of
// its continuation bytes. Bytes that are no UTF-8 before the last sequence
// hold no character to keep whole: the cut only drops a last one short of
// its continuations.
bool EndsWhole(const std::string& text) {
    const auto byte = [&](std::size_t i) { return static_cast<unsigned char>(text[i]); };
    if (Player().codePage == fake::kJapanese) {
        std::size_t i = 0;
        while (i < text.size()) {
            const bool lead = (byte(i) >= 0x81 && byte(i) <= 0x9F) || (byte(i) >= 0xE0 && byte(i) <= 0xFC);
            i += lead ? 2 : 1;
        }
        return i == text.size();
    }
    if (Player().codePage != fake::kUtf8) return true;
    std::size_t start = text.size();
    while (start > 0 && text.size() - start < 3 && (byte(start - 1) & 0xC0) == 0x80) --start;
    if (start == 0) return true;
    if (!Utf8SequencesComplete(std::string_view(text).substr(0, start - 1))) return true;
    const std::size_t length = std::max<std::size_t>(Utf8SequenceLength(byte(start - 1)), 1);
    return text.size() - (start - 1) >= length;
}

// The empty text, or a text the player holds, cut to 255 bytes, at an address
// whose 256 bytes can be read whole; in a multi-byte code page up to three
// bytes shorter, so that it ends whole.
bool IsEntryText(const std::string& text) {
    if (text.empty()) return true;
    if (!EndsWhole(text)) return false;
    return std::any_of(Player().memory.begin(), Player().memory.end(), [&](const auto& entry) {
        const std::string& bytes = entry.second;
        if (bytes.size() <= kLongestEntryText) return false;
        const std::string_view held(bytes.c_str(), std::min(std::strlen(bytes.c_str()), kLongestEntryText));
        const std::size_t shorter = Player().codePage == fake::kWestern ? 0 : 3;
        return held.substr(0, text.size()) == text && held.size() - text.size() <= shorter;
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

// Well-formed UTF-8, read against the standard's table of well-formed byte
// sequences.
bool IsUtf8(const std::string& text) {
    for (std::size_t i = 0; i < text.size();) {
        const auto b = [&](std::size_t k) -> unsigned {
            return i + k < text.size() ? static_cast<unsigned char>(text[i + k]) : 0u;
        };
        const unsigned lead = b(0);
        std::size_t length = 1;
        unsigned low = 0x80;
        unsigned high = 0xBF;
        if (lead < 0x80) {
            ++i;
            continue;
        }
        if (lead >= 0xC2 && lead <= 0xDF) {
            length = 2;
        } else if (lead >= 0xE0 && lead <= 0xEF) {
            length = 3;
            low = lead == 0xE0 ? 0xA0 : 0x80;
            high = lead == 0xED ? 0x9F : 0xBF;
        } else if (lead >= 0xF0 && lead <= 0xF4) {
            length = 4;
            low = lead == 0xF0 ? 0x90 : 0x80;
            high = lead == 0xF4 ? 0x8F : 0xBF;
        } else {
            return false;
        }
        if (b(1) < low || b(1) > high) return false;
        for (std::size_t k = 2; k < length; ++k) {
            if (b(k) < 0x80 || b(k) > 0xBF) return false;
        }
        i += length;
    }
    return true;
}

// The UTF-8 of `units` up to their first 0, if it fits 2,047 bytes.
std::optional<std::string> WholeUtf8(const std::u16string& units) {
    const std::string text = fake::Utf8Of(units.substr(0, units.find(u'\0')));
    if (text.size() > kHostBufferSize - 1) return std::nullopt;
    return text;
}

constexpr const char* kUtf8StateTexts[] = {
    "Winamp 3.x is not supported!",
    "Winamp 3.x ei ole tuettu!",
    "Winamp 2.x/5.x is not running!",
    "Winamp 2.x/5.x ei ole p\xC3\xA4\xC3\xA4ll\xC3\xA4!",
    "Stopped",
    "Pys\xC3\xA4ytetty",
    "Very Very Unknown Error :)",
    "Todella Todella Outo Virhe :)",
};

void CheckTitleUtf8(const Run& run) {
    if (run.folded == "check") return Require(run, IsOneOf(run.result, {"0", "1", "2", "3"}), "not a state code");
    const bool stateText = std::any_of(std::begin(kUtf8StateTexts), std::end(kUtf8StateTexts),
                                       [&](const char* text) { return run.result == text; });
    Require(run, stateText || IsOneOf(run.result, {"0", "1", "2", "3"}) || run.mainAtStart,
            "neither a state nor a caption");
}

void CheckEntryTextUtf8(const Run& run) {
    if (!run.mainAtStart) Require(run, run.result == "0", "a text without the player");
}

// "0", or the number of an entry at or after the one the argument names.
void CheckSearch(const Run& run) {
    if (!run.mainAtStart) return Require(run, run.result == "0", "an entry without the player");
    const std::int32_t first = kelotra::ParseInt(run.argument.c_str());
    Require(run, run.result == "0" || IsNumber(run.result, first < 1 ? 1 : first), "not an entry from N on");
}

void CheckFolderUtf8(const Run& run) {
    const fake::FakePlayer& p = Player();
    if (!p.keyExists) return Require(run, run.result == "0", "the key was missing");
    const std::optional<std::u16string> units = p.wideDefaultValue ? p.wideDefaultValue
                                                : p.defaultValue
                                                    ? std::optional<std::u16string>(fake::FromCodePage(*p.defaultValue))
                                                    : std::nullopt;
    const std::optional<std::string> folder =
        units && units->size() <= kInstallValueUnits ? WholeUtf8(*units) : std::nullopt;
    Require(run, run.result == folder.value_or("1"), "not the folder in UTF-8, or 1");
}

void CheckDialogUtf8(const Run& run) {
    if (!run.mainAtStart) return Require(run, run.result == "0", "a dialog without the player");
    const fake::FakePlayer& p = Player();
    const std::optional<std::u16string> chosen = p.chosenWideFile ? p.chosenWideFile
                                                 : p.chosenFile
                                                     ? std::optional<std::u16string>(fake::FromCodePage(*p.chosenFile))
                                                     : std::nullopt;
    const std::optional<std::string> path =
        chosen && chosen->size() < kHostBufferSize ? WholeUtf8(*chosen) : std::nullopt;
    Require(run, run.result == path.value_or("2"), "not the chosen file in UTF-8, or 2");
}

// The value the first answer that counts gives, as the library must take
// it: only while its request was asked, from the main window, with the tag
// code; at most 2,047 units of it, up to the first 0 (a pair that this limit
// splits losing its first half). Nothing when nothing was asked.
std::optional<std::u16string> CountedTagValue() {
    const fake::FakePlayer& p = Player();
    const bool asked = std::any_of(p.sent.begin(), p.sent.end(), [](const fake::Message& m) {
        return m.copyData && m.copyData->dwData == kelotra::kTagValueCode;
    });
    if (!asked) return std::nullopt;
    for (const fake::CopyDataAnswer& answer : p.tagAnswers) {
        if (answer.sender != fake::kMain || answer.dwData != kelotra::kTagValueCode) continue;
        if (answer.nullData) return std::u16string();
        std::u16string units = Units(answer.data);
        const bool limited = units.size() > kHostBufferSize - 1;
        if (limited) units.resize(kHostBufferSize - 1);
        const std::size_t end = units.find(u'\0');
        if (end != std::u16string::npos) {
            units.resize(end);
        } else if (limited && units.back() >= 0xD800 && units.back() < 0xDC00) {
            units.pop_back();
        }
        return units;
    }
    return std::u16string();
}

// The characters of `units` one by one in UTF-8 or the fake's code page (its
// "?" for what it lacks), as long as they fit 2,047 bytes whole; a lone
// surrogate as U+FFFD.
std::string WholeCharacters(const std::u16string& units, bool utf8) {
    std::string out;
    for (std::size_t i = 0; i < units.size();) {
        const bool pair = units[i] >= 0xD800 && units[i] < 0xDC00 && i + 1 < units.size() && units[i + 1] >= 0xDC00 &&
                          units[i + 1] < 0xE000;
        const bool lone = !pair && units[i] >= 0xD800 && units[i] < 0xE000;
        const std::u16string character = lone ? std::u16string(1, u'\uFFFD') : units.substr(i, pair ? 2 : 1);
        bool unused = false;
        const std::string bytes = utf8   ? fake::Utf8Of(character)
                                  : pair ? std::string("?")
                                         : fake::ToCodePage(character, &unused).value_or("?");
        if (out.size() + bytes.size() > kHostBufferSize - 1) break;
        out += bytes;
        i += lone ? 1 : character.size();
    }
    return out;
}

void CheckTag(const Run& run) {
    const std::optional<std::u16string> value = CountedTagValue();
    const bool twin = std::strcmp(run.command, "GetTagUtf8") == 0;
    if (!value) return Require(run, run.result.empty(), "a value without asking");
    const bool utf8 = twin || Player().codePage == fake::kUtf8;
    Require(run, run.result == WholeCharacters(*value, utf8), "not the answer's value cut at a whole character");
}

// The field the argument begins with, as the request must carry it.
std::string FieldOf(const std::string& argument) {
    const auto field = [](char c) { return std::isalnum(static_cast<unsigned char>(c)) != 0 || c == '_' || c == '-'; };
    return argument.substr(0, std::find_if_not(argument.begin(), argument.end(), field) - argument.begin());
}

// A tag request: "path\0field\0" from a tag command, to the main window,
// naming the window the command made, its size exactly the two strings.
void CheckTagRequest(const Run& run, const fake::Message& m) {
    Require(run, std::string_view(run.command).substr(0, 6) == "GetTag", "a tag request from another command");
    Require(run, m.window == fake::kMain && m.wParam == fake::HandleValue(fake::kMessage),
            "a tag request not naming the command's window");
    const std::string field = FieldOf(run.argument);
    Require(run, !field.empty() && field.size() <= 63 && m.copyData->field == field, "a request for another field");
    const std::size_t units = m.copyData->widePath.size() + 1 + field.size() + 1;
    Require(run, !m.copyData->widePath.empty() && m.copyData->cbData == units * sizeof(char16_t),
            "a request block of the wrong size");
}

void CheckSetRating(const Run& run) {
    const std::int32_t rating = kelotra::ParseInt(run.argument.c_str());
    const bool sends = run.mainAtStart && rating >= 0 && rating <= 5;
    if (!sends) Require(run, run.result == "0" && Player().sent.empty(), "a rating sent that may not be");
    CheckNumberOr(run, "0", sends);
}

// A command that needs the editor: its failure text unless the lookup found one.
void CheckEditorNumber(const Run& run) {
    if (!run.playlistKnown) return Require(run, run.result == "900" || IsNumber(run.result), "not a number or 900");
    CheckNumberOr(run, "900", run.playlistAtStart);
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
    {"SetListAdd", CheckEditorNumber},
    {"SetListClear", [](const Run& r) { CheckNumberOr(r, "900", r.mainAtStart); }},
    {"SetListFile", CheckEditorNumber},
    {"SetListPosition",
     [](const Run& r) {
         Require(r, IsOneOf(r.result, {"0", "1"}), "not 1 or 0");
     }},
    {"SetListRemove",
     [](const Run& r) {
         const bool untouched = std::memcmp(r.buffer, r.before.data(), kHostBufferSize) == 0;
         const bool editor = r.playlistAtStart || !r.playlistKnown;
         Require(r, r.result == "0" || (editor && untouched), "neither 0 nor the argument untouched");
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
    {"GetFileNameDialogUtf8", CheckDialogUtf8},
    {"GetFileUtf8", CheckEntryTextUtf8},
    {"GetListTitleUtf8", CheckEntryTextUtf8},
    {"GetTitleUtf8", CheckTitleUtf8},
    {"GetWinampDirUtf8", CheckFolderUtf8},
    {"SetListAddUtf8", CheckEditorNumber},
    {"SetListFileUtf8", CheckEditorNumber},
    {"GetRating", [](const Run& r) { CheckNumberOr(r, "0", r.mainAtStart); }},
    {"GetTag", CheckTag},
    {"GetTagUtf8", CheckTag},
    {"SetRating", CheckSetRating},
    {"FindListEntry", CheckSearch},
    {"FindListEntryUtf8", CheckSearch},
    {"GetListFile", CheckEntryText},
    {"GetListFileUtf8", CheckEntryTextUtf8},
};

// What holds for every command, listed or not: no handle or window left open, one
// launch or dialog at most, every insert's path the argument's (in the code
// page, converted without loss, for the ANSI insert of a twin), and every
// result of a twin UTF-8 of at most 2,047 bytes.
void CheckCommon(const Run& run) {
    const fake::FakePlayer& p = Player();
    Require(run, p.openProcesses == 0, "a process handle was left open");
    Require(run, p.openKeys == 0, "a registry key was left open");
    Require(run, p.launches.size() <= 1 && p.dialogs.size() <= 1, "more than one launch or dialog");
    const bool twin = std::string_view(run.command).size() > 4 &&
                      std::string_view(run.command).substr(std::strlen(run.command) - 4) == "Utf8";
    Require(run, p.openMessageWindows == 0, "a message window outlived the call");
    for (const fake::Message& m : p.sent) {
        if (!m.copyData) continue;
        if (m.copyData->dwData == kelotra::kTagValueCode) {
            CheckTagRequest(run, m);
            continue;
        }
        const bool wide = m.copyData->dwData == kelotra::kInsertFileWideCode;
        Require(run, wide ? twin : m.copyData->dwData == kelotra::kInsertFileCode, "an insert of another code");
        Require(
            run,
            m.copyData->cbData == (wide ? sizeof(kelotra::InsertFileWideRecord) : sizeof(kelotra::InsertFileRecord)),
            "an insert record of the wrong size");
        Require(run, (wide ? m.copyData->widePath.size() : m.copyData->path.size()) < kelotra::kInsertPathSize,
                "an insert path without its NUL");
        // A twin's ANSI path, back from the code page, must be the argument itself.
        const std::string sent = twin && !wide ? fake::Utf8Of(fake::FromCodePage(m.copyData->path)) : m.copyData->path;
        Require(run, run.argument == sent, "an insert path other than the argument");
    }
    if (twin) {
        Require(run, run.result.size() <= kHostBufferSize - 1 && IsUtf8(run.result), "a result that is not UTF-8");
    }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    FuzzedDataProvider in(data, size);
    const Command& command = kCommands[in.ConsumeIntegralInRange<std::size_t>(0, std::size(kCommands) - 1)];
    const std::string argument = ConsumeArgument(in);
    const char stale = in.ConsumeIntegral<char>();
    ScriptPlayer(in);
    // A search asks for every entry up to the length: past a few hundred that
    // is the same requests again, and a length of 2^31 would never end.
    if (std::strncmp(command.name, "FindListEntry", std::strlen("FindListEntry")) == 0) {
        Player().Reply(PlayerRequest::ListLength, {in.ConsumeIntegralInRange<std::int32_t>(-1, kLongestSearch)});
    }

    // The host's buffer: exactly 2,048 bytes, stale bytes behind the argument;
    // one block for every input, so that a write past it still trips the sanitizer.
    static const std::unique_ptr<char[]> buffer(new char[kHostBufferSize]);
    std::memset(buffer.get(), stale, kHostBufferSize);
    std::memcpy(buffer.get(), argument.data(), std::min(argument.size(), kHostBufferSize - 1));
    buffer[std::min(argument.size(), kHostBufferSize - 1)] = '\0';

    Run run{command.name, buffer.get(), {}, {}, buffer.get(), {}, Player().mainWindow, EditorAtStart(), EditorKnown()};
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
