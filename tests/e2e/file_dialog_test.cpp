// GetFileNameDialog through the real DLL: Wine's own open-file dialog,
// looked at and answered from a second thread while the call waits in it.
#include <atomic>
#include <cstring>
#include <string>
#include <utility>

#include "tests/e2e/desktop.h"
#include "tests/e2e/fixture.h"
#include "tests/e2e/text_codes.h"

namespace e2e {
namespace {

constexpr char kDialogClass[] = "#32770";
constexpr int kFileNameBox = 0x47C;
constexpr int kFileTypeList = 0x470;

// The dialog as it opened, before the driver touched it.
struct DialogSeen {
    bool appeared = false;
    HWND owner = nullptr;
    std::string fileType;  // the file-type list's selected entry
    std::string fileName;  // the file-name box
};

struct Search {
    const char* className;
    HWND found;
};

BOOL CALLBACK MatchShown(HWND window, LPARAM context) {
    auto* search = reinterpret_cast<Search*>(context);
    char className[16];
    if (!IsWindowVisible(window) || GetClassNameA(window, className, sizeof className) == 0) return TRUE;
    if (std::string(className) != search->className) return TRUE;
    search->found = window;
    return FALSE;
}

// Only a shown dialog of the calling thread counts: not one of another
// program on the desktop, nor one whose controls are still being filled in
// (a dialog is shown once they are).
HWND FindShownDialog(DWORD threadId) {
    Search search = {kDialogClass, nullptr};
    EnumThreadWindows(threadId, MatchShown, reinterpret_cast<LPARAM>(&search));
    return search.found;
}

// Wine nests the box's Edit inside a ComboBox inside a ComboBoxEx32.
HWND FindEditIn(HWND box) {
    Search search = {"Edit", nullptr};
    EnumChildWindows(box, MatchShown, reinterpret_cast<LPARAM>(&search));
    return search.found;
}

std::string SelectedText(HWND list) {
    const LRESULT index = SendMessageA(list, CB_GETCURSEL, 0, 0);
    if (index == CB_ERR) return "(none selected)";
    std::string text(SendMessageA(list, CB_GETLBTEXTLEN, index, 0) + 1, '\0');
    SendMessageA(list, CB_GETLBTEXT, index, reinterpret_cast<LPARAM>(text.data()));
    text.resize(std::strlen(text.c_str()));
    return text;
}

// Waits on its own thread for the dialog that the call under test opens on
// the thread that made the driver, notes how it opened, then types `typed`
// (UTF-8) and accepts, or cancels when `typed` is empty. Nothing here asserts: the
// case checks what was seen.
class DialogDriver {
public:
    explicit DialogDriver(std::string typed) : typed_(std::move(typed)), caller_(GetCurrentThreadId()) {
        thread_ = CreateThread(nullptr, 0, Run, this, 0, nullptr);
    }
    ~DialogDriver() { Finish(); }
    DialogDriver(const DialogDriver&) = delete;
    DialogDriver& operator=(const DialogDriver&) = delete;

    bool started() const { return thread_ != nullptr; }

    // After the call has returned: a dialog that has not appeared by now never will.
    const DialogSeen& Finish() {
        returned_ = true;
        if (thread_ != nullptr) {
            WaitForSingleObject(thread_, INFINITE);
            CloseHandle(thread_);
            thread_ = nullptr;
        }
        return seen_;
    }

private:
    static DWORD WINAPI Run(void* self) {
        static_cast<DialogDriver*>(self)->Drive();
        return 0;
    }

    void Drive() {
        HWND dialog = nullptr;
        if (!WaitFor([&] { return returned_ || (dialog = FindShownDialog(caller_)) != nullptr; }) || returned_) {
            return;
        }
        seen_.appeared = true;
        seen_.owner = GetWindow(dialog, GW_OWNER);
        seen_.fileType = SelectedText(GetDlgItem(dialog, kFileTypeList));
        HWND name = FindEditIn(GetDlgItem(dialog, kFileNameBox));
        char text[MAX_PATH] = {};
        GetWindowTextA(name, text, sizeof text);
        seen_.fileName = text;
        if (typed_.empty()) {
            PostMessageA(dialog, WM_COMMAND, IDCANCEL, 0);
        } else {
            SetWindowTextW(name, WideFrom(typed_, CP_UTF8).c_str());
            PostMessageA(dialog, WM_COMMAND, IDOK, 0);
        }
    }

    const std::string typed_;
    const DWORD caller_;
    std::atomic<bool> returned_{false};
    DialogSeen seen_;
    HANDLE thread_ = nullptr;
};

// A visible top-level window of the calling thread, the host's own.
class HostWindow {
public:
    HostWindow()
        : window_(CreateWindowExA(0, "STATIC", "host", WS_OVERLAPPEDWINDOW | WS_VISIBLE, 10, 10, 200, 100, nullptr,
                                  nullptr, GetModuleHandleA(nullptr), nullptr)) {}
    ~HostWindow() { DestroyWindow(window_); }
    HostWindow(const HostWindow&) = delete;
    HostWindow& operator=(const HostWindow&) = delete;

