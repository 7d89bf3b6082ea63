// The host's 1-based playlist numbers, turned into the player's 0-based
// indexes only when they name an entry.
#pragma once

#include <cstdint>
#include <optional>

#include "frame/text.h"
#include "player/link.h"

namespace kelotra {

// Parses the entry number in `ioText` and asks `main` for the playlist length
// (on every call, whatever the number). Gives the 0-based index, or nothing
// when the number is below 1 or beyond the last entry, or the player refused
// the question. A null `main` reads as an empty playlist.
inline std::optional<std::int32_t> EntryIndex(const char* ioText, Window main) {
    const std::int32_t k = ParseInt(ioText);
    const PlayerReply length = SendRequest(main, 0, PlayerRequest::ListLength);
    // Both tests are on k itself, so k - 1 below cannot wrap.
    if (!length || k > *length || k < 1) return std::nullopt;
    return k - 1;
}

}  // namespace kelotra
