#include "tools/kelotra-call/json.h"

#include <cstdio>

namespace controller {
namespace {

// The first 32 bytes have no JSON form of their own but \u00XX.
constexpr unsigned char kFirstPrintable = 0x20;

}  // namespace

unsigned JsonNeeds() {
    unsigned needs = 0;
    for (const FieldInfo& info : kFields) {
        if (info.json) needs |= info.needs;
    }
    return needs;
}

std::string JsonString(const std::string& utf8) {
    std::string quoted = "\"";
    for (const char c : utf8) {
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

std::string JsonObject(const Snapshot& snapshot) {
    std::string object = "{";
    for (const FieldInfo& info : kFields) {
        if (!info.json) continue;
        if (object.size() > 1) object += ',';
        object += JsonString(info.name);
        object += ':';
        const Value value = FieldValue(info.field, snapshot);
        switch (value.kind) {
            case Value::Kind::kAbsent: object += "null"; break;
            case Value::Kind::kNumber: object += std::to_string(value.number); break;
            case Value::Kind::kText: object += JsonString(value.text); break;
        }
    }
    return object + "}";
}

}  // namespace controller
