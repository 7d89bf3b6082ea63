/*
 * Finds a letter that takes more than one byte in the ANSI code page, and keeps empty files on
 * disk for the span of a test. The constructor of ScratchFiles makes missing folders from the root
 * down and notes what it creates. Its destructor works from those notes alone, files before
 * folders.
 */
#include "tests/e2e/controller_fixture.h"

#include "tests/e2e/text_codes.h"

namespace e2e {
namespace {

// Japanese, Cyrillic, Thai, Hebrew, Greek and accented Latin: every code page
// lacks some of them, or holds them all.
const char* const kLetters[] = {"\xE6\x97\xA5", "\xD0\x96", "\xE0\xB8\x81", "\xD7\xA9", "\xCE\xB5", "\xC3\xA9"};

}  // namespace

std::string WideLetterOfCodePage() {
    for (const char* letter : kLetters) {
        if (AnsiHoldsUtf8(letter) && NarrowTo(WideFrom(letter, CP_UTF8), CP_ACP).size() > 1) return letter;
    }
    return "";
}

ScratchFiles::ScratchFiles(const std::vector<std::string>& paths) {
    for (const std::string& path : paths) {
        const std::wstring file = WideFrom(path, CP_UTF8);
        // The search starts past the root: in C:\music\x.mp3 the first slash found is at 8, which
        // gives the folder C:\music.
        for (std::size_t slash = file.find(L'\\', 3); slash != std::wstring::npos;
             slash = file.find(L'\\', slash + 1)) {
            const std::wstring folder = file.substr(0, slash);
            if (CreateDirectoryW(folder.c_str(), nullptr)) folders_.push_back(folder);
        }
        const HANDLE handle = CreateFileW(file.c_str(), GENERIC_WRITE, 0, nullptr, CREATE_ALWAYS, 0, nullptr);
        EXPECT_NE(handle, INVALID_HANDLE_VALUE) << "cannot make " << path << " (error " << GetLastError() << ")";
        if (handle == INVALID_HANDLE_VALUE) continue;
        CloseHandle(handle);
        files_.push_back(file);
    }
}

ScratchFiles::~ScratchFiles() {
    for (const std::wstring& file : files_) DeleteFileW(file.c_str());
    // Deepest first, since RemoveDirectoryW refuses a folder that still holds anything.
    for (auto folder = folders_.rbegin(); folder != folders_.rend(); ++folder) RemoveDirectoryW(folder->c_str());
}

}  // namespace e2e
