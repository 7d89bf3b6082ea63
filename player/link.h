// The player link: finds the player's windows, sends it requests and reads
// texts out of its process. It keeps nothing between calls.
#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>

#include "platform/platform.h"
#include "platform/unique_handle.h"
#include "player/messages.h"

namespace kelotra {

using platform::Window;

inline constexpr char kMainWindowClass[] = "Winamp v1.x";
inline constexpr char kPlaylistWindowClass[] = "Winamp PE";
inline constexpr char kStudioWindowClass[] = "Studio";

// An ANSI command reads this many bytes of an entry text: at most 255 and
// its NUL.
inline constexpr std::uint32_t kPlayerTextSize = 256;
// The player's buffer of an entry text: 1,040 bytes for the ANSI requests,
// 1,040 UTF-16 units for the wide ones. The twins read it whole.
inline constexpr std::uint32_t kPlayerTextBufferSize = 1040;
// All access rights to a process, as defined before Windows Vista.
inline constexpr std::uint32_t kPlayerProcessAccess = 0x1F0FFF;

enum class PlaybackState { Stopped = 0, Playing = 1, Other = 2, Paused = 3 };

Window FindMainWindow();
// The top-level editor when there is one; otherwise the one the main window
// names (a modern skin's child window), if it is of the editor's class.
Window FindPlaylistWindow();
bool StudioIsRunning();

// A reply as the signed 32-bit number the player answered. Inline, so that
// the programs that talk to the player without the library narrow it alike.
inline std::int32_t ReplyNumber(platform::Reply reply) {
    return static_cast<std::int32_t>(static_cast<std::uint32_t>(reply));
}

// One WM_USER request; the reply as a signed 32-bit number.
std::int32_t SendRequest(Window window, std::int32_t argument, PlayerRequest request);

// Presses a transport button: WM_COMMAND, reply ignored.
void SendPlayerCommand(Window window, PlayerCommand command);

// One fresh PlaybackStatus request, classified.
PlaybackState QueryPlaybackState(Window window);

struct PlayerText {
    char text[kPlayerTextSize];
};

using UniqueProcess = platform::UniqueHandle<platform::Process, platform::CloseHandle>;

// The process that owns a main window, for reading texts out of it. It is
// opened at the first read and closed when this goes, so that a command that
// reads many texts (a search through the playlist) opens it once; a refused
// open is not tried again.
class PlayerProcess {
public:
    explicit PlayerProcess(Window window) : window_(window) {}
    Window window() const { return window_; }
    // Reads `size` bytes at `address`: true only when every byte was read.
    bool Read(std::int32_t address, void* buffer, std::size_t size);
    // True once the process could not be found or opened: no read can succeed.
    bool Refused() const { return tried_ && !process_; }

private:
    Window window_;
    bool tried_ = false;
    UniqueProcess process_;
};

// The text at `address` in the process that owns `window`, for an ANSI
// command, the process opened for this read alone. Empty when the process
// cannot be found, opened or read whole; a text without a NUL in its 256
// bytes is cut to 255, and either ends at its last whole character in the
// ANSI code page.
PlayerText ReadPlayerText(Window window, std::int32_t address);
// The same through a process already at hand.
PlayerText ReadPlayerText(PlayerProcess& process, std::int32_t address);

// An entry text as the player's buffer holds it, for a twin.
template <typename Char>
struct PlayerBufferText {
    Char units[kPlayerTextBufferSize];
    std::uint32_t length;  // the units before the first 0, a 0 after them
    // False when the text is known to be cut: no 0 lay within the units read
    // (then the last unit gave way to one), or its last character was not
    // whole. `length` ends at its last whole character either way.
    bool whole;
};
using PlayerAnsiText = PlayerBufferText<char>;
using PlayerWideText = PlayerBufferText<char16_t>;

// The ANSI text at `address`, the player's 1,040 bytes read whole, or where
// they cannot be, the 256 bytes that an ANSI command reads. Empty (and
// whole) when neither can be read.
PlayerAnsiText ReadPlayerAnsiText(PlayerProcess& process, std::int32_t address);

// The UTF-16 text at `address`, its 2,080 bytes read whole; nothing when they
// cannot be.
std::optional<PlayerWideText> ReadPlayerWideText(PlayerProcess& process, std::int32_t address);

// The text a wide request named, read as above; nothing also where the reply
// names none: a player that does not know the request answers 0 or 1, and no
// text lies at either.
std::optional<PlayerWideText> ReadNamedWideText(PlayerProcess& process, std::int32_t address);

// An ANSI text converted from the code page to UTF-16; `whole` as given.
PlayerWideText WidenPlayerText(const char* text, bool whole);

// The ANSI text at `address` as ReadPlayerAnsiText reads it, widened.
PlayerWideText ReadPlayerAnsiTextWidened(PlayerProcess& process, std::int32_t address);

// The wide request for an entry's text and the ANSI one it falls back to.
struct EntryTextRequests {
    PlayerRequest wide;
    PlayerRequest ansi;
};
inline constexpr EntryTextRequests kEntryTitleRequests = {PlayerRequest::EntryTitleWideAddress,
                                                          PlayerRequest::EntryTitleAddress};
inline constexpr EntryTextRequests kEntryFileRequests = {PlayerRequest::EntryFileWideAddress,
                                                         PlayerRequest::EntryFileAddress};

// Entry `index`'s text for a twin: the wide request's text when the player
// names a readable one; else, as a player without the wide request has it,
// the ANSI request's text as the player's buffer holds it, widened. Nothing
// when the ANSI request answers 0, as the player does for an index past the
// list's end: no text lies there.
std::optional<PlayerWideText> ReadEntryText(PlayerProcess& process, std::int32_t index, EntryTextRequests requests);

}  // namespace kelotra