    HWND get() const { return window_; }
    // True when it is the active window of the calling thread.
    bool Activate() const {
        SetForegroundWindow(window_);
        SetActiveWindow(window_);
        return GetActiveWindow() == window_;
    }

private:
    HWND window_;
};

class FileDialogTest : public E2eTest {};

// The host's window is active in every case, so that a dialog without an
// owner shows the argument was turned down, not that there was no window.
TEST_F(FileDialogTest, OpensOwnedOnlyForDockAndHandsBackTheChosenPath) {
    ScratchFolder folder;
    ASSERT_TRUE(folder.created());
    const std::string song = folder.File("song.mp3");
    HANDLE file = CreateFileA(song.c_str(), GENERIC_WRITE, 0, nullptr, CREATE_NEW, FILE_ATTRIBUTE_NORMAL, nullptr);
    ASSERT_NE(file, INVALID_HANDLE_VALUE);
    CloseHandle(file);
    char fullPath[MAX_PATH];
    ASSERT_NE(GetFullPathNameA(song.c_str(), MAX_PATH, fullPath, nullptr), 0u);
    const HostWindow host;
    ASSERT_NE(host.get(), nullptr);

    const struct {
        const char* argument;
        bool owned;   // by the host's active window
        bool choose;  // type the song's path and accept; cancel otherwise
    } kCases[] = {
        {"dock", true, false},
        {"Dock", false, true},
        {"", false, false},
        {"dock", true, true},
    };
    for (const auto& c : kCases) {
        ASSERT_TRUE(host.Activate()) << c.argument;
        DialogDriver driver(c.choose ? fullPath : "");
        ASSERT_TRUE(driver.started());
        EXPECT_EQ(Call("GetFileNameDialog", c.argument), c.choose ? std::string(fullPath) : "2")
            << '"' << c.argument << '"';
        const DialogSeen& seen = driver.Finish();
        ASSERT_TRUE(seen.appeared) << '"' << c.argument << '"';
        EXPECT_EQ(seen.owner, c.owned ? host.get() : nullptr) << '"' << c.argument << '"';
        EXPECT_EQ(seen.fileType, "All Supported Files") << '"' << c.argument << '"';
        EXPECT_EQ(seen.fileName, "") << '"' << c.argument << '"';
    }
    EXPECT_NOTHING_LOGGED();
}

// A driver stands by, so that a dialog shown by mistake is closed again and
// reported instead of holding the case for ever.
TEST_F(FileDialogTest, ShowsNoDialogWithoutThePlayersMainWindow) {
    for (const char* windows : {"none", "playlist,studio"}) {
        player().SetWindows(windows);
        player().ClearLog();
        for (const char* argument : {"dock", ""}) {
            DialogDriver driver("");
            ASSERT_TRUE(driver.started());
            EXPECT_EQ(Call("GetFileNameDialog", argument), "0") << windows << " / \"" << argument << '"';
            EXPECT_FALSE(driver.Finish().appeared) << windows << " / \"" << argument << '"';
        }
        EXPECT_NOTHING_LOGGED() << windows;
    }
}

// The twin shows the wide dialog: a file whose name no code page holds comes
// back whole in UTF-8.
TEST_F(FileDialogTest, TheTwinHandsBackAPathOutsideTheCodePageInUtf8) {
    ScratchFolder folder;
    ASSERT_TRUE(folder.created());
    // "日本 Москва é 🎵.mp3"
    const std::wstring song = WideFrom(folder.path(), CP_UTF8) +
                              L"\\\u65E5\u672C \u041C\u043E\u0441\u043A\u0432\u0430 \u00E9 "
                              L"\U0001F3B5.mp3";
    HANDLE file = CreateFileW(song.c_str(), GENERIC_WRITE, 0, nullptr, CREATE_NEW, FILE_ATTRIBUTE_NORMAL, nullptr);
    ASSERT_NE(file, INVALID_HANDLE_VALUE) << GetLastError() << " " << NarrowTo(song, CP_UTF8);
    CloseHandle(file);
    wchar_t fullPath[MAX_PATH];
    ASSERT_NE(GetFullPathNameW(song.c_str(), MAX_PATH, fullPath, nullptr), 0u);
    const std::string chosen = NarrowTo(fullPath, CP_UTF8);
    const HostWindow host;
    ASSERT_NE(host.get(), nullptr);

    for (const bool choose : {true, false}) {
        ASSERT_TRUE(host.Activate());
        DialogDriver driver(choose ? chosen : "");
        ASSERT_TRUE(driver.started());
        EXPECT_EQ(Call("GetFileNameDialogUtf8", "dock"), choose ? chosen : "2");
        const DialogSeen& seen = driver.Finish();
        ASSERT_TRUE(seen.appeared);
        EXPECT_EQ(seen.owner, host.get());
        EXPECT_EQ(seen.fileType, "All Supported Files");
        EXPECT_EQ(seen.fileName, "");
    }
    EXPECT_NOTHING_LOGGED();
    DeleteFileW(song.c_str());

    player().SetWindows("none");
    DialogDriver driver("");
    EXPECT_EQ(Call("GetFileNameDialogUtf8", "dock"), "0");
    EXPECT_FALSE(driver.Finish().appeared);
}

}  // namespace
}  // namespace e2e
