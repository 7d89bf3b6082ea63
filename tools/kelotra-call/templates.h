// `now --format` templates: parsed once into pieces (literal text or a
// field), then rendered from each snapshot. The template knows which library
// calls its fields need.
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "tools/kelotra-call/snapshot.h"

namespace controller {

inline constexpr char kDefaultTemplate[] = "{status}: {title} [{position}/{length}]";

struct Piece {
    bool isField = false;
    Field field = Field::kStatus;
    std::string literal;
};

struct Template {
    std::vector<Piece> pieces;
    unsigned needs = 0;  // Query bits of all its fields
};

// False with `error` set (naming the field or the brace) when the text is no
// template: an unknown field, a "{" without its "}", a lone "}".
bool ParseTemplate(std::string_view text, Template& parsed, std::string& error);

// Absent values render as the empty text.
std::string Render(const Template& parsed, const Snapshot& snapshot);

}  // namespace controller
