// GetListLength, GetListPosition, SetListPosition, GetListTitle, GetListFile,
// GetFile and the twins GetListTitleUtf8, GetListFileUtf8 and GetFileUtf8:
// reading the playlist and moving through it, without changing it.
#include <cstdint>
#include <optional>

#include "commands/playlist/entry_number.h"
#include "frame/commands.h"
#include "frame/text.h"
#include "frame/utf8.h"
#include "player/link.h"

namespace kelotra {
namespace {

// An entry of the running player's playlist, by its 0-based index.
struct Entry {
    Window window;
    std::int32_t index;
};

// The entry that the host's number names, after the length request; nothing,
// with "0" written, when the player is missing or the number out of range.
std::optional<Entry> NumberedEntry(char* ioText) {
    const Window window = FindMainWindow();
    if (window == nullptr) {
        SetResultText(ioText, "0");
        return std::nullopt;
    }
    const std::optional<std::int32_t> index = EntryIndex(ioText, window);
    if (!index) {
        SetResultText(ioText, "0");
        return std::nullopt;
    }
    return Entry{window, *index};
}

// The current entry of a player that is not stopped, its index as the player
// gives it, untested; nothing, with "0" written, otherwise.
std::optional<Entry> CurrentEntry(char* ioText) {
    const Window window = FindMainWindow();
    if (window == nullptr || QueryPlaybackState(window) == PlaybackState::Stopped) {
        SetResultText(ioText, "0");
        return std::nullopt;
    }
    return Entry{window, SendRequest(window, 0, PlayerRequest::ListPosition)};
}

// Asks for the address of an entry's text and reads the text found there in
// the player's process; a failed read gives the empty text.
PlayerText EntryText(const Entry& entry, PlayerRequest addressRequest) {
    return ReadPlayerText(entry.window, SendRequest(entry.window, entry.index, addressRequest));
}

enum class Fit { Cut, Whole };

// A text known to be cut is no path; a title too long for the buffer is cut
// at a character's end.
bool SetResultUnits(char* ioText, const char16_t* units, std::size_t count, bool whole, Fit fit) {
    if (fit == Fit::Whole) return whole && SetResultUtf8Whole(ioText, units, count);
    SetResultUtf8(ioText, units, count);
    return true;
}

// The entry's text as UTF-8 (ReadEntryText); where the player names none,
// the empty text. False when the text must be whole and is not, or does not
// fit.
bool SetResultEntryTextUtf8(char* ioText, const Entry& entry, EntryTextRequests requests, Fit fit) {
    PlayerProcess process(entry.window);
    const std::optional<PlayerWideText> text = ReadEntryText(process, entry.index, requests);
    if (!text) return SetResultUnits(ioText, u"", 0, true, fit);
    return SetResultUnits(ioText, text->units, text->length, text->whole, fit);
}

// A path is given whole or not at all: cut, it would name another file.
void SetResultPathUtf8(char* ioText, const Entry& entry) {
    if (!SetResultEntryTextUtf8(ioText, entry, kEntryFileRequests, Fit::Whole)) SetResultText(ioText, "0");
}

}  // namespace

void GetListLength(char* ioText) {
    const Window window = FindMainWindow();
    if (window == nullptr) return SetResultText(ioText, "0");
    SetResultNumber(ioText, SendRequest(window, 0, PlayerRequest::ListLength));
}

void GetListPosition(char* ioText) {
    const Window window = FindMainWindow();
    if (window == nullptr) return SetResultText(ioText, "0");
    const std::int32_t index = SendRequest(window, 0, PlayerRequest::ListPosition);
    // Added in 32-bit wrapping arithmetic: no reply can make it overflow.
    SetResultNumber(ioText, static_cast<std::int32_t>(static_cast<std::uint32_t>(index) + 1u));
}

void SetListPosition(char* ioText) {
    const Window window = FindMainWindow();
    if (window == nullptr) return SetResultText(ioText, "0");
    const std::optional<std::int32_t> index = EntryIndex(ioText, window);
    if (!index) return SetResultText(ioText, "0");
    SendRequest(window, *index, PlayerRequest::SelectEntry);
    SetResultText(ioText, "1");
}

void GetListTitle(char* ioText) {
    if (const std::optional<Entry> entry = NumberedEntry(ioText)) {
        SetResultText(ioText, EntryText(*entry, PlayerRequest::EntryTitleAddress).text);
    }
}

// A title too long for the buffer is cut, at a character's end.
void GetListTitleUtf8(char* ioText) {
    if (const std::optional<Entry> entry = NumberedEntry(ioText)) {
        SetResultEntryTextUtf8(ioText, *entry, kEntryTitleRequests, Fit::Cut);
    }
}

void GetListFile(char* ioText) {
    if (const std::optional<Entry> entry = NumberedEntry(ioText)) {
        SetResultText(ioText, EntryText(*entry, PlayerRequest::EntryFileAddress).text);
    }
}

void GetListFileUtf8(char* ioText) {
    if (const std::optional<Entry> entry = NumberedEntry(ioText)) SetResultPathUtf8(ioText, *entry);
}

void GetFile(char* ioText) {
    if (const std::optional<Entry> entry = CurrentEntry(ioText)) {
        SetResultText(ioText, EntryText(*entry, PlayerRequest::EntryFileAddress).text);
    }
}

void GetFileUtf8(char* ioText) {
    if (const std::optional<Entry> entry = CurrentEntry(ioText)) SetResultPathUtf8(ioText, *entry);
}

}  // namespace kelotra
