/*
 * Replaces a file's text by writing a sibling file and moving it over the target, retrying while a
 * reader is in the way. Errors travel as system codes, with 0 for success.
 */
#include "tools/kelotra-call/line_file.h"

#include "tools/kelotra-call/unicode.h"

namespace controller {
namespace {

constexpr wchar_t kBesideSuffix[] = L".new";
constexpr int kReplaceTries = 10;
constexpr DWORD kReplacePauseMs = 10;

DWORD WriteWhole(const std::wstring& path, const std::string& bytes) {
    const HANDLE file =
        CreateFileW(path.c_str(), GENERIC_WRITE, 0, nullptr, CREATE_ALWAYS, FILE_ATTRIBUTE_NORMAL, nullptr);
    if (file == INVALID_HANDLE_VALUE) return GetLastError();
    DWORD written = 0;
    const bool whole = WriteFile(file, bytes.data(), static_cast<DWORD>(bytes.size()), &written, nullptr) != FALSE &&
                       written == bytes.size();
    // Taken before CloseHandle, which could change it.
    const DWORD error = whole ? 0 : GetLastError();
    CloseHandle(file);
    // A short write may leave no error code; the substitute keeps the failure from looking like
    // success.
    return whole ? 0 : (error != 0 ? error : ERROR_WRITE_FAULT);
}

}  // namespace

DWORD ReplaceFileText(const std::string& path, const std::string& bytes) {
    const std::wstring target = WideFromUtf8(path);
    const std::wstring beside = target + kBesideSuffix;
    DWORD error = WriteWhole(beside, bytes);
    // A reader that opened the file without sharing its deletion holds the
    // replacement off until it closes it.
    for (int i = 1; error == 0; ++i) {
        if (MoveFileExW(beside.c_str(), target.c_str(), MOVEFILE_REPLACE_EXISTING) != FALSE) return 0;
        const DWORD reason = GetLastError();
        const bool held = reason == ERROR_SHARING_VIOLATION || reason == ERROR_ACCESS_DENIED;
        // Ten tries with nine pauses of 10 ms wait roughly 90 ms; any other error ends the loop at
        // once.
        if (!held || i == kReplaceTries) {
            error = reason != 0 ? reason : ERROR_WRITE_FAULT;
        } else {
            Sleep(kReplacePauseMs);
        }
    }
    // Reached only on failure, to leave no sibling file behind; the error is already saved.
    DeleteFileW(beside.c_str());
    return error;
}

}  // namespace controller
