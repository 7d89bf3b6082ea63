// `now --json` and `list --json`: objects on one line, a key for each field
// that applies, in UTF-8.
#pragma once

#include <string>
#include <vector>

#include "tools/kelotra-call/snapshot.h"

namespace controller {

// The fields with all the FieldUse bits `uses` are the keys: kJsonKey for
// now's object, with kEntryField for an entry of list's.
struct JsonKeys {
    unsigned uses = kJsonKey;
    unsigned needs = 0;             // what the keys fetch: the union of their needs
    std::vector<std::string> tags;  // the tags among them
    bool withTags = true;           // the tag fields are keys
};

// `withTags` false leaves the tag fields out: list asks for them only on request.
JsonKeys JsonKeysOf(unsigned uses, bool withTags = true);

// "key":value pairs, comma-separated, of the keys' fields. The snapshot's
// texts are UTF-8 already, exactly as the library gave them.
std::string JsonMembers(const JsonKeys& keys, const Snapshot& snapshot);

// The members in braces.
std::string JsonObject(const JsonKeys& keys, const Snapshot& snapshot);

// A JSON string literal, quotes included, of a UTF-8 text.
std::string JsonString(const std::string& utf8);

}  // namespace controller
