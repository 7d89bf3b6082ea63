// FindListEntry and FindListEntryUtf8: the number of the first entry at or
// after entry N whose title holds every word of a text, ignoring case. A
// search asks for one title after the other, as GetListTitle would, through
// the player's process opened once; it moves nothing in the player.
#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <optional>

#include "frame/commands.h"
#include "frame/text.h"
#include "frame/utf8.h"
#include "player/link.h"

namespace kelotra {
namespace {

// Words are split at ParseInt's six blanks; one function of them for the
// scans to take.
bool IsBlank(char16_t unit) { return IsWhiteSpace(unit); }

// The units in capitals, into `out`; their count, 0 when the mapping fails.
std::size_t Capitals(const char16_t* units, std::size_t count, char16_t* out, std::size_t capacity) {
    if (count == 0) return 0;
    const int written = platform::LCMapStringW(units, static_cast<int>(count), out, static_cast<int>(capacity));
    return written > 0 ? static_cast<std::size_t>(written) : 0;
}

// The text searched for, in capitals, its words between blanks.
struct Words {
    char16_t units[kResultCapacity];
    std::size_t length;
};

// The host's text as NUL-terminated UTF-16 into `out`; false when it cannot
// be read as such.
using DecodeText = bool (*)(const char* text, char16_t* out, std::size_t capacity);

bool DecodeAnsi(const char* text, char16_t* out, std::size_t capacity) {
    return platform::MultiByteToWideChar(text, out, static_cast<int>(capacity)) > 0;
}

// "N TEXT": the entry number, parsed as ParseInt parses it, then at least
// one blank, then the text up to its NUL within the host's buffer, whose
// words are searched for. False for no number, no blank after it, a number
// below 1, a text that does not decode or holds no word.
bool ReadSearchArgument(const char* ioText, DecodeText decode, std::int32_t* number, Words* words) {
    const LeadingNumber leading = ParseLeadingNumber(ioText);
    const char* const bufferEnd = ioText + kResultCapacity;
    if (!leading.digits || leading.value < 1 || leading.end == bufferEnd || !IsWhiteSpace(*leading.end)) {
        return false;
    }
    // Copied out, ended within the host's buffer, before the result overwrites it.
    char text[kResultCapacity];
    const auto rest = static_cast<std::size_t>(bufferEnd - leading.end);
    const void* nul = std::memchr(leading.end, '\0', rest);
    const std::size_t length =
        nul != nullptr ? static_cast<std::size_t>(static_cast<const char*>(nul) - leading.end) : rest - 1;
    std::memcpy(text, leading.end, length);
    text[length] = '\0';
    char16_t decoded[kResultCapacity];
    if (!decode(text, decoded, kResultCapacity)) return false;
    words->length = Capitals(decoded, Utf16Length(decoded, kResultCapacity), words->units, kResultCapacity);
    *number = leading.value;
    return std::find_if_not(words->units, words->units + words->length, IsBlank) != words->units + words->length;
}

// Whether the title (in capitals) holds each word anywhere, in any order.
bool HoldsEveryWord(const char16_t* title, std::size_t titleLength, const Words& words) {
    const char16_t* const titleEnd = title + titleLength;
    const char16_t* const end = words.units + words.length;
    for (const char16_t* word = std::find_if_not(words.units, end, IsBlank); word != end;) {
        const char16_t* const wordEnd = std::find_if(word, end, IsBlank);
        if (std::search(title, titleEnd, word, wordEnd) == titleEnd) return false;
        word = std::find_if_not(wordEnd, end, IsBlank);
    }
    return true;
}

// Entry `index`'s title, asked for and read through `process`; nothing when
// the player names no text for it, as for an index past the list's end.
using ReadTitle = std::optional<PlayerWideText> (*)(PlayerProcess& process, std::int32_t index);

// The title GetListTitle gives (a failed read: the empty one), widened.
std::optional<PlayerWideText> AnsiTitle(PlayerProcess& process, std::int32_t index) {
    const std::int32_t address = SendRequest(process.window(), index, PlayerRequest::EntryTitleAddress);
    if (address == 0) return std::nullopt;
    return WidenPlayerText(ReadPlayerText(process, address).text, true);
}

// The title GetListTitleUtf8 reads, before it is cut to the host's buffer.
std::optional<PlayerWideText> WideTitle(PlayerProcess& process, std::int32_t index) {
    return ReadEntryText(process, index, kEntryTitleRequests);
}

// A title is searched as it was read: a cut one in its first part. An entry
// whose text cannot be read matches nothing and the search goes on. The
// search ends where no title can follow: at an entry the player names no
// text for (the list got shorter meanwhile, or its length was wrong), and
// when its process refuses to be opened.
void FindEntry(char* ioText, DecodeText decode, ReadTitle readTitle) {
    std::int32_t number = 0;
    Words words;
    if (!ReadSearchArgument(ioText, decode, &number, &words)) return SetResultText(ioText, "0");
    const Window window = FindMainWindow();
    if (window == nullptr) return SetResultText(ioText, "0");
    const std::int32_t length = SendRequest(window, 0, PlayerRequest::ListLength);
    PlayerProcess process(window);
    // number - 1 cannot wrap: number is at least 1.
    for (std::int32_t index = number - 1; index < length; ++index) {
        const std::optional<PlayerWideText> title = readTitle(process, index);
        if (!title || process.Refused()) break;
        char16_t capitals[kPlayerTextBufferSize];
        const std::size_t count = Capitals(title->units, title->length, capitals, kPlayerTextBufferSize);
        if (HoldsEveryWord(capitals, count, words)) return SetResultNumber(ioText, index + 1);
    }
    SetResultText(ioText, "0");
}

}  // namespace

void FindListEntry(char* ioText) { FindEntry(ioText, DecodeAnsi, AnsiTitle); }

void FindListEntryUtf8(char* ioText) { FindEntry(ioText, DecodeUtf8, WideTitle); }

}  // namespace kelotra
