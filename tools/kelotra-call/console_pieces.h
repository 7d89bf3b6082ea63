// How long a text goes to the console in one write. A console of Windows 7
// takes one write from a 64 KB heap shared by the process, and a larger one
// fails and shows nothing; a piece of at most 16 KB always fits. Portable, so
// that the cuts are tested natively.
#pragma once

#include <cstddef>

namespace controller {

// 16 KB of UTF-16.
inline constexpr std::size_t kConsolePieceUnits = 8192;

// The length of the first piece of `text` (UTF-16 units): all of it when it
// fits `limit`, else up to its last line end within the limit, else the
// limit less the half of a surrogate pair that it would cut.
template <typename Unit>
std::size_t ConsolePieceLength(const Unit* text, std::size_t length, std::size_t limit = kConsolePieceUnits) {
    if (length <= limit) return length;
    for (std::size_t end = limit; end > 0; --end) {
        if (text[end - 1] == Unit('\n')) return end;
    }
    const auto last = static_cast<unsigned>(text[limit - 1]);
    const bool leadSurrogate = last >= 0xD800U && last <= 0xDBFFU;
    return leadSurrogate ? limit - 1 : limit;
}

}  // namespace controller
