#include "tools/kelotra-call/templates.h"

namespace controller {
namespace {

const FieldInfo* FindField(std::string_view name) {
    for (const FieldInfo& info : kFields) {
        if (name == info.name) return &info;
    }
    return nullptr;
}

void AddLiteral(Template& parsed, char c) {
    if (parsed.pieces.empty() || parsed.pieces.back().isField) parsed.pieces.push_back(Piece{});
    parsed.pieces.back().literal += c;
}

}  // namespace

bool ParseTemplate(std::string_view text, Template& parsed, std::string& error) {
    parsed = Template{};
    for (std::size_t i = 0; i < text.size(); ++i) {
        const char c = text[i];
        const bool doubled = i + 1 < text.size() && text[i + 1] == c;
        if ((c == '{' || c == '}') && doubled) {
            AddLiteral(parsed, c);
            ++i;
        } else if (c == '}') {
            error = "a lone \"}\" at character " + std::to_string(i + 1) + " (write \"}}\" for a brace)";
            return false;
        } else if (c == '{') {
            const std::size_t close = text.find('}', i + 1);
            const std::size_t nextOpen = text.find('{', i + 1);
            if (close == std::string_view::npos || nextOpen < close) {
                error = "the \"{\" at character " + std::to_string(i + 1) + " is not closed";
                return false;
            }
            const std::string_view name = text.substr(i + 1, close - i - 1);
            const FieldInfo* info = FindField(name);
            if (info == nullptr) {
                error = "unknown field \"{" + std::string(name) + "}\"";
                return false;
            }
            Piece piece;
            piece.isField = true;
            piece.field = info->field;
            parsed.pieces.push_back(piece);
            parsed.needs |= info->needs;
            i = close;
        } else {
            AddLiteral(parsed, c);
        }
    }
    return true;
}

std::string Render(const Template& parsed, const Snapshot& snapshot) {
    std::string line;
    for (const Piece& piece : parsed.pieces) {
        if (!piece.isField) {
            line += piece.literal;
            continue;
        }
        const Value value = FieldValue(piece.field, snapshot);
        if (value.kind == Value::Kind::kNumber) line += std::to_string(value.number);
        if (value.kind == Value::Kind::kText) line += value.text;
    }
    return line;
}

}  // namespace controller
