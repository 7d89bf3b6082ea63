// GetListLength, GetListPosition, SetListPosition, GetListTitle, GetListFile,
// GetFile and the twins GetListTitleUtf8, GetListFileUtf8 and GetFileUtf8:
// reading the playlist and moving through it, without changing it.
#include <cstdint>
#include <optional>

#include "commands/player_reply.h"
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
// gives it, untested; nothing, with "0" written, otherwise (a refused
// question included).
std::optional<Entry> CurrentEntry(char* ioText) {
    const Window window = FindMainWindow();
    if (window == nullptr || QueryPlaybackState(window).value_or(PlaybackState::Stopped) == PlaybackState::Stopped) {
        SetResultText(ioText, "0");
        return std::nullopt;
    }
    const PlayerReply index = SendRequest(window, 0, PlayerRequest::ListPosition);
    if (!index) {
        SetResultText(ioText, "0");
        return std::nullopt;
    }
    return Entry{window, *index};
}

// Asks for the address of an entry's text and writes the text found there in
// the player's process; a failed read gives the empty text, a refused
// request "0".
void SetResultEntryText(char* ioText, const Entry& entry, PlayerRequest addressRequest) {
    const PlayerReply address = SendRequest(entry.window, entry.index, addressRequest);
    if (!address) return SetResultText(ioText, "0");
    SetResultText(ioText, ReadPlayerText(entry.window, *address).text);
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
// fit, and when the player refused a request.
bool SetResultEntryTextUtf8(char* ioText, const Entry& entry, EntryTextRequests requests, Fit fit) {
    PlayerProcess process(entry.window);
    PlayerWideText text;
    if (ReadEntryText(process, entry.index, requests, text) == EntryRead::Refused) return false;
    return SetResultUnits(ioText, text.units, text.length, text.whole, fit);
}

// A path is given whole or not at all: cut, it would name another file.
void SetResultPathUtf8(char* ioText, const Entry& entry) {
    if (!SetResultEntryTextUtf8(ioText, entry, kEntryFileRequests, Fit::Whole)) SetResultText(ioText, "0");
}

}  // namespace

void GetListLength(char* ioText) {
    const Window window = FindMainWindow();
    if (window == nullptr) return SetResultText(ioText, "0");
    SetResultReply(ioText, SendRequest(window, 0, PlayerRequest::ListLength), "0");
}

void GetListPosition(char* ioText) {
    const Window window = FindMainWindow();
    if (window == nullptr) return SetResultText(ioText, "0");
    const PlayerReply index = SendRequest(window, 0, PlayerRequest::ListPosition);
    if (!index) return SetResultText(ioText, "0");
    // Added in 32-bit wrapping arithmetic: no reply can make it overflow.
    SetResultNumber(ioText, static_cast<std::int32_t>(static_cast<std::uint32_t>(*index) + 1u));
}

void SetListPosition(char* ioText) {
    const Window window = FindMainWindow();
    if (window == nullptr) return SetResultText(ioText, "0");
    const std::optional<std::int32_t> index = EntryIndex(ioText, window);
    if (!index) return SetResultText(ioText, "0");
    SetResultText(ioText, SendRequest(window, *index, PlayerRequest::SelectEntry) ? "1" : "0");
}

void GetListTitle(char* ioText) {
    if (const std::optional<Entry> entry = NumberedEntry(ioText)) {
        SetResultEntryText(ioText, *entry, PlayerRequest::EntryTitleAddress);
    }
}

// A title too long for the buffer is cut, at a character's end.
void GetListTitleUtf8(char* ioText) {
    if (const std::optional<Entry> entry = NumberedEntry(ioText)) {
        if (!SetResultEntryTextUtf8(ioText, *entry, kEntryTitleRequests, Fit::Cut)) SetResultText(ioText, "0");
    }
}

void GetListFile(char* ioText) {
    if (const std::optional<Entry> entry = NumberedEntry(ioText)) {
        SetResultEntryText(ioText, *entry, PlayerRequest::EntryFileAddress);
    }
}

void GetListFileUtf8(char* ioText) {
    if (const std::optional<Entry> entry = NumberedEntry(ioText)) SetResultPathUtf8(ioText, *entry);
}

void GetFile(char* ioText) {
    if (const std::optional<Entry> entry = CurrentEntry(ioText)) {
        SetResultEntryText(ioText, *entry, PlayerRequest::EntryFileAddress);
    }
}

void GetFileUtf8(char* ioText) {
    if (const std::optional<Entry> entry = CurrentEntry(ioText)) SetResultPathUtf8(ioText, *entry);
}

}  // namespace kelotra
