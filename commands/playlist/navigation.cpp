// GetListLength, GetListPosition, SetListPosition, GetListTitle, GetFile:
// reading the playlist and moving through it, without changing it.
#include <cstdint>

#include "commands/playlist/entry_number.h"
#include "frame/commands.h"
#include "frame/text.h"
#include "player/link.h"

namespace kelotra {
namespace {

// Asks for the address of an entry's text and copies the text found there
// in the player's process; a failed read gives the empty text.
void SetResultEntryText(char* ioText, Window window, PlayerRequest addressRequest, std::int32_t index) {
    const std::int32_t address = SendRequest(window, index, addressRequest);
    SetResultText(ioText, ReadPlayerText(window, address).text);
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
    const Window window = FindMainWindow();
    if (window == nullptr) return SetResultText(ioText, "0");
    const std::optional<std::int32_t> index = EntryIndex(ioText, window);
    if (!index) return SetResultText(ioText, "0");
    SetResultEntryText(ioText, window, PlayerRequest::EntryTitleAddress, *index);
}

void GetFile(char* ioText) {
    const Window window = FindMainWindow();
    if (window == nullptr || QueryPlaybackState(window) == PlaybackState::Stopped) {
        return SetResultText(ioText, "0");
    }
    // The player's own index goes straight back to it, untested.
    const std::int32_t index = SendRequest(window, 0, PlayerRequest::ListPosition);
    SetResultEntryText(ioText, window, PlayerRequest::EntryFileAddress, index);
}

}  // namespace kelotra
