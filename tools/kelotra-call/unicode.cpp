/*
 * Converts text between UTF-8, UTF-16 and the ANSI code page, with UTF-16 as the middle step: ANSI
 * to UTF-8 goes through a wide string, and so does UTF-8 to ANSI unless the ANSI code page is
 * itself UTF-8. Narrow and WideFrom make the Windows conversion calls, and the other converters
 * are built on them.
 */
#include "tools/kelotra-call/unicode.h"

#include <shellapi.h>

namespace controller {
namespace {

// The first call has no buffer and only measures; the second fills a string of that size. Windows
// treats a length of 0 as an error, hence the early return for empty text. `usedDefault` must be
// null for CP_UTF8, which takes no such report.
std::string Narrow(const std::wstring& wide, UINT codePage, DWORD flags, BOOL* usedDefault) {
    if (wide.empty()) return std::string();
    const int size = static_cast<int>(wide.size());
    const int length = WideCharToMultiByte(codePage, flags, wide.data(), size, nullptr, 0, nullptr, nullptr);
    std::string text(static_cast<std::size_t>(length), '\0');
    WideCharToMultiByte(codePage, flags, wide.data(), size, text.data(), length, nullptr, usedDefault);
    return text;
}

}  // namespace

std::wstring WideFrom(const std::string& text, UINT codePage) {
    if (text.empty()) return std::wstring();
    const int size = static_cast<int>(text.size());
    const int length = MultiByteToWideChar(codePage, 0, text.data(), size, nullptr, 0);
    std::wstring wide(static_cast<std::size_t>(length), L'\0');
    MultiByteToWideChar(codePage, 0, text.data(), size, wide.data(), length);
    return wide;
}

std::string Utf8FromWide(const wchar_t* wide, std::size_t length) {
    return Narrow(std::wstring(wide, length), CP_UTF8, 0, nullptr);
}

std::string Utf8FromWide(const std::wstring& wide) { return Narrow(wide, CP_UTF8, 0, nullptr); }

std::wstring WideFromUtf8(const std::string& utf8) { return WideFrom(utf8, CP_UTF8); }

std::string Utf8FromAnsi(const std::string& ansi) { return Utf8FromWide(WideFrom(ansi, CP_ACP)); }

std::string AnsiFromUtf8(const std::string& utf8) {
    // Windows takes no flags for a UTF-8 code page.
    if (GetACP() == CP_UTF8) return utf8;
    return Narrow(WideFromUtf8(utf8), CP_ACP, WC_NO_BEST_FIT_CHARS, nullptr);
}

bool ExactAnsiFromUtf8(const std::string& utf8, std::string& ansi) {
    // A UTF-8 code page holds every letter, and takes neither the flag nor
    // the used-default report below.
    if (GetACP() == CP_UTF8) {
        ansi = utf8;
        return true;
    }
    const std::wstring wide = WideFromUtf8(utf8);
    BOOL usedDefault = FALSE;
    // `ansi` is overwritten even when the answer turns out false, so a caller must look at the
    // result before using it.
    ansi = Narrow(wide, CP_ACP, WC_NO_BEST_FIT_CHARS, &usedDefault);
    // A look-alike would still come back as another letter.
    return usedDefault == FALSE && WideFrom(ansi, CP_ACP) == wide;
}

std::vector<std::string> CommandLineWords() {
    std::vector<std::string> words;
    int count = 0;
    LPWSTR* wide = CommandLineToArgvW(GetCommandLineW(), &count);
    if (wide == nullptr) return words;
    for (int i = 0; i < count; ++i) words.push_back(Utf8FromWide(wide[i], wcslen(wide[i])));
    // The array and its words are one block, so one call frees both, after the words were copied.
    LocalFree(wide);
    return words;
}

}  // namespace controller
