// The stand-in holds every title and path as UTF-16, as the player does; its
// control channel, command line and log speak UTF-8, and its ANSI answers
// use the ANSI code page.
#pragma once

#include <string>

namespace standin {

// False, with `wide` untouched, when `text` is not valid UTF-8.
bool FromUtf8(const std::string& text, std::wstring* wide);
std::string ToUtf8(const std::wstring& wide);  // a lone surrogate becomes U+FFFD

std::wstring FromAnsi(const std::string& text);
// Letters the code page lacks become the system's default character;
// `lossless` tells whether any did (best-fit look-alikes count as lost).
std::string ToAnsi(const std::wstring& wide, bool* lossless = nullptr);
// As the system converts by default: a look-alike where the code page has
// one ("a" for "\u0101"), else the default character.
std::string ToAnsiBestFit(const std::wstring& wide);

}  // namespace standin
