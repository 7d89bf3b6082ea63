#include "player/link.h"

#include <cstddef>
#include <cstring>

#include "frame/code_page.h"
#include "frame/text.h"
#include "frame/utf8.h"

namespace kelotra {

Window FindMainWindow() { return platform::FindWindowA(kMainWindowClass); }

namespace {

// A handle the player names in a 32-bit reply, widened as the platform widens
// a 32-bit handle value: sign-extended.
Window WindowFromReply(std::int32_t reply) { return reinterpret_cast<Window>(static_cast<std::intptr_t>(reply)); }

// The editor that a modern skin keeps as a child of its frame, where
// FindWindowA does not see it: the main window names it. A reply is trusted
// only when it names a window of the editor's class, so a player that does
// not know the request (or names something else) gives no editor.
Window AskForPlaylistWindow(Window main) {
    if (main == nullptr) return nullptr;
    const std::int32_t reply = SendRequest(main, kWindowPlaylistEditor, PlayerRequest::WindowHandle);
    if (reply == 0) return nullptr;
    const Window named = WindowFromReply(reply);
    // One byte more than the class needs, so that a longer name, cut to the
    // buffer, still differs from it.
    char className[sizeof kPlaylistWindowClass + 1] = {};
    if (platform::GetClassNameA(named, className, sizeof className) == 0) return nullptr;
    return TextEquals(className, kPlaylistWindowClass) ? named : nullptr;
}

}  // namespace

Window FindPlaylistWindow() {
    const Window topLevel = platform::FindWindowA(kPlaylistWindowClass);
    if (topLevel != nullptr) return topLevel;
    return AskForPlaylistWindow(FindMainWindow());
}

bool StudioIsRunning() { return platform::FindWindowA(kStudioWindowClass) != nullptr; }

std::int32_t SendRequest(Window window, std::int32_t argument, PlayerRequest request) {
    if (window == nullptr) return 0;
    // The argument travels as its 32-bit pattern, as the player reads it.
    const auto wParam = static_cast<platform::WParam>(static_cast<std::uint32_t>(argument));
    return ReplyNumber(platform::SendMessageA(window, kWmUser, wParam, static_cast<platform::LParam>(request)));
}

void SendPlayerCommand(Window window, PlayerCommand command) {
    platform::SendMessageA(window, kWmCommand, static_cast<platform::WParam>(command), 0);
}

PlaybackState QueryPlaybackState(Window window) {
    switch (SendRequest(window, 0, PlayerRequest::PlaybackStatus)) {
        case 0: return PlaybackState::Stopped;
        case 1: return PlaybackState::Playing;
        case 3: return PlaybackState::Paused;
        default: return PlaybackState::Other;
    }
}

bool PlayerProcess::Read(std::int32_t address, void* buffer, std::size_t size) {
    if (!tried_) {
        tried_ = true;
        const std::uint32_t processId = platform::GetWindowThreadProcessId(window_);
        if (processId != 0) process_ = UniqueProcess(platform::OpenProcess(kPlayerProcessAccess, processId));
    }
    if (!process_) return false;
    std::size_t bytesRead = 0;
    const bool read =
        platform::ReadProcessMemory(process_.get(), static_cast<std::uint32_t>(address), buffer, size, &bytesRead);
    // A partial read leaves bytes that were never filled: use none of them.
    return read && bytesRead == size;
}

namespace {

// The bytes before the first NUL among the `read`, up to their last whole
// character; without a NUL, the last byte gives way to one. `whole` tells
// whether that left the text as it was.
std::size_t AnsiTextLength(const char* bytes, std::size_t read, bool* whole) {
    const void* nul = std::memchr(bytes, '\0', read);
    const std::size_t end = nul != nullptr ? static_cast<std::size_t>(static_cast<const char*>(nul) - bytes) : read - 1;
    const std::size_t length = WholeAnsiLength(bytes, end);
    *whole = nul != nullptr && length == end;
    return length;
}

}  // namespace

PlayerText ReadPlayerText(Window window, std::int32_t address) {
    PlayerProcess process(window);
    return ReadPlayerText(process, address);
}

PlayerText ReadPlayerText(PlayerProcess& process, std::int32_t address) {
    PlayerText result{};
    char bytes[kPlayerTextSize];
    if (!process.Read(address, bytes, sizeof bytes)) return result;
    bool whole = false;
    std::memcpy(result.text, bytes, AnsiTextLength(bytes, sizeof bytes, &whole));
    return result;
}

PlayerAnsiText ReadPlayerAnsiText(PlayerProcess& process, std::int32_t address) {
    PlayerAnsiText text;
    std::size_t read = sizeof text.units;
    // A text nearer than that to the end of the player's memory is read as an
    // ANSI command reads it.
    if (!process.Read(address, text.units, read)) {
        read = kPlayerTextSize;
        if (!process.Read(address, text.units, read)) return PlayerAnsiText{{}, 0, true};
    }
    bool whole = false;
    text.length = static_cast<std::uint32_t>(AnsiTextLength(text.units, read, &whole));
    text.whole = whole;
    text.units[text.length] = '\0';
    return text;
}

std::optional<PlayerWideText> ReadPlayerWideText(PlayerProcess& process, std::int32_t address) {
    PlayerWideText text;
    if (!process.Read(address, text.units, sizeof text.units)) return std::nullopt;
    const std::size_t untilZero = Utf16Length(text.units, kPlayerTextBufferSize);
    // Without a 0, the last unit gives way to one, as in the player's buffer.
    const std::size_t end = untilZero < kPlayerTextBufferSize ? untilZero : kPlayerTextBufferSize - 1;
    const std::size_t length = WholeUtf16Length(text.units, end);
    text.length = static_cast<std::uint32_t>(length);
    text.whole = untilZero == length;
    text.units[length] = 0;
    return text;
}

std::optional<PlayerWideText> ReadNamedWideText(PlayerProcess& process, std::int32_t address) {
    if (address == 0 || address == 1) return std::nullopt;
    return ReadPlayerWideText(process, address);
}

PlayerWideText WidenPlayerText(const char* text, bool whole) {
    PlayerWideText wide;
    // A code page gives no more units than bytes: the buffer always holds them.
    const int count = platform::MultiByteToWideChar(text, wide.units, kPlayerTextBufferSize);
    wide.length = count > 0 ? static_cast<std::uint32_t>(count - 1) : 0;
    wide.units[wide.length] = 0;
    wide.whole = whole;
    return wide;
}

PlayerWideText ReadPlayerAnsiTextWidened(PlayerProcess& process, std::int32_t address) {
    const PlayerAnsiText ansi = ReadPlayerAnsiText(process, address);
    return WidenPlayerText(ansi.units, ansi.whole);
}

std::optional<PlayerWideText> ReadEntryText(PlayerProcess& process, std::int32_t index, EntryTextRequests requests) {
    const Window window = process.window();
    if (std::optional<PlayerWideText> wide = ReadNamedWideText(process, SendRequest(window, index, requests.wide))) {
        return wide;
    }
    const std::int32_t address = SendRequest(window, index, requests.ansi);
    if (address == 0) return std::nullopt;
    return ReadPlayerAnsiTextWidened(process, address);
}

}  // namespace kelotra
