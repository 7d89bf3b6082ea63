// `now --format` templates: parsed once into pieces (literal text, a field,
// or an optional section with its alternatives), then rendered from each
// snapshot. The template knows which library calls its fields need.
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "tools/kelotra-call/snapshot.h"

namespace controller {

// The state; the song, with its artist when the title has one; the time
// while a song is open, with the length when there is one.
inline constexpr char kDefaultTemplate[] = "{status}[: [{artist} - ]{song}][ \\[{elapsed}[/{length}]\\]]";

struct Piece {
    enum class Kind { kLiteral, kField, kSection };
    Kind kind = Kind::kLiteral;
    Field field = Field::kStatus;
    std::string tag;  // of a Field::kTag
    std::string literal;
    // A section: its alternatives, the first of which prints.
    std::vector<std::vector<Piece>> alternatives;
};

struct Template {
    std::vector<Piece> pieces;
    unsigned needs = 0;             // Query bits of all its fields
    std::vector<std::string> tags;  // the tags it names, each once
    bool namesStatus = false;       // {status} stands in it, in a section or not
};

// False with `error` set (naming the field, the brace or the bracket and
// its place) when the text is no template: an unknown field, a "{" without
// its "}", a lone "}", a "[" without its "]", a lone "]", a "|" after a
// section that no section follows; a field that lacks one of the FieldUse
// bits `uses` (list takes only the fields of an entry).
bool ParseTemplate(std::string_view text, Template& parsed, std::string& error, unsigned uses = 0);

// The name in {tag:NAME}: 1 to 63 ASCII letters, digits, "_" or "-", the
// field names the library passes on to the player.
inline constexpr std::size_t kTagNameLimit = 63;
bool IsTagName(std::string_view name);

// A field without a value renders as the empty text; a section prints only
// when every field of its own (not those of the sections within it) has a
// value, and `[a]|[b]` prints the first of them that does.
std::string Render(const Template& parsed, const Snapshot& snapshot);

// The line of no player: a template with {status} rendered with "Not
// running" and no other value; any other template the empty line, since
// its literal text alone would stand for a song (" - " of "{artist} - {song}").
std::string RenderNoPlayer(const Template& parsed);

}  // namespace controller
