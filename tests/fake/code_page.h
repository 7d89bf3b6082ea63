// The fake's ANSI code page, a setting of the fake player: Windows-1252 (the
// default), 932 (Japanese, double-byte) or 65001 (UTF-8), whatever the
// machine's. Each holds a few letters beyond ASCII, enough for the cases that
// use it; it is written here apart from the library's own code.
#pragma once

#include <cstdint>
#include <optional>
#include <string>

#include "platform/platform.h"

namespace fake {

inline constexpr std::uint32_t kWestern = 1252;
inline constexpr std::uint32_t kJapanese = 932;
inline constexpr std::uint32_t kUtf8 = 65001;

// What GetCPInfoExA says of the fake's code page.
platform::CodePageInfo CodePageInfoOf(std::uint32_t codePage);

// Bytes of the code page as UTF-16. A byte or sequence with no character:
// U+FFFD in UTF-8, U+30FB in 932 (a lead byte without its trail byte
// included), its C1 control in 1252, as the platform maps them.
std::u16string FromCodePage(const std::string& bytes);
// UTF-16 in the code page: a unit without a byte there as "?", reported in
// `usedDefault`; nothing where the code page refuses the text (a lone
// surrogate in UTF-8).
std::optional<std::string> ToCodePage(const std::u16string& units, bool* usedDefault);
// The same where every letter is known to be there: the test's own texts.
std::string InCodePage(const std::u16string& units);

// UTF-16 units as UTF-8, a lone surrogate as U+FFFD.
std::string Utf8Of(const std::u16string& units);

}  // namespace fake
