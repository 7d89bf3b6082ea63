// `now --json`: one object on one line, every field a key, in UTF-8.
#pragma once

#include <string>

#include "tools/kelotra-call/snapshot.h"

namespace controller {

// The union of every field's needs: what an object fetches.
unsigned JsonNeeds();

// The snapshot's texts are UTF-8 already, exactly as the library gave them.
std::string JsonObject(const Snapshot& snapshot);

// A JSON string literal, quotes included, of a UTF-8 text.
std::string JsonString(const std::string& utf8);

}  // namespace controller
