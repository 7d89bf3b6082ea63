// The song title cut out of the player's caption.
#pragma once

namespace kelotra {

// What ends the song title in the caption, in any letter case.
inline constexpr char kTitleMarker[] = "- Winamp";

// Cuts the title out of a NUL-terminated caption in place and returns where
// it starts: the last "- Winamp" (any letter case), the spaces before it and
// everything after it are dropped, and so is the first word with the one
// white-space character that ends it. A caption without the marker (one
// shorter than the marker included) keeps its end; one whose kept text holds
// no white space keeps its start. Nothing outside the caption is read. For
// single-byte captions and UTF-16 ones alike, unit by unit.
template <typename Char>
const Char* ExtractSongTitle(Char* caption);

extern template const char* ExtractSongTitle(char* caption);
extern template const char16_t* ExtractSongTitle(char16_t* caption);

}  // namespace kelotra
