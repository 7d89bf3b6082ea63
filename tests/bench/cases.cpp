#include "tests/bench/cases.h"

#include <windows.h>

#include <algorithm>
#include <cstdint>
#include <cstring>
#include <string>

#include "player/link.h"
#include "player/messages.h"

namespace bench {
namespace {

using kelotra::PlayerCommand;
using kelotra::PlayerRequest;

// Where the install folder is registered: HKCU\Software\Winamp, default value.
constexpr char kInstallKey[] = "Software\\Winamp";
// Counts bytes in the ANSI read and wide units in the twin's, where the same 1024 makes a buffer
// of 2048 bytes.
constexpr DWORD kValueBufferSize = 1024;
constexpr std::size_t kCaptionBufferSize = 2048;

// The entries that the bench's arguments name (1-based numbers).
constexpr std::int32_t kTitleEntry = 3;
constexpr std::int32_t kFileEntry = 3;
// These numbers repeat the argument texts in the table below ("3", "5", "60", "128", "4"). Change
// both together, or the required calls send other values than the command and the bench marks the
// row.
constexpr std::int32_t kSelectedEntry = 3;
constexpr std::int32_t kRemovedEntry = 5;
// In seconds, as the command's argument is; the jump request is sent 60 * 1000 = 60000.
constexpr std::int32_t kTargetSeconds = 60;
constexpr std::int32_t kVolumeLevel = 128;
constexpr std::int32_t kTaggedEntry = 3;
constexpr std::int32_t kRating = 4;
constexpr char kAddedFile[] = "C:\\Music\\Encore.mp3";
constexpr char kReplacingFile[] = "C:\\Music\\Intro.mp3";
// The same paths as a twin decodes them, ready beforehand: the decoding is
// the library's own work, not a call it must make.
constexpr wchar_t kAddedWideFile[] = L"C:\\Music\\Encore.mp3";
// Must spell the same path as its narrow counterpart, which the table passes to the twin as its
// argument. Both paths are plain ASCII, so their bytes are the same in UTF-8 and in the code page.
constexpr wchar_t kReplacingWideFile[] = L"C:\\Music\\Intro.mp3";

// Looks the window up afresh on every call. A case that calls this twice pays for two lookups, so
// keeping the handle in a variable changes what is timed.
HWND MainWindow() { return FindWindowA(kelotra::kMainWindowClass, nullptr); }
HWND PlaylistWindow() { return FindWindowA(kelotra::kPlaylistWindowClass, nullptr); }

// Sends one request and waits for its answer: the argument travels in wParam, the request's number
// in lParam.
std::int32_t Request(HWND window, std::int32_t argument, PlayerRequest request) {
    // Through uint32_t first, so that a negative argument is not sign-extended where WPARAM has 64
    // bits: -1 goes out as 0xFFFFFFFF.
    const LRESULT reply =
        SendMessageA(window, kelotra::kWmUser, static_cast<WPARAM>(static_cast<std::uint32_t>(argument)),
                     static_cast<LPARAM>(request));
    return static_cast<std::int32_t>(reply);
}

// Here the command's number is in wParam and lParam stays 0, the other way round from Request.
void Press(HWND window, PlayerCommand command) {
    SendMessageA(window, kelotra::kWmCommand, static_cast<WPARAM>(command), 0);
}

// Reads `size` bytes at the player's address; true when all were read.
bool ReadBytes(HWND window, std::int32_t address, void* buffer, std::size_t size) {
    // The address means something only inside the player's process, so the window's owner is found
    // and opened first. The handle is opened and closed again for every read, which is part of the
    // cost being timed.
    DWORD processId = 0;
    GetWindowThreadProcessId(window, &processId);
    const HANDLE process = OpenProcess(kelotra::kPlayerProcessAccess, FALSE, processId);
    SIZE_T read = 0;
    // The address comes as a signed 32-bit reply; going through uint32_t keeps one at or above
    // 0x80000000 from being sign-extended in a wider pointer.
    const BOOL done = ReadProcessMemory(
        process, reinterpret_cast<LPCVOID>(static_cast<std::uintptr_t>(static_cast<std::uint32_t>(address))), buffer,
        size, &read);
    CloseHandle(process);
    return done != FALSE && read == size;
}

// The player's process, opened once for the reads of a search.
HANDLE OpenPlayer(HWND window) {
    DWORD processId = 0;
    GetWindowThreadProcessId(window, &processId);
    return OpenProcess(kelotra::kPlayerProcessAccess, FALSE, processId);
}

void ReadThrough(HANDLE process, std::int32_t address, void* buffer, std::size_t size) {
    SIZE_T read = 0;
    ReadProcessMemory(process,
                      reinterpret_cast<LPCVOID>(static_cast<std::uintptr_t>(static_cast<std::uint32_t>(address))),
                      buffer, size, &read);
}

// A search that reaches the last entry: the length, then each entry's title
// request and its read, through one opening of the process.
void SearchToTheLast(PlayerRequest request, std::size_t size) {
    const HWND mainWindow = MainWindow();
    const std::int32_t length = Request(mainWindow, 0, PlayerRequest::ListLength);
    const HANDLE process = OpenPlayer(mainWindow);
    char16_t units[kelotra::kPlayerTextBufferSize];
    for (std::int32_t index = 0; index < length; ++index) {
        ReadThrough(process, Request(mainWindow, index, request), units, size);
    }
    CloseHandle(process);
}

// Reads a fixed-size block, whatever the length of the text in it, and drops the bytes: the read
// is wanted for its cost.
void ReadText(HWND window, std::int32_t address) {
    char text[kelotra::kPlayerTextSize];
    ReadBytes(window, address, text, sizeof text);
}

// An entry's ANSI text by its number: the length, the address, the read.
void ReadEntryText(std::int32_t entry, PlayerRequest request) {
    const HWND mainWindow = MainWindow();
    Request(mainWindow, 0, PlayerRequest::ListLength);
    ReadText(mainWindow, Request(mainWindow, entry - 1, request));
}

void ReadInstallFolder() {
    HKEY key = nullptr;
    RegOpenKeyExA(HKEY_CURRENT_USER, kInstallKey, 0, KEY_READ, &key);
    DWORD type = REG_SZ;
    // In: the room in the buffer, in bytes. Out: the bytes the value takes.
    DWORD size = kValueBufferSize;
    BYTE value[kValueBufferSize];
    RegQueryValueExA(key, "", nullptr, &type, value, &size);
    RegCloseKey(key);
}

void InsertFile(HWND playlist, const char* path, std::int32_t position) {
    // Zeroed first, and the copy stops one byte short of the path's end, so the path is always
    // terminated.
    kelotra::InsertFileRecord record{};
    std::strncpy(record.path, path, sizeof record.path - 1);
    record.position = position;
    // The block points at a record on this stack. That holds because SendMessageA returns only
    // after the receiver has handled the message.
    COPYDATASTRUCT block{kelotra::kInsertFileCode, sizeof record, &record};
    SendMessageA(playlist, kelotra::kWmCopyData, 0, reinterpret_cast<LPARAM>(&block));
}

// The entry's wide text, or, where the player names none that can be read,
// its ANSI text converted from the code page: the path the player leaves a twin.
void ReadEntryTextUtf8(HWND window, std::int32_t index, PlayerRequest wide, PlayerRequest ansi) {
    // Replies 0 and 1 are taken as no address at all. Any other is read in full, and a failed read
    // falls through to the ANSI request below.
    const std::int32_t address = Request(window, index, wide);
    char16_t units[kelotra::kPlayerTextBufferSize];
    if (address != 0 && address != 1 && ReadBytes(window, address, units, sizeof units)) return;
    // Zeroed so that a read that copies nothing leaves an empty string: the conversion runs up to
    // a terminator.
    char text[kelotra::kPlayerTextBufferSize] = {};
    ReadBytes(window, Request(window, index, ansi), text, sizeof text);
    wchar_t converted[kelotra::kPlayerTextBufferSize];
    MultiByteToWideChar(CP_ACP, 0, text, -1, converted, kelotra::kPlayerTextBufferSize);
}

// A path in the code page, as the ANSI insert of a twin needs it.
void ToCodePage(const wchar_t* wide, kelotra::InsertFileRecord& record) {
    BOOL usedDefault = FALSE;
    // Without best-fit mapping, a character the code page lacks becomes the default character
    // instead of a look-alike. The length -1 converts the terminator too.
    WideCharToMultiByte(CP_ACP, WC_NO_BEST_FIT_CHARS, wide, -1, record.path, sizeof record.path, nullptr, &usedDefault);
}

// The twins' insert: the wide one for 5.3 and later, the ANSI one below and
// after a refused wide one.
void InsertFileUtf8(const wchar_t* wide, bool replace) {
    // The messages follow the twin's order: version, length, the clear when replacing, then the
    // insert. The bench compares the two logs entry by entry, so moving a request makes the row
    // differ.
    const HWND playlist = PlaylistWindow();
    const bool wideInsert = Request(MainWindow(), 0, PlayerRequest::Version) >= kelotra::kWideInsertVersion;
    kelotra::InsertFileRecord ansi{};
    if (!wideInsert) ToCodePage(wide, ansi);
    // Asked before the list is cleared, and sent as the position in either form of the insert.
    // With the bench's five entries it is 5 even when replacing.
    const std::int32_t length = Request(MainWindow(), 0, PlayerRequest::ListLength);
    if (replace) Request(MainWindow(), 0, PlayerRequest::ClearList);
    if (!wideInsert) {
        ansi.position = length;
        COPYDATASTRUCT block{kelotra::kInsertFileCode, sizeof ansi, &ansi};
        SendMessageA(playlist, kelotra::kWmCopyData, 0, reinterpret_cast<LPARAM>(&block));
        return;
    }
    kelotra::InsertFileWideRecord record{};
    // Copies the terminator as well: 19 characters of the Encore path make 20 units, 40 bytes. The
    // length is not checked here, so a longer constant must still fit record.path.
    std::memcpy(record.path, wide, (std::char_traits<wchar_t>::length(wide) + 1) * sizeof(wchar_t));
    record.position = length;
    COPYDATASTRUCT block{kelotra::kInsertFileWideCode, sizeof record, &record};
    // A reply other than 0 means the player took the wide insert. On 0 the same path and position
    // are sent again in the ANSI form.
    if (SendMessageA(playlist, kelotra::kWmCopyData, 0, reinterpret_cast<LPARAM>(&block)) != 0) return;
    ToCodePage(wide, ansi);
    ansi.position = length;
    COPYDATASTRUCT again{kelotra::kInsertFileCode, sizeof ansi, &ansi};
    SendMessageA(playlist, kelotra::kWmCopyData, 0, reinterpret_cast<LPARAM>(&again));
}

// The answer to a tag request, as a tag command's window takes it in.
struct TagValue {
    // AskTag zeroes this and TagValueProc leaves the last unit alone, so the text ends in a
    // terminator even when the answer is cut.
    wchar_t units[2048];
};

// Takes in the answer while AskTag is still waiting inside its SendMessageW; other messages go on
// to the window class's own procedure.
LRESULT CALLBACK TagValueProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
    if (message == WM_COPYDATA) {
        auto* value = reinterpret_cast<TagValue*>(GetWindowLongPtrW(window, GWLP_USERDATA));
        const auto* block = reinterpret_cast<const COPYDATASTRUCT*>(lParam);
        // Copies at most 4094 of the 4096 bytes, keeping the final zero unit. The sender's memory
        // is valid only during this message, so the value must be copied, not pointed to.
        std::memcpy(value->units, block->lpData, std::min<std::size_t>(block->cbData, sizeof value->units - 2));
        return TRUE;
    }
    // The swap in AskTag changed this one window and not its class, so the class still names the
    // original procedure and it need not be saved.
    const auto classProc = reinterpret_cast<WNDPROC>(GetClassLongPtrW(window, GCLP_WNDPROC));
    return CallWindowProcW(classProc, window, message, wParam, lParam);
}

// The tag `field` of the file whose wide path the player names at
// `address`: the path read, a message window of this thread made for the
// answer, the request sent naming it, the window destroyed; for GetTag the
// value converted to the code page.
void AskTag(HWND mainWindow, std::int32_t address, const wchar_t* field, bool toCodePage) {
    // The 64 extra units stay zero after the read and so end a path that fills the player's whole
    // buffer. They also leave room for the separator, a field name of up to 62 characters and its
    // terminator.
    wchar_t request[kelotra::kPlayerTextBufferSize + 64] = {};
    ReadBytes(mainWindow, address, request, kelotra::kPlayerTextBufferSize * sizeof(wchar_t));
    const std::size_t pathLength = std::char_traits<wchar_t>::length(request);
    const std::size_t fieldLength = std::char_traits<wchar_t>::length(field);
    // Lays out path, zero, field, zero in one buffer; the zero after the path is already there.
    std::memcpy(request + pathLength + 1, field, (fieldLength + 1) * sizeof(wchar_t));
    TagValue value{};
    const HWND window = CreateWindowExW(0, L"Message", nullptr, 0, 0, 0, 0, 0, HWND_MESSAGE, nullptr, nullptr, nullptr);
    // The pointer goes in before the procedure, which follows it without a check as soon as a
    // WM_COPYDATA arrives.
    SetWindowLongPtrW(window, GWLP_USERDATA, reinterpret_cast<LONG_PTR>(&value));
    SetWindowLongPtrW(window, GWLP_WNDPROC, reinterpret_cast<LONG_PTR>(TagValueProc));
    // Counted in bytes with both terminators: for C:\Music\3.mp3 and album that is (14 + 1 + 5 +
    // 1) * 2 = 42.
    COPYDATASTRUCT block{kelotra::kTagValueCode,
                         static_cast<DWORD>((pathLength + 1 + fieldLength + 1) * sizeof(wchar_t)), request};
    // wParam names the window that is to get the answer. No message loop is needed, because a
    // thread waiting in SendMessageW still handles messages sent to its own windows.
    SendMessageW(mainWindow, WM_COPYDATA, reinterpret_cast<WPARAM>(window), reinterpret_cast<LPARAM>(&block));
    // Must come before the return, as the window holds a pointer to the local value.
    DestroyWindow(window);
    if (!toCodePage) return;
    char converted[2048];
    // Given an explicit length, the call writes no terminator; one byte of the buffer is held back
    // for it.
    WideCharToMultiByte(CP_ACP, 0, value.units, static_cast<int>(std::char_traits<wchar_t>::length(value.units)),
                        converted, sizeof converted - 1, nullptr, nullptr);
}

// The bitrate, channel and sample rate cases differ only in `which`; the playback status is asked
// after the figure, not before.
void StreamFigure(std::int32_t which) {
    const HWND mainWindow = MainWindow();
    Request(mainWindow, which, PlayerRequest::StreamInfo);
    Request(mainWindow, 0, PlayerRequest::PlaybackStatus);
}

void ToggleShuffle() {
    const HWND mainWindow = MainWindow();
    const std::int32_t on = Request(mainWindow, 0, PlayerRequest::QueryShuffle);
    // 1 - on turns 0 into 1 and 1 into 0; any other reply sends nothing. The state flips on every
    // call, so later rounds start from alternating states, while the messages stay the same in
    // number.
    if (on == 0 || on == 1) Request(mainWindow, 1 - on, PlayerRequest::ChangeShuffle);
}

// On the bench's player every command takes its main path: the player
// plays, every number is in range, the registry names a folder.
const std::vector<Case> kCases = {
    {"CloseWinamp", "", [] { SendMessageA(MainWindow(), kelotra::kWmClose, 0, 0); }, true, nullptr},
    {"Control", "play", [] { Press(MainWindow(), PlayerCommand::Play); }, false, nullptr},
    {"Control", "shuffle", ToggleShuffle, false, nullptr},
    {"GetBitrate", "", [] { StreamFigure(kelotra::kStreamBitrate); }, false, nullptr},
    {"GetChannels", "", [] { StreamFigure(kelotra::kStreamChannels); }, false, nullptr},
    {"GetFile", "",
     [] {
         const HWND mainWindow = MainWindow();
         Request(mainWindow, 0, PlayerRequest::PlaybackStatus);
         const std::int32_t index = Request(mainWindow, 0, PlayerRequest::ListPosition);
         ReadText(mainWindow, Request(mainWindow, index, PlayerRequest::EntryFileAddress));
     },
     false, nullptr},
    {"GetFileNameDialog", "", nullptr, false, "not timed: waits for the user"},
    {"GetKhz", "", [] { StreamFigure(kelotra::kStreamSampleRate); }, false, nullptr},
    {"GetListLength", "", [] { Request(MainWindow(), 0, PlayerRequest::ListLength); }, false, nullptr},
    {"GetListPosition", "", [] { Request(MainWindow(), 0, PlayerRequest::ListPosition); }, false, nullptr},
    {"GetListTitle", "3", [] { RequiredListTitle(kTitleEntry); }, false, nullptr},
    {"GetMode", "shuffle", [] { Request(MainWindow(), 0, PlayerRequest::QueryShuffle); }, false, nullptr},
    {"GetPosition", "",
     [] {
         const HWND mainWindow = MainWindow();
         Request(mainWindow, kelotra::kOutputPositionMs, PlayerRequest::OutputTime);
         Request(mainWindow, 0, PlayerRequest::PlaybackStatus);
     },
     false, nullptr},
    {"GetTime", "",
     [] {
         const HWND mainWindow = MainWindow();
         Request(mainWindow, kelotra::kOutputLengthSeconds, PlayerRequest::OutputTime);
         Request(mainWindow, kelotra::kOutputPositionMs, PlayerRequest::OutputTime);
         Request(mainWindow, 0, PlayerRequest::PlaybackStatus);
     },
     false, nullptr},
    // Playing: the caption, the state twice (not stopped, playing), the caption again.
    {"GetTitle", "",
     [] {
         const HWND mainWindow = MainWindow();
         char first[kCaptionBufferSize];
         char second[kCaptionBufferSize];
         GetWindowTextA(mainWindow, first, sizeof first);
         Request(mainWindow, 0, PlayerRequest::PlaybackStatus);
         Request(mainWindow, 0, PlayerRequest::PlaybackStatus);
         GetWindowTextA(mainWindow, second, sizeof second);
     },
     false, nullptr},
    {"GetVersio", "", [] {}, false, nullptr},
    {"GetVolume", "", [] { Request(MainWindow(), kelotra::kVolumeQuery, PlayerRequest::Volume); }, false, nullptr},
    {"GetWinampDir", "", ReadInstallFolder, false, nullptr},
    {"GetWinampVersion", "", [] { Request(MainWindow(), 0, PlayerRequest::Version); }, false, nullptr},
    {"RestartWinamp", "", [] { Request(MainWindow(), 0, PlayerRequest::Restart); }, false, nullptr},
    {"SetListAdd", kAddedFile,
     [] {
         const HWND playlist = PlaylistWindow();
         InsertFile(playlist, kAddedFile, Request(MainWindow(), 0, PlayerRequest::ListLength));
     },
     true, nullptr},
    {"SetListClear", "", [] { Request(MainWindow(), 0, PlayerRequest::ClearList); }, true, nullptr},
    {"SetListFile", kReplacingFile,
     [] {
         const HWND playlist = PlaylistWindow();
         const std::int32_t length = Request(MainWindow(), 0, PlayerRequest::ListLength);
         Request(MainWindow(), 0, PlayerRequest::ClearList);
         InsertFile(playlist, kReplacingFile, length);
     },
     true, nullptr},
    {"SetListPosition", "3",
     [] {
         const HWND mainWindow = MainWindow();
         Request(mainWindow, 0, PlayerRequest::ListLength);
         Request(mainWindow, kSelectedEntry - 1, PlayerRequest::SelectEntry);
     },
     false, nullptr},
    {"SetListRemove", "5",
     [] {
         const HWND playlist = PlaylistWindow();
         Request(MainWindow(), 0, PlayerRequest::ListLength);
         SendMessageA(playlist, kelotra::kWmUser, kelotra::kDeleteEntryCode, kRemovedEntry - 1);
     },
     true, nullptr},
    {"SetPosition", "60",
     [] {
         const HWND mainWindow = MainWindow();
         Request(mainWindow, 0, PlayerRequest::PlaybackStatus);
         Request(mainWindow, kelotra::kOutputLengthSeconds, PlayerRequest::OutputTime);
         Request(mainWindow, kTargetSeconds * 1000, PlayerRequest::JumpToTime);
     },
     false, nullptr},
    {"SetVolume", "128", [] { Request(MainWindow(), kVolumeLevel, PlayerRequest::Volume); }, false, nullptr},
    // The player runs: the folder is read, the path composed, and nothing started.
    {"StartWinamp", "",
     [] {
         ReadInstallFolder();
         MainWindow();
     },
     false, nullptr},
    // The twins: the wide calls, or what the player's answers leave them.
    {"GetFileNameDialogUtf8", "", nullptr, false, "not timed: waits for the user"},
    {"GetFileUtf8", "",
     [] {
         const HWND mainWindow = MainWindow();
         Request(mainWindow, 0, PlayerRequest::PlaybackStatus);
         const std::int32_t index = Request(mainWindow, 0, PlayerRequest::ListPosition);
         ReadEntryTextUtf8(mainWindow, index, PlayerRequest::EntryFileWideAddress, PlayerRequest::EntryFileAddress);
     },
     false, nullptr},
    {"GetListTitleUtf8", "3",
     [] {
         const HWND mainWindow = MainWindow();
         Request(mainWindow, 0, PlayerRequest::ListLength);
         ReadEntryTextUtf8(mainWindow, kTitleEntry - 1, PlayerRequest::EntryTitleWideAddress,
                           PlayerRequest::EntryTitleAddress);
     },
     false, nullptr},
    {"GetTitleUtf8", "",
     [] {
         const HWND mainWindow = MainWindow();
         wchar_t first[kCaptionBufferSize];
         wchar_t second[kCaptionBufferSize];
         GetWindowTextW(mainWindow, first, kCaptionBufferSize);
         Request(mainWindow, 0, PlayerRequest::PlaybackStatus);
         Request(mainWindow, 0, PlayerRequest::PlaybackStatus);
         GetWindowTextW(mainWindow, second, kCaptionBufferSize);
     },
     false, nullptr},
    {"GetWinampDirUtf8", "",
     [] {
         HKEY key = nullptr;
         RegOpenKeyExA(HKEY_CURRENT_USER, kInstallKey, 0, KEY_READ, &key);
         DWORD type = REG_SZ;
         wchar_t value[kValueBufferSize];
         DWORD size = sizeof value;
         RegQueryValueExW(key, L"", nullptr, &type, reinterpret_cast<BYTE*>(value), &size);
         RegCloseKey(key);
     },
     false, nullptr},
    {"SetListAddUtf8", kAddedFile, [] { InsertFileUtf8(kAddedWideFile, false); }, true, nullptr},
    {"SetListFileUtf8", kReplacingFile, [] { InsertFileUtf8(kReplacingWideFile, true); }, true, nullptr},
    // The tags: the path by its wide request, then the exchange with a window
    // of the call's own, created and destroyed by the call.
    {"GetRating", "", [] { Request(MainWindow(), 0, PlayerRequest::QueryRating); }, false, nullptr},
    {"GetTag", "album",
     [] {
         const HWND mainWindow = MainWindow();
         AskTag(mainWindow, Request(mainWindow, 0, PlayerRequest::CurrentFileWideAddress), L"album", true);
     },
     false, nullptr},
    {"GetTagUtf8", "album 3",
     [] {
         const HWND mainWindow = MainWindow();
         Request(mainWindow, 0, PlayerRequest::ListLength);
         AskTag(mainWindow, Request(mainWindow, kTaggedEntry - 1, PlayerRequest::EntryFileWideAddress), L"album",
                false);
     },
     false, nullptr},
    {"SetRating", "4", [] { Request(MainWindow(), kRating, PlayerRequest::ChangeRating); }, false, nullptr},
    // The search, its words in the last of the five titles; any entry's file.
    {"FindListEntry", "1 polar night", RequiredSearchToTheLast, false, nullptr},
    {"FindListEntryUtf8", "1 polar night", RequiredWideSearchToTheLast, false, nullptr},
    {"GetListFile", "3", [] { RequiredListFile(kFileEntry); }, false, nullptr},
    {"GetListFileUtf8", "3",
     [] {
         const HWND mainWindow = MainWindow();
         Request(mainWindow, 0, PlayerRequest::ListLength);
         ReadEntryTextUtf8(mainWindow, kFileEntry - 1, PlayerRequest::EntryFileWideAddress,
                           PlayerRequest::EntryFileAddress);
     },
     false, nullptr},
};

}  // namespace

// Returns a reference to the one table, so that separate calls for begin() and end() give
// iterators into the same vector.
const std::vector<Case>& Cases() { return kCases; }

void RequiredListTitle(std::int32_t entry) { ReadEntryText(entry, PlayerRequest::EntryTitleAddress); }

void RequiredListFile(std::int32_t entry) { ReadEntryText(entry, PlayerRequest::EntryFileAddress); }

void RequiredSearchToTheLast() { SearchToTheLast(PlayerRequest::EntryTitleAddress, kelotra::kPlayerTextSize); }

void RequiredWideSearchToTheLast() {
    SearchToTheLast(PlayerRequest::EntryTitleWideAddress, kelotra::kPlayerTextBufferSize * 2);
}

}  // namespace bench
