// kelotra-call now --json, read back by a strict JSON parser of the test's
// own (RFC 8259: no trailing commas, no bare control bytes, valid UTF-8,
// nothing after the value).
#include <cstdint>
#include <cstring>
#include <map>
#include <optional>
#include <string>
#include <vector>

#include "tests/e2e/controller_fixture.h"
#include "tests/e2e/text_codes.h"

namespace e2e {
namespace {

struct JsonValue {
    // The kind tells which field below counts; the others keep their defaults. Null is the
    // default, so reading a null sets nothing.
    enum class Kind { kNull, kBool, kNumber, kString } kind = Kind::kNull;
    bool boolean = false;
    double number = 0;
    std::string text;  // UTF-8
};

using JsonObject = std::map<std::string, JsonValue>;

// A strict reader of one object of scalar values, the whole text.
class JsonReader {
public:
    explicit JsonReader(const std::string& text) : text_(text) {}

    std::optional<JsonObject> Object() {
        std::optional<JsonObject> object = Members();
        // Members stops right after the closing brace, so the End check is what refuses {"a":1}x.
        return object && End() ? object : std::nullopt;
    }

    // An array of objects, the whole text.
    std::optional<std::vector<JsonObject>> Array() {
        std::vector<JsonObject> objects;
        Blank();
        if (!Take('[')) return std::nullopt;
        Blank();
        if (!Take(']')) {
            // After a comma the loop goes straight to Members, which needs an opening brace, so a
            // trailing comma as in [{},] fails there.
            do {
                std::optional<JsonObject> object = Members();
                if (!object) return std::nullopt;
                objects.push_back(std::move(*object));
                Blank();
            } while (Take(','));
            if (!Take(']')) return std::nullopt;
        }
        if (!End()) return std::nullopt;
        return objects;
    }

private:
    // Blanks may follow the value, but nothing else may.
    bool End() {
        Blank();
        return at_ == text_.size();
    }
    std::optional<JsonObject> Members() {
        JsonObject object;
        Blank();
        if (!Take('{')) return std::nullopt;
        Blank();
        if (!Take('}')) {
            // An empty object never enters this loop. Once a comma is taken another key must
            // follow: {"a":1,} fails in String, which meets the brace instead of a quote.
            do {
                Blank();
                std::string key;
                if (!String(key)) return std::nullopt;
                Blank();
                if (!Take(':')) return std::nullopt;
                Blank();
                JsonValue value;
                // emplace does not overwrite, and its second member is false for a key already
                // there, so {"a":1,"a":2} is refused instead of silently keeping one of the two
                // values.
                if (!Value(value) || !object.emplace(key, value).second) return std::nullopt;
                Blank();
            } while (Take(','));
            if (!Take('}')) return std::nullopt;
        }
        return object;
    }
    // Consumes the character only on a match, so callers can try alternatives in turn. The end of
    // the text counts as no match, which spares them a bounds check of their own.
    bool Take(char c) {
        if (at_ < text_.size() && text_[at_] == c) {
            ++at_;
            return true;
        }
        return false;
    }
    bool Word(const char* word) {
        const std::string w = word;
        // The cursor never passes the end of the text, so it is a valid start for compare; a
        // remainder shorter than the word simply compares unequal.
        if (text_.compare(at_, w.size(), w) != 0) return false;
        at_ += w.size();
        return true;
    }
    void Blank() {
        while (at_ < text_.size() &&
               (text_[at_] == ' ' || text_[at_] == '\t' || text_[at_] == '\n' || text_[at_] == '\r')) {
            ++at_;
        }
    }
    // The first characters decide the kind. What is neither a word nor a quote falls through to
    // Number, which also does the refusing: 'x' in single quotes fails there for want of a digit.
    bool Value(JsonValue& value) {
        if (Word("null")) return true;
        if (Word("true") || Word("false")) {
            value.kind = JsonValue::Kind::kBool;
            // Both words have been consumed by now, so the two characters before the cursor tell
            // them apart: true ends in "ue", false in "se".
            value.boolean = text_[at_ - 1] == 'e' && text_[at_ - 2] == 'u';
            return true;
        }
        if (at_ < text_.size() && text_[at_] == '"') {
            value.kind = JsonValue::Kind::kString;
            return String(value.text);
        }
        value.kind = JsonValue::Kind::kNumber;
        return Number(value.number);
    }
    // Needs at least one digit, which is how "1." and "1e" fail in Number.
    bool Digits() {
        const std::size_t start = at_;
        while (at_ < text_.size() && text_[at_] >= '0' && text_[at_] <= '9') ++at_;
        return at_ > start;
    }
    // Walks the JSON grammar first and converts afterwards. For -0.5e3 it takes the minus, the 0,
    // the point with 5 and the e with 3, then converts those six characters to -500.
    bool Number(double& number) {
        const std::size_t start = at_;
        Take('-');
        if (Take('0')) {
            // A leading zero must stand alone before the point or exponent: 01 is refused, 0 and
            // 0.5 are not.
            if (at_ < text_.size() && text_[at_] >= '0' && text_[at_] <= '9') return false;
        } else if (!Digits()) {
            return false;
        }
        if (Take('.') && !Digits()) return false;
        if (Take('e') || Take('E')) {
            if (!Take('+')) Take('-');
            if (!Digits()) return false;
        }
        // std::stod alone would also take leading blanks, hexadecimal or "inf"; the checks above
        // keep those from reaching it.
        number = std::stod(text_.substr(start, at_ - start));
        return true;
    }
    // Three bytes are enough, since the code comes from four hex digits and cannot exceed 0xFFFF.
    // For 0xE9 the middle branch gives 0xC0 | 3 = 0xC3 and 0x80 | 0x29 = 0xA9.
    static void AppendUtf8(std::string& out, std::uint32_t code) {
        if (code < 0x80) {
            out += static_cast<char>(code);
        } else if (code < 0x800) {
            out += static_cast<char>(0xC0 | (code >> 6));
            out += static_cast<char>(0x80 | (code & 0x3F));
        } else {
            out += static_cast<char>(0xE0 | (code >> 12));
            out += static_cast<char>(0x80 | ((code >> 6) & 0x3F));
            out += static_cast<char>(0x80 | (code & 0x3F));
        }
    }
    bool Hex4(std::uint32_t& code) {
        // Checked once for all four digits, so the loop can index without looking at the end
        // again.
        if (at_ + 4 > text_.size()) return false;
        code = 0;
        for (int i = 0; i < 4; ++i) {
            const char c = text_[at_++];
            const int digit = c >= '0' && c <= '9'   ? c - '0'
                              : c >= 'a' && c <= 'f' ? c - 'a' + 10
                              : c >= 'A' && c <= 'F' ? c - 'A' + 10
                                                     : -1;
            if (digit < 0) return false;
            // Each digit shifts the earlier ones up by four bits: 00e9 runs through 0, 0, 14 and
            // 14 * 16 + 9 = 233.
            code = code * 16 + static_cast<std::uint32_t>(digit);
        }
        return true;
    }
    // One UTF-8 sequence, checked for its form (no overlong two-byte forms).
    bool Utf8Sequence(std::string& out) {
        const auto lead = static_cast<unsigned char>(text_[at_]);
        // The lead byte gives the number of bytes to follow: 1 for 0xC3, 2 for 0xE9, 3 for 0xF0. A
        // continuation byte in the lead's place, or 0xC0 and 0xC1, gives -1.
        const int more = lead >= 0xF0 && lead <= 0xF4 ? 3 : lead >= 0xE0 ? 2 : lead >= 0xC2 && lead < 0xE0 ? 1 : -1;
        // The index of the sequence's last byte is at_ + more, and it has to lie inside the text.
        if (more < 0 || at_ + more >= text_.size()) return false;
        out += text_[at_++];
        for (int i = 0; i < more; ++i) {
            // Continuation bytes have the top bits 10. The lone 0xE9 of the strictness test fails
            // here, because a quote follows it.
            if (at_ >= text_.size() || (static_cast<unsigned char>(text_[at_]) & 0xC0) != 0x80) return false;
            out += text_[at_++];
        }
        return true;
    }
    // Appends the decoded text to out, so callers pass an empty string. On failure out may hold
    // the part read so far.
    bool String(std::string& out) {
        if (!Take('"')) return false;
        while (at_ < text_.size()) {
            const auto c = static_cast<unsigned char>(text_[at_]);
            if (c == '"') {
                ++at_;
                return true;
            }
            // Control bytes must come escaped. 0x7F is not among them and passes as it is.
            if (c < 0x20) return false;
            if (c >= 0x80) {
                if (!Utf8Sequence(out)) return false;
                continue;
            }
            ++at_;
            if (c != '\\') {
                out += static_cast<char>(c);
                continue;
            }
            if (at_ >= text_.size()) return false;
            const char escape = text_[at_++];
            // The two strings run in parallel: the position of the escape letter in the first is
            // that of its character in the second, so n, at index 5, becomes a newline.
            const char* const kSimple = "\"\\/bfnrt";
            const char* const kMeaning = "\"\\/\b\f\n\r\t";
            const char* found = std::strchr(kSimple, escape);
            // strchr also finds the terminating null, so without the first condition a backslash
            // before a null byte would count as a known escape.
            if (escape != '\0' && found != nullptr) {
                out += kMeaning[found - kSimple];
            } else if (escape == 'u') {
                std::uint32_t code = 0;
                // Both halves of a surrogate pair are refused, so a character beyond 0xFFFF can
                // only come as raw UTF-8.
                if (!Hex4(code) || (code >= 0xD800 && code <= 0xDFFF)) return false;
                AppendUtf8(out, code);
            } else {
                return false;
            }
        }
        // The text ended before the closing quote.
        return false;
    }

