// The catalogue of everything the library sends to the player: each message
// and request number is named here once.
#pragma once

#include <cstddef>
#include <cstdint>

namespace kelotra {

// Window messages, with the values the player's windows know them by.
enum WindowMessage : std::uint32_t {
    kWmClose = 16,
    kWmCopyData = 74,
    kWmCommand = 273,
    kWmUser = 1024,
};

// Requests to the main window: WM_USER, wParam the argument, lParam the number.
enum class PlayerRequest : std::int32_t {
    Version = 0,
    ClearList = 101,
    PlaybackStatus = 104,
    OutputTime = 105,
    JumpToTime = 106,
    SelectEntry = 121,
    Volume = 122,
    ListLength = 124,
    ListPosition = 125,
    StreamInfo = 126,
    Restart = 135,
    EntryFileAddress = 211,
    EntryTitleAddress = 212,
    EntryTitleWideAddress = 213,
    EntryFileWideAddress = 214,
    WindowHandle = 260,
    QueryShuffle = 250,
    QueryRepeat = 251,
    ChangeShuffle = 252,
    ChangeRepeat = 253,
    ChangeRating = 639,
    QueryRating = 640,
    CurrentFileWideAddress = 3031,
    CurrentTitleWideAddress = 3034,
};

// Transport buttons: WM_COMMAND to the main window, wParam the identifier.
enum class PlayerCommand : std::uint32_t {
    Previous = 40044,
    Play = 40045,
    Pause = 40046,
    Stop = 40047,
    Next = 40048,
};

// Arguments with a meaning of their own.
constexpr std::int32_t kOutputPositionMs = 0;
constexpr std::int32_t kOutputLengthSeconds = 1;
constexpr std::int32_t kVolumeQuery = -666;
constexpr std::int32_t kStreamSampleRate = 0;
constexpr std::int32_t kStreamBitrate = 1;
constexpr std::int32_t kStreamChannels = 2;
// WindowHandle's argument: which of the player's windows to name.
constexpr std::int32_t kWindowEqualizer = 0;
constexpr std::int32_t kWindowPlaylistEditor = 1;

// DeleteEntry to the playlist editor: WM_USER with wParam 104 and the index
// as lParam, the reverse of a request's roles.
constexpr std::uint32_t kDeleteEntryCode = 104;

// InsertFile to the playlist editor: WM_COPYDATA carrying this record.
constexpr std::uint32_t kInsertFileCode = 106;
constexpr std::size_t kInsertPathSize = 260;

struct InsertFileRecord {
    char path[kInsertPathSize];  // NUL-terminated, at most 259 characters
    std::int32_t position;       // 0-based index to insert at
};
static_assert(sizeof(InsertFileRecord) == 264, "the player expects 264 bytes");
static_assert(offsetof(InsertFileRecord, path) == 0, "path leads the record");
static_assert(offsetof(InsertFileRecord, position) == 260, "position follows the path");

// The wide insert (Winamp 5.3 and later): the same, with a UTF-16 path.
constexpr std::uint32_t kInsertFileWideCode = 114;
// The first version (the Version request's reply) that knows it: 5.3.
constexpr std::int32_t kWideInsertVersion = 0x5030;

struct InsertFileWideRecord {
    char16_t path[kInsertPathSize];  // NUL-terminated, at most 259 UTF-16 units
    std::int32_t position;
};
static_assert(sizeof(InsertFileWideRecord) == 524, "the player expects 524 bytes");
static_assert(offsetof(InsertFileWideRecord, position) == 520, "position follows the path");

// A tag of a file: WM_COPYDATA to the main window carrying "file\0field\0"
// in UTF-16, wParam the window the value is to come back to; the player sends
// it there as WM_COPYDATA with the same code, wParam its main window.
constexpr std::uint32_t kTagValueCode = 3027;
// What the player's answer block holds: a terminated UTF-16 value, zeros
// after it.
constexpr std::uint32_t kTagAnswerSize = 2048;
// The current item's path by copy-data: the answer comes back as for a tag.
constexpr std::uint32_t kCurrentFileCode = 3031;

// The window message the player registers and broadcasts whenever it writes
// its caption or a song starts.
inline constexpr char16_t kSongChangeMessage[] = u"WinampSongChange";

// The WM_COPYDATA descriptor, laid out as the platform's COPYDATASTRUCT.
struct CopyDataBlock {
    std::uintptr_t dwData;
    std::uint32_t cbData;
    const void* lpData;
};

}  // namespace kelotra
