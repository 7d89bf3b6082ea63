// What the desktop cases share: a folder of files of their own, removed
// again when the case ends, and a poll with a deadline for things that
// another thread or process brings about (a window, a dialog).
#pragma once

#include <windows.h>

#include <string>
#include <vector>

namespace e2e {

class ScratchFolder {
public:
    ScratchFolder() {
        static int made = 0;
        char temp[MAX_PATH];
        const DWORD length = GetTempPathA(MAX_PATH, temp);
        path_ = std::string(temp, length) + "kelotra-e2e-" + std::to_string(GetCurrentProcessId()) + "-" +
                std::to_string(++made);
        created_ = CreateDirectoryA(path_.c_str(), nullptr) != FALSE;
    }
    ~ScratchFolder() {
        for (const std::string& file : files_) DeleteFileA(file.c_str());
        RemoveDirectoryA(path_.c_str());
    }
    ScratchFolder(const ScratchFolder&) = delete;
    ScratchFolder& operator=(const ScratchFolder&) = delete;

    bool created() const { return created_; }
    // The folder's path, without a backslash at its end.
    const std::string& path() const { return path_; }
    // The path of a file in the folder, removed with it; the caller makes it.
    std::string File(const std::string& name) {
        files_.push_back(path_ + "\\" + name);
        return files_.back();
    }

private:
    std::string path_;
    bool created_ = false;
    std::vector<std::string> files_;
};

// Polls `ready` until it holds or `milliseconds` have passed; true when it
// held. Generous deadlines: Wine starts processes and dialogs slowly.
template <typename Ready>
bool WaitFor(Ready ready, DWORD milliseconds = 30000) {
    const DWORD start = GetTickCount();
    while (!ready()) {
        if (GetTickCount() - start >= milliseconds) return false;
        Sleep(10);
    }
    return true;
}

}  // namespace e2e
