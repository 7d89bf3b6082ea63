// What the player knows of files beyond the playlist: their tags, as its
// input plug-ins read them, held per path; the answers it gives about them by
// copy-data (a tag, 3027; the current item's path, 3031) and the rating
// requests (639, 640); and the "WinampSongChange" broadcast. Only the
// winamp profile knows any of it.
#pragma once

#include <windows.h>

#include <cstdint>
#include <map>
#include <string>
#include <vector>

namespace standin {

class Tags {
public:
    // An empty value removes the field.
    void Set(const std::wstring& file, const std::wstring& field, const std::wstring& value);
    // The value, empty when the file or the field has none.
    std::wstring Value(const std::wstring& file, const std::wstring& field) const;
    // Every field of the file, in field order.
    const std::map<std::wstring, std::wstring>* Of(const std::wstring& file) const;

    // Paths compare as the file system does, without letter case.
    struct PathLess {
        bool operator()(const std::wstring& a, const std::wstring& b) const;
    };
    using Files = std::map<std::wstring, std::map<std::wstring, std::wstring>, PathLess>;
    const Files& files() const { return files_; }

private:
    Files files_;
};

// `FIELD=VALUE` fields of a control command (from `from` on), checked
// whole before any is set for `file`; false with the reason in `reply`.
bool SetTagFields(const std::wstring& file, const std::vector<std::string>& fields, std::size_t from,
                  std::string* reply);

// The control commands `tag FILE FIELD [VALUE]` and `tags FILE`.
bool TagCommand(const std::vector<std::string>& args, std::string* reply);
bool TagsCommand(const std::vector<std::string>& args, std::string* reply);

// 639 and 640 to the main window: false where the profile does not know them.
bool AnswerRatingRequest(std::int32_t number, std::int32_t argument, std::int32_t* reply);

// Copy-data 3027 and 3031 to the main window, answered to the window its
// wParam names; false for any other code, or where the profile does not
// know them. `reply` is what that window returned to the answer.
bool AnswerFileCopyData(HWND main, WPARAM wParam, const COPYDATASTRUCT& block, std::int32_t* reply);

// The log's text for a 3027 or 3031 block: "file", a 0 byte, "field";
// false for other codes.
bool DescribeFileCopyData(const COPYDATASTRUCT& block, std::string* text);

// One broadcast for each caption the model wrote since the last call (none
// where the profile does not signal).
void SignalSongChanges();

}  // namespace standin
