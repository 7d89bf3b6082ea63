#include "standin/windows.h"

#include <cstring>
#include <string>

#include "player/link.h"
#include "standin/control.h"
#include "standin/drawing.h"
#include "standin/playlist_file.h"
#include "standin/standin.h"

namespace standin {
namespace {

using kelotra::InsertFileRecord;

HINSTANCE gInstance = nullptr;
HWND gWindows[3] = {};

struct Placement {
    const char* className;
    int x, y, width, height;
};

const Placement& PlacementOf(WindowKind kind) {
    static const Placement kPlacements[] = {
        {kelotra::kMainWindowClass, 0, 0, 460, 330},
        {kelotra::kPlaylistWindowClass, 0, 340, 460, 330},
        {kelotra::kStudioWindowClass, 470, 0, 300, 150},
    };
    return kPlacements[static_cast<int>(kind)];
}

bool KindOfWindow(HWND window, WindowKind* kind) {
    for (const WindowKind candidate : kWindowKinds) {
        if (window != nullptr && gWindows[static_cast<int>(candidate)] == window) {
            *kind = candidate;
            return true;
        }
    }
    return false;
}

// What a client can send; the system's own traffic (painting, focus,
// registered broadcasts) stays out of the log.
bool IsClientMessage(UINT message) {
    return message == WM_CLOSE || message == WM_COPYDATA || message == WM_COMMAND ||
           (message >= WM_USER && message < 0xC000);
}

// The name under which scripted replies and triggers know a message.
std::string KeyOf(WindowKind kind, UINT message, WPARAM wParam, LPARAM lParam) {
    if (message == WM_CLOSE) return "close";
    if (kind == WindowKind::Main && message == WM_USER) return std::to_string(static_cast<std::int32_t>(lParam));
    if (kind == WindowKind::Main && message == WM_COMMAND) return "command";
    if (kind == WindowKind::Playlist && message == WM_COPYDATA) return "insert";
    if (kind == WindowKind::Playlist && message == WM_USER && wParam == kelotra::kDeleteEntryCode) return "delete";
    return "";
}

LoggedMessage Logged(WindowKind kind, UINT message, WPARAM wParam, LPARAM lParam) {
    LoggedMessage logged;
    logged.window = kind;
    logged.message = message;
    logged.wParam = static_cast<std::int32_t>(wParam);
    if (message != WM_COPYDATA) {
        logged.lParam = static_cast<std::int32_t>(lParam);
        return logged;
    }
    logged.copyData = true;
    const auto* block = reinterpret_cast<const COPYDATASTRUCT*>(lParam);
    if (block == nullptr) return logged;
    logged.dwData = static_cast<std::uint32_t>(block->dwData);
    logged.cbData = block->cbData;
    const char* data = static_cast<const char*>(block->lpData);
    if (data == nullptr) return logged;
    const std::size_t field = block->cbData < kelotra::kInsertPathSize ? block->cbData : kelotra::kInsertPathSize;
    logged.path.assign(data, strnlen(data, field));
    if (block->cbData >= sizeof(InsertFileRecord)) {
        std::memcpy(&logged.position, data + offsetof(InsertFileRecord, position), sizeof logged.position);
    }
    return logged;
}

// A record the player could not read (wrong code, short, no NUL in its path
// field) inserts nothing and answers 0.
std::int32_t InsertRecord(LPARAM lParam) {
    const auto* block = reinterpret_cast<const COPYDATASTRUCT*>(lParam);
    if (block == nullptr || block->dwData != kelotra::kInsertFileCode || block->lpData == nullptr ||
        block->cbData < sizeof(InsertFileRecord)) {
        return 0;
    }
    InsertFileRecord record;
    std::memcpy(&record, block->lpData, sizeof record);
    const std::size_t length = strnlen(record.path, sizeof record.path);
    if (length == sizeof record.path) return 0;
    AddFile(App().model, record.position, std::string(record.path, length));
    return 1;
}

std::int32_t Answer(WindowKind kind, UINT message, WPARAM wParam, LPARAM lParam) {
    Model& model = App().model;
    if (kind == WindowKind::Main && message == WM_USER) {
        return model.Request(static_cast<std::int32_t>(lParam), static_cast<std::int32_t>(wParam));
    }
    if (kind == WindowKind::Main && message == WM_COMMAND) model.Press(LOWORD(wParam));
    if (kind == WindowKind::Playlist && message == WM_COPYDATA) return InsertRecord(lParam);
    if (kind == WindowKind::Playlist && message == WM_USER && wParam == kelotra::kDeleteEntryCode) {
        model.Remove(static_cast<std::int32_t>(lParam));
    }
    return 0;
}

// Log, answer from the model, let the script replace the answer, then run
// what the script wants done once this message has been handled: all before
// the sender gets its reply.
LRESULT Deliver(WindowKind kind, UINT message, WPARAM wParam, LPARAM lParam) {
    WaitOutHang();
    Standin& app = App();
    const std::size_t number = app.log.Add(Logged(kind, message, wParam, lParam));
    const std::string key = KeyOf(kind, message, wParam, lParam);
    std::int32_t reply = Answer(kind, message, wParam, lParam);
    std::int32_t scripted = 0;
    if (!key.empty() && app.script.NextReply(key, &scripted)) reply = scripted;
    Refresh();
    for (const std::string& command : app.script.TakeDue(key, number)) RunCommand(command);
    if (message == WM_CLOSE && kind == WindowKind::Main)
        ClosePlayer();
    else if (message == WM_CLOSE)
        SetPresent(kind, false);
    return reply;
}

LRESULT CALLBACK WindowProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
    WindowKind kind;
    if (!KindOfWindow(window, &kind)) return DefWindowProcA(window, message, wParam, lParam);
    if (message == WM_PAINT) {
        PAINTSTRUCT paint;
        HDC dc = BeginPaint(window, &paint);
        Paint(kind, dc);
        EndPaint(window, &paint);
        return 0;
    }
    if (message == WM_PRINTCLIENT) {  // a screenshot: the same picture, into its bitmap
        Paint(kind, reinterpret_cast<HDC>(wParam));
        return 0;
    }
    if (message == WM_DESTROY) {
        gWindows[static_cast<int>(kind)] = nullptr;
        return 0;
    }
    if (IsClientMessage(message)) return Deliver(kind, message, wParam, lParam);
    return DefWindowProcA(window, message, wParam, lParam);
}

}  // namespace

