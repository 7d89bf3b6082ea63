/*
 * Converts between the UTF-16 that Windows uses and UTF-8 or the system's ANSI code page. The
 * conversions first ask for the size, then fill a string of that size. Empty text is answered
 * beforehand, because the Windows functions treat a length of 0 as an error. FromUtf8 refuses
 * malformed input; the others replace what they cannot convert, and ToAnsi can report that.
 */
#include "standin/text.h"

#include <windows.h>

namespace standin {
namespace {

// With an explicit length, Windows neither needs nor counts a terminating 0.
int Size(const std::string& text) { return static_cast<int>(text.size()); }
int Size(const std::wstring& text) { return static_cast<int>(text.size()); }

std::string Converted(UINT codePage, DWORD flags, const std::wstring& wide, BOOL* usedDefault) {
    const int bytes = WideCharToMultiByte(codePage, flags, wide.data(), Size(wide), nullptr, 0, nullptr, nullptr);
    std::string out(static_cast<std::size_t>(bytes > 0 ? bytes : 0), '\0');
    WideCharToMultiByte(codePage, flags, wide.data(), Size(wide), out.data(), bytes, nullptr, usedDefault);
    return out;
}

// A UTF-8 code page holds every character and refuses both the flag and the
// used-default report; only a lone surrogate does not convert (it becomes
// U+FFFD), which the strict conversion tells.
std::string ToUtf8CodePage(const std::wstring& wide, bool* lossless) {
    if (lossless != nullptr) {
        *lossless = WideCharToMultiByte(CP_UTF8, WC_ERR_INVALID_CHARS, wide.data(), Size(wide), nullptr, 0, nullptr,
                                        nullptr) > 0;
    }
    return Converted(CP_UTF8, 0, wide, nullptr);
}

}  // namespace

bool FromUtf8(const std::string& text, std::wstring* wide) {
    if (text.empty()) {
        wide->clear();
        return true;
    }
    const int units = MultiByteToWideChar(CP_UTF8, MB_ERR_INVALID_CHARS, text.data(), Size(text), nullptr, 0);
    // Malformed input leaves `wide` as it was.
    if (units <= 0) return false;
    std::wstring out(static_cast<std::size_t>(units), L'\0');
    MultiByteToWideChar(CP_UTF8, MB_ERR_INVALID_CHARS, text.data(), Size(text), out.data(), units);
    *wide = std::move(out);
    return true;
}

std::string ToUtf8(const std::wstring& wide) {
    if (wide.empty()) return std::string();
    return Converted(CP_UTF8, 0, wide, nullptr);
}

std::wstring FromAnsi(const std::string& text) {
    if (text.empty()) return std::wstring();
    const int units = MultiByteToWideChar(CP_ACP, 0, text.data(), Size(text), nullptr, 0);
    std::wstring out(static_cast<std::size_t>(units > 0 ? units : 0), L'\0');
    MultiByteToWideChar(CP_ACP, 0, text.data(), Size(text), out.data(), units);
    return out;
}

std::string ToAnsi(const std::wstring& wide, bool* lossless) {
    if (lossless != nullptr) *lossless = true;
    if (wide.empty()) return std::string();
    if (GetACP() == CP_UTF8) return ToUtf8CodePage(wide, lossless);
    BOOL usedDefault = FALSE;
    // Without the flag, a character may quietly become a similar one: on code page 1252, U+0100
    // turns into a plain A and is not reported. With it, the default character is used and the
    // loss shows.
    std::string out = Converted(CP_ACP, WC_NO_BEST_FIT_CHARS, wide, &usedDefault);
    if (lossless != nullptr) *lossless = usedDefault == FALSE;
    return out;
}

std::string ToAnsiBestFit(const std::wstring& wide) {
    if (wide.empty()) return std::string();
    if (GetACP() == CP_UTF8) return ToUtf8CodePage(wide, nullptr);
    // Similar characters are welcome here, and the caller is not told of any loss.
    return Converted(CP_ACP, 0, wide, nullptr);
}

}  // namespace standin
