// Texts from one code page to another, as the system converts them: what the
// cases compare a program's output or the player's texts with.
#pragma once

#include <windows.h>

#include <string>

namespace e2e {

inline std::wstring WideFrom(const std::string& text, UINT codePage) {
    if (text.empty()) return std::wstring();
    const int size = static_cast<int>(text.size());
    std::wstring wide(static_cast<std::size_t>(MultiByteToWideChar(codePage, 0, text.data(), size, nullptr, 0)), L'\0');
    MultiByteToWideChar(codePage, 0, text.data(), size, wide.data(), static_cast<int>(wide.size()));
    return wide;
}

// `flags` as WideCharToMultiByte takes them (WC_NO_BEST_FIT_CHARS: no look-alikes).
inline std::string NarrowTo(const std::wstring& wide, UINT codePage, DWORD flags = 0) {
    if (wide.empty()) return std::string();
    const int size = static_cast<int>(wide.size());
    std::string text(
        static_cast<std::size_t>(WideCharToMultiByte(codePage, flags, wide.data(), size, nullptr, 0, nullptr, nullptr)),
        '\0');
    WideCharToMultiByte(codePage, flags, wide.data(), size, text.data(), static_cast<int>(text.size()), nullptr,
                        nullptr);
    return text;
}

inline std::string Utf8FromAnsi(const std::string& ansi) { return NarrowTo(WideFrom(ansi, CP_ACP), CP_UTF8); }

}  // namespace e2e
