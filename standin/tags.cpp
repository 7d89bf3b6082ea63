/*
 * Keeps the tags and answers requests about them from the shared state in App(). Control commands
 * write and list tags; the rating requests read and write the same store, and the copy-data
 * requests read a tag or the current path and send it to the asking window before they return. The
 * request handlers return false for a request that is not theirs or a profile other than Winamp;
 * true means handled, even when the reply is 0. SignalSongChanges stands apart: it compares the
 * model's count of caption writes with the count already broadcast.
 */
#include "standin/tags.h"

#include <cwchar>
#include <utility>

#include "player/messages.h"
#include "standin/control.h"
#include "standin/standin.h"
#include "standin/text.h"

namespace standin {
namespace {

using kelotra::PlayerRequest;

constexpr std::int32_t kMaxRating = 5;
// An ordinary field in the store, so the tag command and the rating requests change the same
// value. Field names, unlike paths, are case-sensitive.
constexpr wchar_t kRatingField[] = L"rating";
// The answer's value: at most 1,023 units and its 0 in the 2,048 bytes.
constexpr std::size_t kAnswerUnits = kelotra::kTagAnswerSize / sizeof(wchar_t);
// The current item's path as the player holds it (its 1,040-unit buffer).
constexpr std::size_t kCurrentFileUnits = 1039;

bool WinampProfile() { return App().model.profile() == Profile::Winamp; }

// "file\0field\0": both strings, each ended by its 0 within cbData (the
// player reads past a short block; the stand-in cannot).
bool RequestStrings(const COPYDATASTRUCT& block, std::wstring* file, std::wstring* field) {
    if (block.lpData == nullptr) return false;
    const auto* units = static_cast<const wchar_t*>(block.lpData);
    // Counted in whole units; an odd last byte is left out.
    const std::size_t count = block.cbData / sizeof(wchar_t);
    const std::size_t fileLength = wcsnlen(units, count);
    // wcsnlen answers the full count when it finds no 0, so equality means the string is not
    // terminated.
    if (fileLength == count) return false;
    const std::size_t fieldLength = wcsnlen(units + fileLength + 1, count - fileLength - 1);
    // "a", 0, "b", 0 is 4 units: 1 + 1 + 1 is 3, so the last 0 is there. Without it the count is 3
    // and the block is refused.
    if (fileLength + 1 + fieldLength == count) return false;
    file->assign(units, fileLength);
    field->assign(units + fileLength + 1, fieldLength);
    return true;
}

LRESULT SendAnswer(HWND to, HWND main, std::uint32_t code, std::uint32_t size, const void* data) {
    COPYDATASTRUCT answer{code, size, const_cast<void*>(data)};
    // SendMessageW returns only after the receiver has handled the answer, so the data may live in
    // the caller's local variables.
    return SendMessageW(to, WM_COPYDATA, reinterpret_cast<WPARAM>(main), reinterpret_cast<LPARAM>(&answer));
}

// The value terminated, the rest of the 2,048 bytes zeros; empty for an
// unknown file or field, as for an empty tag. The wParam window is not
// checked: a send to no window answers 0.
std::int32_t AnswerTag(HWND main, WPARAM wParam, const COPYDATASTRUCT& block) {
    std::wstring file;
    std::wstring field;
    // A malformed request gets 0, and no answer is sent to the asking window.
    if (!RequestStrings(block, &file, &field)) return 0;
    const std::wstring value = App().tags.Value(file, field);
    wchar_t units[kAnswerUnits] = {};
    value.copy(units, kAnswerUnits - 1);  // the rest stays 0: the value's terminator and the zeros
    const LRESULT reply =
        SendAnswer(reinterpret_cast<HWND>(wParam), main, kelotra::kTagValueCode, kelotra::kTagAnswerSize, units);
    return static_cast<std::int32_t>(reply);
}

// The current item's path with its 0 (an empty list: the 0 alone).
std::int32_t AnswerCurrentFile(HWND main, WPARAM wParam) {
    std::wstring file = App().model.currentFile();
    if (file.size() > kCurrentFileUnits) file.resize(kCurrentFileUnits);
    // The size is in bytes and includes the 0: a path of 4 units gives 10.
    const auto size = static_cast<std::uint32_t>((file.size() + 1) * sizeof(wchar_t));
    const LRESULT reply =
        SendAnswer(reinterpret_cast<HWND>(wParam), main, kelotra::kCurrentFileCode, size, file.c_str());
    return static_cast<std::int32_t>(reply);
}

// A field name as the control commands take it: not empty, no '='.
bool FieldName(const std::string& text, std::wstring* field, std::string* reply) {
    // SetTagFields splits at the first '=', so a name containing one could not be set that way.
    if (text.empty() || text.find('=') != std::string::npos) return Refuse(reply, "not a field name: '" + text + "'");
    return FromUtf8(text, field) || Refuse(reply, "not UTF-8: '" + text + "'");
}

bool Utf8Field(const std::string& text, std::wstring* wide, std::string* reply) {
    return FromUtf8(text, wide) || Refuse(reply, "not UTF-8: '" + text + "'");
}

}  // namespace

bool Tags::PathLess::operator()(const std::wstring& a, const std::wstring& b) const {
    // Only letter case is ignored. Paths that differ in case share one entry, which keeps the
    // spelling it was first stored under; a slash and a backslash remain different.
    return CompareStringOrdinal(a.c_str(), static_cast<int>(a.size()), b.c_str(), static_cast<int>(b.size()), TRUE) ==
           CSTR_LESS_THAN;
}

void Tags::Set(const std::wstring& file, const std::wstring& field, const std::wstring& value) {
    // The store holds no empty values and no file without fields. The removal below keeps it so by
    // dropping a file along with its last field, and removing what is not there does nothing.
    if (!value.empty()) {
        files_[file][field] = value;
        return;
    }
    const auto found = files_.find(file);
    if (found == files_.end()) return;
    found->second.erase(field);
    if (found->second.empty()) files_.erase(found);
}

std::wstring Tags::Value(const std::wstring& file, const std::wstring& field) const {
    // Looked up through Of because operator[] on the map would add an entry for every file asked
    // about.
    const std::map<std::wstring, std::wstring>* fields = Of(file);
    if (fields == nullptr) return std::wstring();
    const auto found = fields->find(field);
    return found == fields->end() ? std::wstring() : found->second;
}

const std::map<std::wstring, std::wstring>* Tags::Of(const std::wstring& file) const {
    const auto found = files_.find(file);
    // The pointer leads into the store and holds until the file's last field is removed or the
    // whole store is replaced.
    return found == files_.end() ? nullptr : &found->second;
}

bool SetTagFields(const std::wstring& file, const std::vector<std::string>& fields, std::size_t from,
                  std::string* reply) {
    std::vector<std::pair<std::wstring, std::wstring>> tags;
    for (std::size_t i = from; i < fields.size(); ++i) {
        // Only the first '=' splits: "comment=a=b" sets comment to "a=b", and "title=" has an
        // empty value, which removes the title.
        const std::size_t equals = fields[i].find('=');
        if (equals == std::string::npos) return Refuse(reply, "expected FIELD=VALUE, got '" + fields[i] + "'");
        std::wstring field;
        std::wstring value;
        if (!FieldName(fields[i].substr(0, equals), &field, reply) ||
            !Utf8Field(fields[i].substr(equals + 1), &value, reply)) {
            return false;
        }
        tags.emplace_back(field, value);
    }
    // Reached only when every field has passed, so a bad one leaves the store unchanged. A field
    // given twice keeps its last value.
    for (const auto& [field, value] : tags) App().tags.Set(file, field, value);
    return true;
}

bool TagCommand(const std::vector<std::string>& args, std::string* reply) {
    std::wstring file;
    std::wstring field;
    std::wstring value;
    // The caller must have made sure of FILE and FIELD, as neither index is checked here. A
    // missing VALUE leaves the value empty, and Set then removes the field.
    if (!Utf8Field(args[0], &file, reply) || !FieldName(args[1], &field, reply)) return false;
    if (args.size() > 2 && !Utf8Field(args[2], &value, reply)) return false;
    App().tags.Set(file, field, value);
    return true;
}

bool TagsCommand(const std::vector<std::string>& args, std::string* reply) {
    std::wstring file;
    if (!Utf8Field(args[0], &file, reply)) return false;
    reply->clear();
    // A file without tags is no error: the command succeeds with an empty reply.
    if (const std::map<std::wstring, std::wstring>* fields = App().tags.Of(file)) {
        for (const auto& [field, value] : *fields) *reply += ToUtf8(field) + '\t' + ToUtf8(value) + '\n';
    }
    return true;
}

// The rating is the file's rating tag, of the entry at the list position: a
// player whose media library holds every file (639 answers 1). No entry
// there, or a rating beyond 0..5: 0, nothing changed.
bool AnswerRatingRequest(std::int32_t number, std::int32_t argument, std::int32_t* reply) {
    const bool query = number == static_cast<std::int32_t>(PlayerRequest::QueryRating);
    if (!WinampProfile() || (!query && number != static_cast<std::int32_t>(PlayerRequest::ChangeRating))) return false;
    const Entry* entry = App().model.AtPosition();
    *reply = 0;
    if (entry == nullptr) return true;
    if (query) {
        const std::wstring value = App().tags.Value(entry->file, kRatingField);
        // Only a single digit counts as a rating: "4" gives 4, while "10" and an empty value give
        // -1 and "7" is above the limit, so all three answer 0.
        const int rating = value.size() == 1 ? value[0] - L'0' : -1;
        *reply = rating >= 0 && rating <= kMaxRating ? rating : 0;
    } else if (argument >= 0 && argument <= kMaxRating) {
        // A rating of 0 is stored as "0" rather than removed; a query answers 0 either way.
        App().tags.Set(entry->file, kRatingField, std::to_wstring(argument));
        *reply = 1;
    }
    return true;
}

bool AnswerFileCopyData(HWND main, WPARAM wParam, const COPYDATASTRUCT& block, std::int32_t* reply) {
    if (!WinampProfile()) return false;
    if (block.dwData == kelotra::kTagValueCode) {
        *reply = AnswerTag(main, wParam, block);
        return true;
    }
    if (block.dwData == kelotra::kCurrentFileCode) {
        *reply = AnswerCurrentFile(main, wParam);
        return true;
    }
    return false;
}

bool DescribeFileCopyData(const COPYDATASTRUCT& block, std::string* text) {
    // This request carries no strings to log, so the text is empty but the block still counts as
    // described.
    if (block.dwData == kelotra::kCurrentFileCode) {
        text->clear();
        return true;
    }
    if (block.dwData != kelotra::kTagValueCode) return false;
    std::wstring file;
    std::wstring field;
    *text = RequestStrings(block, &file, &field) ? ToUtf8(file) + '\0' + ToUtf8(field) : std::string();
    return true;
}

void SignalSongChanges() {
    Standin& app = App();
    const std::uint32_t writes = app.model.captionWrites();
    if (!WinampProfile()) {
        // The count keeps up without broadcasting, so a later change to the Winamp profile does
        // not send the old changes all at once.
        app.songChangesSignalled = writes;
        return;
    }
    static const UINT kSongChange =
        RegisterWindowMessageW(reinterpret_cast<const wchar_t*>(kelotra::kSongChangeMessage));
    // With 3 signalled and 5 written, two broadcasts go out. Comparing for inequality also holds
    // when the counter wraps around to 0.
    for (; app.songChangesSignalled != writes; ++app.songChangesSignalled) {
        SendNotifyMessageW(HWND_BROADCAST, kSongChange, 0, 0);
    }
}

}  // namespace standin
