// The controller's texts are UTF-8 inside; these convert at its edges: the
// command line and the wide Windows calls (UTF-16), the ANSI commands of an
// older library and `--encoding ansi` (the ANSI code page).
#pragma once

#include <windows.h>

#include <string>
#include <vector>

namespace controller {

// `text` of the code page `codePage` in UTF-16.
std::wstring WideFrom(const std::string& text, UINT codePage);

std::string Utf8FromWide(const wchar_t* wide, std::size_t length);
std::string Utf8FromWide(const std::wstring& wide);
std::wstring WideFromUtf8(const std::string& utf8);

std::string Utf8FromAnsi(const std::string& ansi);

// Lossy: a letter the ANSI code page lacks becomes the system's default
// character, "?", never a look-alike that reads as another word ("Cafe" for
// "Café"). A UTF-8 code page loses nothing.
std::string AnsiFromUtf8(const std::string& utf8);

// The same text in the ANSI code page, only if every letter has its own
// character there (no default character, no look-alike); false otherwise.
bool ExactAnsiFromUtf8(const std::string& utf8, std::string& ansi);

// This program's command line as the system holds it, in UTF-16, split as
// the C runtime splits it, each word in UTF-8; the program's name first.
std::vector<std::string> CommandLineWords();

}  // namespace controller
