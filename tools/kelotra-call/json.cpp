/*
 * Writes a snapshot as JSON in two passes over kFields. JsonKeysOf picks the keys and gathers what
 * they need fetched; once the caller has a snapshot, JsonMembers walks the table again and writes
 * a pair for each key. Both passes ask IsKey, so what is fetched and what is written stay in step.
 */
#include "tools/kelotra-call/json.h"

#include <cstdio>

namespace controller {
namespace {

// The first 32 bytes have no JSON form of their own but \u00XX.
constexpr unsigned char kFirstPrintable = 0x20;

bool IsKey(const JsonKeys& keys, const FieldInfo& info) {
    return HasUses(info.uses, keys.uses) && (keys.withTags || info.field != Field::kTag);
}

}  // namespace

JsonKeys JsonKeysOf(unsigned uses, bool withTags) {
    JsonKeys keys;
    keys.uses = uses;
    keys.withTags = withTags;
    for (const FieldInfo& info : kFields) {
        if (!IsKey(keys, info)) continue;
        keys.needs |= info.needs;
        if (info.field == Field::kTag) keys.tags.emplace_back(info.name);
    }
    return keys;
}

std::string JsonString(const std::string& utf8) {
    std::string quoted = "\"";
    for (const char c : utf8) {
        // Unsigned, because where char is signed the bytes of a multi-byte UTF-8 character would
        // be negative, compare below 0x20 and be escaped one by one.
        const auto byte = static_cast<unsigned char>(c);
        if (c == '"' || c == '\\') {
            quoted += '\\';
            quoted += c;
        } else if (byte < kFirstPrintable || byte == 0x7F) {
            char escape[8];
            std::snprintf(escape, sizeof escape, "\\u%04x", byte);
            quoted += escape;
        } else {
            quoted += c;
        }
    }
    return quoted + "\"";
}

std::string JsonMembers(const JsonKeys& keys, const Snapshot& snapshot) {
    std::string members;
    for (const FieldInfo& info : kFields) {
        if (!IsKey(keys, info)) continue;
        if (!members.empty()) members += ',';
        members += JsonString(info.name);
        members += ':';
        const Value value = FieldValue(info.field, snapshot, info.name);
        switch (value.kind) {
            // A field without a value keeps its key.
            case Value::Kind::kAbsent: members += "null"; break;
            case Value::Kind::kNumber: members += std::to_string(value.number); break;
            case Value::Kind::kText: members += JsonString(value.text); break;
        }
    }
    return members;
}

std::string JsonObject(const JsonKeys& keys, const Snapshot& snapshot) {
    return "{" + JsonMembers(keys, snapshot) + "}";
}

}  // namespace controller
