/*
 * Parses a template's text into a tree of pieces and renders that tree against a Snapshot. The
 * Parser goes through the text once, with Sequence and Section calling each other for nested
 * brackets, and gathers on the way the queries and tag names the template needs, so that they can
 * be fetched before rendering. RenderPieces then walks the same tree and drops each section
 * alternative that has a field without a value. Parsing stops at the first error and leaves its
 * message for the caller.
 */
#include "tools/kelotra-call/templates.h"

#include <algorithm>

namespace controller {
namespace {

constexpr char kEscape = '\\';
constexpr char kSectionOpen = '[';
constexpr char kSectionClose = ']';
constexpr char kAlternative = '|';
// Templates of 2.6 took brackets as they stood: the errors say what changed.
constexpr char kBracketHint[] = " (brackets mark optional sections: write \\[ and \\] for the characters)";

// Names match exactly, letter case included. The result points into the constant table and stays
// valid.
const FieldInfo* FindField(std::string_view name) {
    for (const FieldInfo& info : kFields) {
        if (name == info.name) return &info;
    }
    return nullptr;
}

bool IsEscapable(char c) { return c == kSectionOpen || c == kSectionClose || c == kAlternative || c == kEscape; }

bool IsTagNameCharacter(char c) {
    return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '_' || c == '-';
}

std::string Place(std::size_t i) { return " at character " + std::to_string(i + 1); }

// Joins neighbouring characters into one piece: "a{{b" becomes the single literal "a{b".
void AddLiteral(std::vector<Piece>& pieces, char c) {
    if (pieces.empty() || pieces.back().kind != Piece::Kind::kLiteral) pieces.push_back(Piece{});
    pieces.back().literal += c;
}

// One pass over the text; each section's pieces are parsed where they stand.
class Parser {
public:
    // Keeps references and a view, so the text, the template and the error must outlive the
    // parser.
    Parser(std::string_view text, Template& parsed, std::string& error, unsigned uses)
        : text_(text), parsed_(parsed), error_(error), uses_(uses) {}

    // No real offset equals npos, so it marks the top level, where the text's end is the proper
    // end and a "]" is an error.
    bool Run() { return Sequence(parsed_.pieces, std::string_view::npos); }

private:
    bool At(std::size_t i, char c) const { return i < text_.size() && text_[i] == c; }

    // Returns false so that a caller can return it directly; each level then stops at once and the
    // first message stands.
    bool Fail(std::string message) {
        error_ = std::move(message);
        return false;
    }

    // Pieces up to the "]" that closes the section opened at `open` (the
    // text's end at the top), which is left unread.
    bool Sequence(std::vector<Piece>& pieces, std::size_t open) {
        while (i_ < text_.size()) {
            const char c = text_[i_];
            // A backslash before any other character, or at the end, stays a literal: "C:\Music"
            // is kept whole, while "\[" gives "[".
            if (c == kEscape && i_ + 1 < text_.size() && IsEscapable(text_[i_ + 1])) {
                AddLiteral(pieces, text_[i_ + 1]);
                i_ += 2;
            } else if ((c == '{' || c == '}') && At(i_ + 1, c)) {
                // Doubled braces are tried before single ones. "{{{title}}}" reads as a literal
                // "{", the field title and a literal "}".
                AddLiteral(pieces, c);
                i_ += 2;
            } else if (c == '}') {
                return Fail("a lone \"}\"" + Place(i_) + " (write \"}}\" for a brace)");
            } else if (c == '{') {
                if (!FieldPiece(pieces)) return false;
            } else if (c == kSectionOpen) {
                if (!Section(pieces)) return false;
            } else if (c == kSectionClose) {
                if (open == std::string_view::npos) return Fail("a lone \"]\"" + Place(i_) + kBracketHint);
                return true;
            } else {
                // A "|" also lands here when it does not directly follow a section, and is an
                // ordinary character.
                AddLiteral(pieces, c);
                ++i_;
            }
        }
        if (open == std::string_view::npos) return true;
        return Fail("the \"[\"" + Place(open) + " is not closed" + kBracketHint);
    }

    bool FieldPiece(std::vector<Piece>& pieces) {
        const std::size_t close = text_.find('}', i_ + 1);
        const std::size_t nextOpen = text_.find('{', i_ + 1);
        // A second "{" before the "}" means the first was never closed, as in "{title {year}".
        // With no further "{", nextOpen is npos, the largest value, and the test is false.
        if (close == std::string_view::npos || nextOpen < close) {
            return Fail("the \"{\"" + Place(i_) + " is not closed");
        }
        const std::string_view name = text_.substr(i_ + 1, close - i_ - 1);
        Piece piece;
        piece.kind = Piece::Kind::kField;
        if (!Name(name, piece)) return false;
        pieces.push_back(piece);
        i_ = close + 1;
        return true;
    }

