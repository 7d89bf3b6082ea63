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

// The characters of `text` from its start, in `codePage`, as many as fit
// whole in `limit` bytes.
inline std::string WholePrefix(const std::wstring& text, UINT codePage, std::size_t limit) {
    std::string prefix;
    for (std::size_t i = 0; i < text.size();) {
        const std::size_t units = IS_HIGH_SURROGATE(text[i]) && i + 1 < text.size() ? 2 : 1;
        const std::string bytes = NarrowTo(text.substr(i, units), codePage);
        if (prefix.size() + bytes.size() > limit) break;
        prefix += bytes;
        i += units;
    }
    return prefix;
}

// As the system gives a Unicode window's text to an ANSI reader: look-alikes
// where the code page has them, "?" where it has none.
inline std::string AnsiFromUtf8(const std::string& utf8) { return NarrowTo(WideFrom(utf8, CP_UTF8), CP_ACP); }

// As the player converts its texts for an ANSI request: no look-alikes (a
// flag that Windows refuses for UTF-8, where there are none to avoid).
inline std::string PlayerAnsi(const std::wstring& wide) {
    return NarrowTo(wide, CP_ACP, GetACP() == CP_UTF8 ? 0 : WC_NO_BEST_FIT_CHARS);
}
inline std::string PlayerAnsiFromUtf8(const std::string& utf8) { return PlayerAnsi(WideFrom(utf8, CP_UTF8)); }

// Whether the ANSI code page holds every letter of the text as it is.
inline bool AnsiHolds(const std::wstring& wide) { return WideFrom(PlayerAnsi(wide), CP_ACP) == wide; }
inline bool AnsiHoldsUtf8(const std::string& utf8) { return AnsiHolds(WideFrom(utf8, CP_UTF8)); }

// A letter beyond ASCII that the ANSI code page holds, in UTF-8: "ä", "Ж" or
// "日", the first that it holds.
inline std::string Utf8LetterInsideAnsi() {
    for (const char* letter : {"\xC3\xA4", "\xD0\x96", "\xE6\x97\xA5"}) {
        if (AnsiHoldsUtf8(letter)) return letter;
    }
    return std::string();
}

// A letter that the ANSI code page lacks, in UTF-8: "é", "Ж", "日" or an
// emoji, the first that it lacks; empty where it holds them all (UTF-8).
inline std::string Utf8LetterOutsideAnsi() {
    for (const char* letter : {"\xC3\xA9", "\xD0\x96", "\xE6\x97\xA5", "\xF0\x9F\x8E\xB5"}) {
        if (!AnsiHoldsUtf8(letter)) return letter;
    }
    return std::string();
}

// `path` (UTF-8) if the ANSI code page lacks one of its letters, else a path
// with a letter that it lacks; empty under UTF-8, which lacks none.
inline std::string Utf8PathOutsideAnsi(const std::string& path) {
    if (!AnsiHoldsUtf8(path)) return path;
    const std::string letter = Utf8LetterOutsideAnsi();
    return letter.empty() ? std::string() : "C:\\music\\" + letter + ".mp3";
}

}  // namespace e2e
