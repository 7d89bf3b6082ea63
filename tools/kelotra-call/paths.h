// Which route carries a path to the player, and which files of a folder are
// media, decided without any Windows type so that it is tested natively.
// The insert records hold 259 characters: bytes of the ANSI code page in the
// ANSI record, UTF-16 units in the wide one, which only the library's UTF-8
// twin sends, and only to a player from version 5.30 on.
#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "player/messages.h"

namespace controller {

inline constexpr std::size_t kLongestPath = kelotra::kInsertPathSize - 1;

// A text holding "://" names a stream (or another address), not a file.
bool IsAddress(std::string_view path);

// What is known of one path before it is sent.
struct PathFacts {
    std::string utf8;           // for messages
    std::size_t units = 0;      // its length in UTF-16 units
    bool exact = false;         // every letter has its own character in the ANSI code page
    std::size_t ansiBytes = 0;  // its length there, when exact
};

// The other end: the library's twin, and the player's version once read.
struct Carrier {
    bool twin = false;
    std::optional<std::int32_t> version;
};

// Whether the route depends on the player's version, which is then to be
// read first: only a path that the wide record carries and the ANSI one does
// not.
bool NeedsVersion(const PathFacts& path, const Carrier& carrier);

// Why no route carries `path`, as a sentence; empty when one does.
std::string Unreachable(const PathFacts& path, const Carrier& carrier);

// A file that the player adds from a folder: one whose extension a bundled
// input plug-in plays. Playlists, shortcuts, pictures and names without an
// extension are not.
bool IsMediaFileName(std::string_view name);

}  // namespace controller
