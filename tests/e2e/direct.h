// The stand-in spoken to directly, as the library speaks to the player, for
// the cases that check the stand-in itself.
#pragma once

#include <windows.h>

#include <cstdint>
#include <string>

namespace e2e::direct {

inline HWND Main() { return FindWindowA("Winamp v1.x", nullptr); }
// The editor as the main window names it: found under either skin.
inline HWND Editor() { return reinterpret_cast<HWND>(SendMessageA(Main(), WM_USER, 1, 260)); }

inline std::int32_t Request(std::int32_t number, std::int32_t argument = 0) {
    return static_cast<std::int32_t>(SendMessageA(Main(), WM_USER, argument, number));
}
inline void Press(WPARAM button) { SendMessageA(Main(), WM_COMMAND, button, 0); }

inline std::int32_t CopyData(HWND window, std::uint32_t code, const void* data, std::uint32_t size) {
    COPYDATASTRUCT block = {code, size, const_cast<void*>(data)};
    return static_cast<std::int32_t>(SendMessageA(window, WM_COPYDATA, 0, reinterpret_cast<LPARAM>(&block)));
}

// The caption as another process sees it: the system's copy, ANSI or wide.
inline std::string Caption() {
    char text[2048] = {};
    GetWindowTextA(Main(), text, sizeof text);
    return text;
}
inline std::wstring WideCaption() {
    wchar_t text[2048] = {};
    GetWindowTextW(Main(), text, 2048);
    return text;
}

// `units` characters of `unit` size read at the player's address, up to the first 0.
template <typename Unit>
std::basic_string<Unit> Read(std::int32_t address, std::size_t units = 1040) {
    DWORD processId = 0;
    GetWindowThreadProcessId(Main(), &processId);
    HANDLE process = OpenProcess(PROCESS_VM_READ, FALSE, processId);
    std::basic_string<Unit> text(units, Unit(0));
    SIZE_T read = 0;
    ReadProcessMemory(process, reinterpret_cast<LPCVOID>(static_cast<std::intptr_t>(address)), text.data(),
                      units * sizeof(Unit), &read);
    CloseHandle(process);
    text.resize(read / sizeof(Unit));
    return text.substr(0, text.find(Unit(0)));
}
inline std::string ReadText(std::int32_t address) { return Read<char>(address, 2080); }
inline std::wstring ReadWide(std::int32_t address) { return Read<wchar_t>(address); }

}  // namespace e2e::direct
