// code-page.exe: the ANSI code page in force, for test runs under Wine, which
// take it from the locale (a missing locale falls back to 1252) and make sure
// of it before they trust a result; and texts as a program in that code page
// sees them, for expectations derived from it. Texts come from the command
// line and go out in UTF-8.
//
//   code-page.exe              the code page's number
//   code-page.exe ansi TEXT    TEXT through the code page as the player
//                              converts it ("?" for what it lacks), read back
//   code-page.exe cp1252 TEXT  TEXT's Windows-1252 bytes read in the code page
#include <windows.h>

#include <cstdio>
#include <cwchar>
#include <string>

#include "tests/e2e/text_codes.h"

int wmain(int argc, wchar_t** argv) {
    if (argc == 1) {
        std::printf("%u\n", GetACP());
        return 0;
    }
    std::string bytes;
    if (argc == 3 && std::wcscmp(argv[1], L"ansi") == 0) {
        bytes = e2e::PlayerAnsi(argv[2]);
    } else if (argc == 3 && std::wcscmp(argv[1], L"cp1252") == 0) {
        bytes = e2e::NarrowTo(argv[2], 1252);
    } else {
        std::fputs("usage: code-page.exe [ansi TEXT | cp1252 TEXT]\n", stderr);
        return 2;
    }
    const std::string seen = e2e::NarrowTo(e2e::WideFrom(bytes, CP_ACP), CP_UTF8) + "\n";
    std::fwrite(seen.data(), 1, seen.size(), stdout);
    return 0;
}