    // A named field, or {tag:NAME}; what it needs is added to the template's.
    bool Name(std::string_view name, Piece& piece) {
        const std::string_view prefix = kTagPrefix;
        // The uses of {tag:NAME}, which has no row in kFields: a tag may stand wherever a field
        // may. A named field replaces them with its own.
        unsigned uses = kJsonKey | kEntryField;
        if (name.substr(0, prefix.size()) == prefix) {
            piece.field = Field::kTag;
            piece.tag = std::string(name.substr(prefix.size()));
            if (!IsTagName(piece.tag)) {
                return Fail("the tag name in \"{" + std::string(name) +
                            "}\" is not one (1 to 63 letters, digits, _ or -)");
            }
        } else {
            const FieldInfo* info = FindField(name);
            if (info == nullptr) return Fail("unknown field \"{" + std::string(name) + "}\"");
            piece.field = info->field;
            // {album} and {tag:album} thus become the same piece and share one entry in the list
            // of tags.
            if (info->field == Field::kTag) piece.tag = info->name;
            if (info->field == Field::kStatus) parsed_.namesStatus = true;
            parsed_.needs |= info->needs;
            uses = info->uses;
        }
        // The field must have every use the caller asks for. If kEntryField is asked, {status} is
        // refused, having only kJsonKey; if 0 is asked, every field passes.
        if (!HasUses(uses, uses_)) return Fail("\"{" + std::string(name) + "}\" is not a field of a playlist entry");
        if (piece.field == Field::kTag) {
            parsed_.needs |= kQueryTags;
            // A tag named twice in the template is listed once.
            if (std::find(parsed_.tags.begin(), parsed_.tags.end(), piece.tag) == parsed_.tags.end()) {
                parsed_.tags.push_back(piece.tag);
            }
        }
        return true;
    }

    // "[...]", and each "|[...]" right after it as an alternative.
    bool Section(std::vector<Piece>& pieces) {
        Piece section;
        section.kind = Piece::Kind::kSection;
        for (;;) {
            // Steps over the "[" and keeps its place for the message about a section left open.
            const std::size_t open = i_++;
            section.alternatives.emplace_back();
            // Writes straight into the new alternative. A nested section builds its own Piece, so
            // this vector does not grow during the call and the reference stays valid.
            if (!Sequence(section.alternatives.back(), open)) return false;
            // Sequence returns true here only when it stands at the closing bracket. In "[a]|[b]"
            // this moves from 2 to 3, the "|", and the step below goes on to 4, the next "[".
            ++i_;  // the "]"
            if (!At(i_, kAlternative)) break;
            if (!At(i_ + 1, kSectionOpen)) {
                return Fail("the \"|\"" + Place(i_) + " is followed by no section (write \\| for the character)");
            }
            ++i_;
        }
        pieces.push_back(std::move(section));
        return true;
    }

    std::string_view text_;
    Template& parsed_;
    std::string& error_;
    unsigned uses_;
    std::size_t i_ = 0;
};

// An absent value has an empty text, which RenderPieces takes as the sign of a missing field.
std::string ValueText(const Value& value) {
    if (value.kind == Value::Kind::kNumber) return std::to_string(value.number);
    return value.text;
}

// Appends the pieces to `line`; false when one of their own fields has no
// value (an empty text counts as none).
bool RenderPieces(const std::vector<Piece>& pieces, const Snapshot& snapshot, std::string& line) {
    // Only fields directly in this list can clear it. A nested section that shows nothing does
    // not, so "[{artist}[ ({year})]]" still shows the artist when the year is missing.
    bool complete = true;
    for (const Piece& piece : pieces) {
        switch (piece.kind) {
            case Piece::Kind::kLiteral: line += piece.literal; break;
            case Piece::Kind::kField: {
                const std::string text = ValueText(FieldValue(piece.field, snapshot, piece.tag));
                if (text.empty()) complete = false;
                line += text;
                break;
            }
            case Piece::Kind::kSection:
                for (const std::vector<Piece>& alternative : piece.alternatives) {
                    // Rendered apart, so that an incomplete alternative leaves nothing behind in
                    // the line. The first complete one wins; one without fields is always
                    // complete, so "[{artist}]|[no artist]" ends in a fallback.
                    std::string part;
                    if (RenderPieces(alternative, snapshot, part)) {
                        line += part;
                        break;
                    }
                }
                break;
        }
    }
    return complete;
}

}  // namespace

bool ParseTemplate(std::string_view text, Template& parsed, std::string& error, unsigned uses) {
    // Clears what an earlier parse left, since needs and tags are only added to. After a failure
    // it holds the pieces read so far and must not be rendered.
    parsed = Template{};
    return Parser(text, parsed, error, uses).Run();
}

bool IsTagName(std::string_view name) {
    return !name.empty() && name.size() <= kTagNameLimit && std::all_of(name.begin(), name.end(), IsTagNameCharacter);
}

std::string Render(const Template& parsed, const Snapshot& snapshot) {
    std::string line;
    // The result is ignored: outside a section a missing field leaves a gap, and "{title}
    // ({year})" without a year ends in "()".
    RenderPieces(parsed.pieces, snapshot, line);
    return line;
}

// A fresh Snapshot is in the state kNotRunning and has no other fact, so {status} gives "Not
// running" and the other fields stay empty. A template without {status} gives an empty line,
// literals included.
std::string RenderNoPlayer(const Template& parsed) { return parsed.namesStatus ? Render(parsed, Snapshot{}) : ""; }

}  // namespace controller
