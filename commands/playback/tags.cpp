// GetTag and GetTagUtf8: one tag of a file the player holds, the current
// item's or a playlist entry's. The player is asked by copy-data and answers
// by copy-data too, to a window the call makes on its own thread for that
// one answer and destroys before it returns.
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <optional>

#include "commands/playlist/entry_number.h"
#include "frame/commands.h"
#include "frame/text.h"
#include "frame/utf8.h"
#include "player/link.h"

namespace kelotra {
namespace {

// A field name: 1 to 63 ASCII letters, digits, '_' or '-', passed to the
// player as written.
constexpr std::size_t kMaxFieldLength = 63;

constexpr bool IsFieldCharacter(char c) {
    return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '_' || c == '-';
}

// What the host asked for: FIELD alone for the current item, or FIELD, white
// space and an entry number.
struct TagArgument {
    std::size_t fieldLength;  // the field is the argument's first bytes
    const char* number;       // null: the current item
};

std::optional<TagArgument> ParseTagArgument(const char* ioText) {
    // A host's argument without its NUL in the buffer is no field name, and
    // nothing below reads past the buffer.
    if (std::memchr(ioText, '\0', kResultCapacity) == nullptr) return std::nullopt;
    std::size_t length = 0;
    while (length <= kMaxFieldLength && IsFieldCharacter(ioText[length])) ++length;
    if (length == 0 || length > kMaxFieldLength) return std::nullopt;
    const char* rest = ioText + length;
    if (*rest != '\0' && !IsWhiteSpace(*rest)) return std::nullopt;
    while (IsWhiteSpace(*rest)) ++rest;
    return TagArgument{length, *rest == '\0' ? nullptr : rest};
}

// "path\0field\0" in UTF-16, as the player reads it.
struct TagRequest {
    char16_t units[kPlayerTextBufferSize + kMaxFieldLength + 1];
    std::size_t count;  // both strings with their 0
};

// A path whole and not empty, into `out`: its length; nothing for an empty
// path or one known to be cut, which would name another file.
std::optional<std::size_t> CopyWholePath(const PlayerWideText& text, char16_t* out) {
    if (text.length == 0 || !text.whole) return std::nullopt;
    std::memcpy(out, text.units, text.length * sizeof(char16_t));
    return text.length;
}

// The file's path as the player holds it, whole, into `out`: the current
// item's by its wide request, entry N's by the entry's; from a player that
// does not know the wide request or whose text cannot be read, the ANSI path
// of the entry at the list position or of entry N. Nothing for an entry
// number out of range, an empty path or a cut one, and once the player
// refuses a question.
std::optional<std::size_t> ReadFilePath(Window main, const TagArgument& argument, char16_t* out) {
    std::optional<std::int32_t> index;
    PlayerReply address;
    if (argument.number != nullptr) {
        index = EntryIndex(argument.number, main);
        if (!index) return std::nullopt;
        address = SendRequest(main, *index, PlayerRequest::EntryFileWideAddress);
    } else {
        address = SendRequest(main, 0, PlayerRequest::CurrentFileWideAddress);
    }
    if (!address) return std::nullopt;
    PlayerProcess process(main);
    if (const std::optional<PlayerWideText> wide = ReadNamedWideText(process, *address)) {
        return CopyWholePath(*wide, out);
    }
    if (!index) index = SendRequest(main, 0, PlayerRequest::ListPosition);
    if (!index) return std::nullopt;
    const PlayerReply ansiAddress = SendRequest(main, *index, PlayerRequest::EntryFileAddress);
    if (!ansiAddress) return std::nullopt;
    return CopyWholePath(ReadPlayerAnsiTextWidened(process, *ansiAddress), out);
}

// The player's answer, as the call's window takes it in.
struct TagAnswer : platform::CopyDataReceiver {
    Window main;
    bool listening;  // only while the request is being sent
    bool answered;   // the first answer counts
    std::size_t length;
    char16_t value[kResultCapacity];  // at most 2,047 units, as no result holds more
};

// At most cbData bytes, an odd last one being no unit; the value ends at its
// first 0 or at the end of the data. A pair that this read's own limit split
// loses its first half.
std::size_t CopyValue(char16_t (&value)[kResultCapacity], const void* data, std::uint32_t cbData) {
    if (data == nullptr) return 0;
    const std::size_t offered = cbData / sizeof(char16_t);
    const std::size_t taken = offered < kResultCapacity - 1 ? offered : kResultCapacity - 1;
    std::memcpy(value, data, taken * sizeof(char16_t));
    std::size_t length = Utf16Length(value, taken);
    if (length == taken && taken < offered && length > 0 && IsHighSurrogate(value[length - 1])) --length;
    return length;
}

// A handle is the same in its low 32 bits in processes of both bitnesses.
bool SameWindow(Window a, Window b) {
    return static_cast<std::uint32_t>(reinterpret_cast<std::uintptr_t>(a)) ==
           static_cast<std::uint32_t>(reinterpret_cast<std::uintptr_t>(b));
}

// Only the tag answer from the player's main window, during the call, counts.
bool TakeAnswer(platform::CopyDataReceiver& receiver, Window sender, std::uintptr_t dwData, std::uint32_t cbData,
                const void* lpData) {
    auto& answer = static_cast<TagAnswer&>(receiver);
    if (!answer.listening || answer.answered || dwData != kTagValueCode || !SameWindow(sender, answer.main)) {
        return false;
    }
    answer.answered = true;
    answer.length = CopyValue(answer.value, lpData, cbData);
    return true;
}

// Sends the request with a window of this call's own as the one to answer;
// the answer arrives while the send waits. The window lets the answer in
// from a player of lower integrity than an elevated host. A refused request
// brings no answer.
void AskPlayer(Window main, const TagRequest& request, TagAnswer& answer) {
    const Window window = platform::CreateMessageWindow(&answer);
    if (window == nullptr) return;
    platform::ChangeWindowMessageFilterEx(window, kWmCopyData, platform::kMessageFilterAllow);
    answer.listening = true;
    SendCopyData(main, window, kTagValueCode, static_cast<std::uint32_t>(request.count * sizeof(char16_t)),
                 request.units);
    answer.listening = false;
    platform::DestroyWindow(window);
}

// The bytes the first `units` units take in the ANSI code page.
int AnsiBytes(const char16_t* text, std::size_t units) {
    return units == 0 ? 0 : platform::WideCharToMultiByte(text, static_cast<int>(units), nullptr, 0);
}

// The most units of `text` whose conversion fits `room` bytes, never between
// the halves of a pair. The system's conversion takes each character alone,
// so a longer start never needs fewer bytes: a binary search finds it.
std::size_t UnitsThatFit(const char16_t* text, std::size_t units, int room) {
    std::size_t fits = 0;
    std::size_t over = units;
    while (over - fits > 1) {
        std::size_t middle = fits + (over - fits) / 2;
        if (IsHighSurrogate(text[middle - 1]) && IsLowSurrogate(text[middle])) {
            if (middle - 1 > fits) {
                --middle;
            } else if (middle + 1 < over) {
                ++middle;
            } else {
                break;
            }
        }
        const int bytes = AnsiBytes(text, middle);
        if (bytes > 0 && bytes <= room) {
            fits = middle;
        } else {
            over = middle;
        }
    }
    return fits;
}

// The value in the ANSI code page by the system's conversion, as the player's
// own ANSI texts are: cut before the first character that does not fit the
// 2,047 bytes whole. A surrogate that is no half of a pair is given to it as
// U+FFFD, as the UTF-8 encoder gives it.
void SetResultAnsi(char* ioText, char16_t* text, std::size_t units) {
    ReplaceLoneSurrogates(text, units);
    constexpr int kRoom = static_cast<int>(kResultCapacity - 1);
    int written = units == 0 ? 0 : platform::WideCharToMultiByte(text, static_cast<int>(units), ioText, kRoom);
    if (written == 0 && units != 0) {
        const std::size_t fitting = UnitsThatFit(text, units, kRoom);
        written = fitting == 0 ? 0 : platform::WideCharToMultiByte(text, static_cast<int>(fitting), ioText, kRoom);
    }
    ioText[written] = '\0';
}

// The UTF-8 result: the encoder turns a lone surrogate into U+FFFD itself.
void SetResultTagUtf8(char* ioText, char16_t* text, std::size_t units) { SetResultUtf8(ioText, text, units); }

using SetResultUnits = void (*)(char* ioText, char16_t* text, std::size_t units);

// "" for anything but a field name (nothing sent), without a player, without
// a whole path, and when no answer counts.
void ReportTag(char* ioText, SetResultUnits setResult) {
    const std::optional<TagArgument> argument = ParseTagArgument(ioText);
    if (!argument) return SetResultText(ioText, "");
    const Window main = FindMainWindow();
    if (main == nullptr) return SetResultText(ioText, "");
    TagRequest request;
    const std::optional<std::size_t> pathLength = ReadFilePath(main, *argument, request.units);
    if (!pathLength) return SetResultText(ioText, "");
    char16_t* field = request.units + *pathLength + 1;
    request.units[*pathLength] = 0;
    for (std::size_t i = 0; i < argument->fieldLength; ++i) field[i] = static_cast<char16_t>(ioText[i]);
    field[argument->fieldLength] = 0;
    request.count = *pathLength + 1 + argument->fieldLength + 1;
    // The value's units are left as they are: only those the answer fills are read.
    TagAnswer answer;
    answer.receive = TakeAnswer;
    answer.main = main;
    answer.listening = false;
    answer.answered = false;
    answer.length = 0;
    AskPlayer(main, request, answer);
    setResult(ioText, answer.value, answer.length);
}

}  // namespace

void GetTag(char* ioText) { ReportTag(ioText, SetResultAnsi); }

void GetTagUtf8(char* ioText) { ReportTag(ioText, SetResultTagUtf8); }

}  // namespace kelotra