    // Held by reference: the string must outlive the reader. Parsed and ParsedArray pass a
    // temporary, which lasts until the end of the statement that also does the reading.
    const std::string& text_;
    std::size_t at_ = 0;
};

// The newline must be the last character and the only one. Anything else is recorded as a test
// failure here, besides returning false, so it fails even a test that expects Parsed to give
// nothing.
bool OneLine(const std::string& line) {
    EXPECT_FALSE(line.empty());
    if (!line.empty() && line.back() == '\n' && line.find('\n') == line.size() - 1) return true;
    ADD_FAILURE() << "not one line: " << line;
    return false;
}

std::optional<JsonObject> Parsed(const std::string& line) {
    if (!OneLine(line)) return std::nullopt;
    return JsonReader(line.substr(0, line.size() - 1)).Object();
}

std::optional<std::vector<JsonObject>> ParsedArray(const std::string& line) {
    if (!OneLine(line)) return std::nullopt;
    return JsonReader(line.substr(0, line.size() - 1)).Array();
}

class ControllerJsonTest : public ControllerTest {};

TEST_F(ControllerJsonTest, TheParserIsStrict) {
    EXPECT_TRUE(Parsed("{\"a\":1,\"b\":\"x\\u00e9\",\"c\":null,\"d\":-0.5e3}\n"));
    // Each text ends in a newline, so OneLine is content and the refusal must come from the
    // reader.
    for (const char* bad : {"{\"a\":1,}\n", "{\"a\":01}\n", "{\"a\":\"\x01\"}\n", "{\"a\":\"\xE9\"}\n", "{\"a\":1}x\n",
                            "{a:1}\n", "{\"a\":1,\"a\":2}\n", "{\"a\":\"\\x\"}\n", "{\"a\":'x'}\n"}) {
        EXPECT_FALSE(Parsed(bad)) << bad;
    }
}

TEST_F(ControllerJsonTest, EveryFieldAsAKeyWithItsType) {
    PlaySecondOfThreeSongs();
    // Set to 200 but expected as 78 below: the key holds a scaled value, not the player's raw one.
    player().SetVolume(200);
    const ProgramRun run = Controller("now --json");
    ASSERT_EQ(run.exitCode, 0u) << run.err;
    const std::optional<JsonObject> object = Parsed(run.out);
    ASSERT_TRUE(object) << run.out;
    using Kind = JsonValue::Kind;
    // A row's text is compared for strings and its number for numbers; for a null row the kind
    // alone counts.
    struct Key {
        const char* name;
        Kind kind;
        const char* text;
        double number;
    };
    const Key kKeys[] = {
        {"status", Kind::kString, "Playing", 0},
        {"title", Kind::kString, "Artist B - Song B", 0},
        {"artist", Kind::kString, "Artist B", 0},
        {"song", Kind::kString, "Song B", 0},
        {"caption", Kind::kString, "Artist B - Song B", 0},
        {"position", Kind::kString, "1:01", 0},
        {"length", Kind::kString, "3:00", 0},
        {"remaining", Kind::kString, "1:59", 0},
        {"position_s", Kind::kNumber, "", 61},
        {"length_s", Kind::kNumber, "", 180},
        {"index", Kind::kNumber, "", 2},
        {"count", Kind::kNumber, "", 3},
        {"file", Kind::kString, "C:\\music\\b.mp3", 0},
        {"bitrate", Kind::kNumber, "", 128},
        {"khz", Kind::kNumber, "", 44},
        {"channels", Kind::kNumber, "", 2},
        {"volume", Kind::kNumber, "", 78},
        {"shuffle", Kind::kString, "off", 0},
        {"repeat", Kind::kString, "off", 0},
        {"version", Kind::kString, "5.92", 0},
        // The file has no tags.
        {"album", Kind::kNull, "", 0},
        {"albumartist", Kind::kNull, "", 0},
        {"year", Kind::kNull, "", 0},
        {"genre", Kind::kNull, "", 0},
        {"track", Kind::kNull, "", 0},
        {"disc", Kind::kNull, "", 0},
        {"composer", Kind::kNull, "", 0},
        {"comment", Kind::kNull, "", 0},
        {"rating", Kind::kNull, "", 0},
    };
    // Together with the lookup of every key below, equal sizes mean that the output has no key
    // beyond the table.
    EXPECT_EQ(object->size(), std::size(kKeys));
    for (const Key& key : kKeys) {
        const auto found = object->find(key.name);
        // ASSERT, not EXPECT: the lines after it dereference the iterator.
        ASSERT_NE(found, object->end()) << key.name;
        EXPECT_EQ(found->second.kind, key.kind) << key.name;
        if (key.kind == Kind::kString) {
            EXPECT_EQ(found->second.text, key.text) << key.name;
        }
        if (key.kind == Kind::kNumber) {
            EXPECT_EQ(found->second.number, key.number) << key.name;
        }
    }
}

TEST_F(ControllerJsonTest, MissingValuesAreNull) {
    // An entry with length -1 and an address for a path, left stopped, so the keys below have
    // nothing to report. They must still be present: at() throws for a missing key.
    player().Add("http://radio.example/live", "Radio", -1);
    const ProgramRun run = Controller("now --json");
    const std::optional<JsonObject> object = Parsed(run.out);
    ASSERT_TRUE(object) << run.out;
    for (const char* key : {"caption", "length", "length_s", "remaining", "file", "bitrate", "khz", "channels"}) {
        EXPECT_EQ(object->at(key).kind, JsonValue::Kind::kNull) << key;
    }
    EXPECT_EQ(object->at("position_s").number, 0);
    EXPECT_EQ(object->at("status").text, "Stopped");
}

TEST_F(ControllerJsonTest, TextsAreUtf8AndEscaped) {
    // No tab: the stand-in's control channel takes that as a field separator.
    const std::string title = "Caf\xC3\xA9 \"Q\" \\ \x01\x1F\x7F end";
    player().Add("C:\\music\\x.mp3", title, 60);
    player().SetStatus("playing");
    // JSON stays UTF-8 even when the ansi encoding is asked for, so both runs must give back the
    // same title.
    for (const char* arguments : {"now --json", "now --json --encoding ansi"}) {
        const ProgramRun run = Controller(arguments);
        // Looks at the raw output, since the comparison below sees the title only after decoding.
        EXPECT_EQ(run.out.find('\x01'), std::string::npos) << arguments;
        const std::optional<JsonObject> object = Parsed(run.out);
        ASSERT_TRUE(object) << arguments << ": " << run.out;
        EXPECT_EQ(object->at("title").text, title) << arguments;
    }
}

// list --json: one array, an object per entry with the keys of an entry's
// fields and whether it is the current one; an empty list is [].
TEST_F(ControllerJsonTest, ListIsAnArrayOfEntries) {
    const ProgramRun empty = Controller("list --json");
    EXPECT_EQ(empty.exitCode, 0u) << empty.err;
    EXPECT_EQ(empty.out, "[]\n");
    AddThreeSongs();
    player().Add("C:\\music\\d.mp3", "Caf\xC3\xA9 \"Q\"", 60);
    // Select counts from 0 while the index key counts from 1, so this is the entry whose index
    // reads 2.
    player().Select(1);
    const ProgramRun run = Controller("list --json --encoding ansi");
    ASSERT_EQ(run.exitCode, 0u) << run.err;
    const std::optional<std::vector<JsonObject>> entries = ParsedArray(run.out);
    ASSERT_TRUE(entries) << run.out;
    ASSERT_EQ(entries->size(), 4u) << run.out;
    const char* const kKeys[] = {"title", "artist", "song", "index", "count", "file", "current"};
    for (std::size_t i = 0; i < entries->size(); ++i) {
        const JsonObject& entry = (*entries)[i];
        // The size and the count of each key together pin the key set exactly.
        EXPECT_EQ(entry.size(), std::size(kKeys)) << i;
        for (const char* key : kKeys) EXPECT_EQ(entry.count(key), 1u) << key;
        EXPECT_EQ(entry.at("file").text, std::string("C:\\music\\") + "abcd"[i] + ".mp3") << i;
        EXPECT_EQ(entry.at("index").number, static_cast<double>(i + 1));
        EXPECT_EQ(entry.at("count").number, 4);
        EXPECT_EQ(entry.at("current").kind, JsonValue::Kind::kBool);
        EXPECT_EQ(entry.at("current").boolean, i == 1) << i;
    }
    EXPECT_EQ((*entries)[1].at("artist").text, "Artist B");
    EXPECT_EQ((*entries)[1].at("song").text, "Song B");
    EXPECT_EQ((*entries)[3].at("title").text, "Caf\xC3\xA9 \"Q\"");      // UTF-8 whatever the encoding
    EXPECT_EQ((*entries)[3].at("artist").kind, JsonValue::Kind::kNull);  // a title without " - "
    EXPECT_EQ((*entries)[3].at("song").text, "Caf\xC3\xA9 \"Q\"");
}

// Where the library answers "" there is no value: null, as in every other
// key without one.
TEST_F(ControllerJsonTest, AnEmptyTextIsNull) {
    // A title without " - " names no artist, and the whole of it becomes the song.
    player().Add("C:\\music\\i.mp3", "Instrumental", 60);
    player().SetStatus("playing");
    const std::optional<JsonObject> bare = Parsed(Controller("now --json").out);
    ASSERT_TRUE(bare);
    EXPECT_EQ(bare->at("artist").kind, JsonValue::Kind::kNull);
    EXPECT_EQ(bare->at("song").text, "Instrumental");
    // A clear leaves the song playing, and the library no file to name.
    ExpectPrints("clear", "");
    // Makes sure the player still plays; after a stop, the nulls below would not show the case
    // meant here.
    ASSERT_EQ(player().State().status, "playing");
    const ProgramRun cleared = Controller("now --json");
    const std::optional<JsonObject> object = Parsed(cleared.out);
    ASSERT_TRUE(object) << cleared.out;
    EXPECT_EQ(object->at("status").text, "Playing");
    for (const char* key : {"title", "artist", "song", "index", "file"}) {
        EXPECT_EQ(object->at(key).kind, JsonValue::Kind::kNull) << key << " in " << cleared.out;
    }
}

TEST_F(ControllerJsonTest, NoPlayerNoObject) {
    // With no player window there is an error with code 3, not an object full of nulls.
    player().SetWindows("none");
    ExpectRefused("now --json", 3, "the player is not running");
}

}  // namespace
}  // namespace e2e
