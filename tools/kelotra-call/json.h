// `now --json`: one object on one line, every field a key, in UTF-8.
#pragma once

#include <string>

#include "tools/kelotra-call/snapshot.h"

namespace controller {

// Converts a text of the ANSI code page to UTF-8.
using ToUtf8 = std::string (*)(const std::string& ansi);

// The union of every field's needs: what an object fetches.
unsigned JsonNeeds();

std::string JsonObject(const Snapshot& snapshot, ToUtf8 toUtf8);

// A JSON string literal, quotes included, of a UTF-8 text.
std::string JsonString(const std::string& utf8);

}  // namespace controller
