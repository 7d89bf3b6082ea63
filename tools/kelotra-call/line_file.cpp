/*
 * Replaces a file's text by way of a scratch file in the same folder, which is filled, closed and
 * then moved over the target. ReplaceFileText runs CreateScratch, WriteWhole and PutInPlace in
 * that order, and deletes the scratch file when writing or moving fails. Errors travel as system
 * codes, with 0 for success.
 */
#include "tools/kelotra-call/line_file.h"

#include "tools/kelotra-call/unicode.h"

namespace controller {
namespace {

constexpr wchar_t kScratchSuffix[] = L".tmp";
constexpr int kNameTries = 100;
constexpr int kReplaceTries = 10;
constexpr DWORD kReplacePauseMs = 10;

// FILE.<pid>.tmp, then FILE.<pid>-1.tmp and on while a name is taken: made
// anew (CREATE_NEW), so that no file of the user's is ever written over.
HANDLE CreateScratch(const std::wstring& target, std::wstring& scratch, DWORD& error) {
    const std::wstring stem = target + L"." + std::to_wstring(GetCurrentProcessId());
    for (int i = 0; i < kNameTries; ++i) {
        scratch = stem + (i == 0 ? L"" : L"-" + std::to_wstring(i)) + kScratchSuffix;
        const HANDLE file =
            CreateFileW(scratch.c_str(), GENERIC_WRITE, 0, nullptr, CREATE_NEW, FILE_ATTRIBUTE_NORMAL, nullptr);
        if (file != INVALID_HANDLE_VALUE) return file;
        error = GetLastError();
        // Only a taken name is worth another try; another error, such as a missing folder, would
        // meet the next name too.
        if (error != ERROR_FILE_EXISTS && error != ERROR_ALREADY_EXISTS) return INVALID_HANDLE_VALUE;
    }
    return INVALID_HANDLE_VALUE;
}

// Takes over the handle and closes it on success and failure alike. It was opened without sharing,
// so the move would be refused while it stayed open.
DWORD WriteWhole(HANDLE file, const std::string& bytes) {
    DWORD written = 0;
    const bool whole = WriteFile(file, bytes.data(), static_cast<DWORD>(bytes.size()), &written, nullptr) != FALSE &&
                       written == bytes.size();
    const DWORD error = whole ? 0 : GetLastError();
    CloseHandle(file);
    // A short write can leave no error code; the substitute keeps 0 for a whole file.
    return whole ? 0 : (error != 0 ? error : ERROR_WRITE_FAULT);
}

// MoveFileExW is refused while anyone holds the target open; ReplaceFileW
// passes a reader that shares deletion. When ReplaceFileW has taken the
// target away but not moved the scratch file in, the move finishes it.
DWORD PutInPlace(const std::wstring& scratch, const std::wstring& target) {
    if (MoveFileExW(scratch.c_str(), target.c_str(), MOVEFILE_REPLACE_EXISTING) != FALSE) return 0;
    DWORD error = GetLastError();
    if (error != ERROR_ACCESS_DENIED && error != ERROR_SHARING_VIOLATION) return error;
    if (ReplaceFileW(target.c_str(), scratch.c_str(), nullptr, REPLACEFILE_IGNORE_MERGE_ERRORS, nullptr, nullptr) !=
        FALSE) {
        return 0;
    }
    error = GetLastError();
    if (error == ERROR_UNABLE_TO_MOVE_REPLACEMENT &&
        MoveFileExW(scratch.c_str(), target.c_str(), MOVEFILE_REPLACE_EXISTING) != FALSE) {
        return 0;
    }
    return error;
}

bool IsHeld(DWORD error) { return error == ERROR_SHARING_VIOLATION || error == ERROR_ACCESS_DENIED; }

}  // namespace

std::string FullPath(const std::string& path) {
    const std::wstring wide = WideFromUtf8(path);
    const DWORD size = GetFullPathNameW(wide.c_str(), 0, nullptr, nullptr);
    if (size == 0) return path;
    std::wstring full(size, L'\0');
    const DWORD length = GetFullPathNameW(wide.c_str(), size, full.data(), nullptr);
    // The first call counts the NUL, the second does not: C:\a.txt gives 9, then 8. A length of
    // size or more means the path grew in between, as when the current folder changed.
    return length == 0 || length >= size ? path : Utf8FromWide(full.data(), length);
}

DWORD ReplaceFileText(const std::string& path, const std::string& bytes) {
    const std::wstring target = WideFromUtf8(path);
    std::wstring scratch;
    DWORD error = 0;
    const HANDLE file = CreateScratch(target, scratch, error);
    if (file == INVALID_HANDLE_VALUE) return error != 0 ? error : ERROR_FILE_EXISTS;
    error = WriteWhole(file, bytes);
    for (int i = 1; error == 0; ++i) {
        error = PutInPlace(scratch, target);
        if (error == 0) return 0;
        // A held target gets ten tries with nine pauses of 10 ms, about 90 ms in all. Clearing the
        // error keeps the loop going; the tenth failure, or an error of another kind, leaves it
        // set and ends the loop.
        if (IsHeld(error) && i < kReplaceTries) {
            error = 0;
            Sleep(kReplacePauseMs);
        }
    }
    // Reached only on failure: a successful move has already used up the scratch name.
    DeleteFileW(scratch.c_str());
    return error;
}

}  // namespace controller
