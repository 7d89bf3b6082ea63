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
// no white space keeps its start. Nothing outside the caption is read.
const char* ExtractSongTitle(char* caption);

}  // namespace kelotra