bool RegisterWindowClasses(HINSTANCE instance) {
    gInstance = instance;
    for (const WindowKind kind : kWindowKinds) {
        WNDCLASSA windowClass = {};
        windowClass.lpfnWndProc = WindowProc;
        windowClass.hInstance = instance;
        windowClass.hCursor = LoadCursor(nullptr, IDC_ARROW);
        windowClass.hbrBackground = reinterpret_cast<HBRUSH>(COLOR_WINDOW + 1);
        windowClass.lpszClassName = PlacementOf(kind).className;
        if (RegisterClassA(&windowClass) == 0) return false;
    }
    return true;
}

void SetPresent(WindowKind kind, bool present) {
    HWND& window = gWindows[static_cast<int>(kind)];
    if (!present) {
        if (window != nullptr) DestroyWindow(window);
        return;
    }
    if (window != nullptr) return;
    const Placement& at = PlacementOf(kind);
    const std::string title = kind == WindowKind::Main ? App().ShownCaption() : std::string(at.className);
    window = CreateWindowExA(0, at.className, title.c_str(), WS_OVERLAPPEDWINDOW, at.x, at.y, at.width, at.height,
                             nullptr, nullptr, gInstance, nullptr);
    if (window != nullptr) ShowWindow(window, SW_SHOWNOACTIVATE);
}

HWND WindowOf(WindowKind kind) { return gWindows[static_cast<int>(kind)]; }

void Refresh() {
    if (HWND main = WindowOf(WindowKind::Main)) {
        const std::string caption = App().ShownCaption();
        char shown[4096];
        const int length = GetWindowTextA(main, shown, sizeof shown);
        if (caption != std::string(shown, length > 0 ? length : 0)) SetWindowTextA(main, caption.c_str());
    }
    for (const WindowKind kind : kWindowKinds) {
        if (HWND window = WindowOf(kind)) InvalidateRect(window, nullptr, TRUE);
    }
}

void ClosePlayer() {
    for (const WindowKind kind : kWindowKinds) SetPresent(kind, false);
    if (App().exitOnClose) PostQuitMessage(0);
}

}  // namespace standin
