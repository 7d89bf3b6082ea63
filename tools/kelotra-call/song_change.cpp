#include "tools/kelotra-call/song_change.h"

#include <atomic>
#include <cstdint>

#include "tools/kelotra-call/listener.h"

namespace controller {
namespace {

constexpr wchar_t kWindowClass[] = L"kelotra-call song change";
// A song start sends the signal, then the caption sends it again: what
// follows within this time is the same change, read once.
constexpr DWORD kSettleMs = 20;
constexpr UINT_PTR kIntervalTimer = 1;
constexpr UINT_PTR kSettleTimer = 2;
// Without a window, how often a wait looks whether it is to end.
constexpr DWORD kEndPollMs = 50;
// How long a console handler waits for the follower to end by itself; the
// system allows 5 s after a close.
constexpr DWORD kEndHoldMs = 1000;

static_assert(kMessageFilterAllow == MSGFLT_ALLOW, "the filter's action is Windows' own");

// The console's handler runs on a thread of its own: it leaves the reason
// here and wakes the follower's window.
std::atomic<EndReason> gEnd{EndReason::kNone};
std::atomic<HWND> gWindow{nullptr};

class Win32WindowCalls final : public WindowCalls {
public:
    std::uint32_t RegisterMessage(const wchar_t* name) override { return RegisterWindowMessageW(name); }
    std::uintptr_t CreateHiddenWindow() override {
        const HWND window = CreateWindowExW(WS_EX_TOOLWINDOW, kWindowClass, L"", WS_POPUP, 0, 0, 0, 0, nullptr, nullptr,
                                            GetModuleHandleW(nullptr), nullptr);
        return reinterpret_cast<std::uintptr_t>(window);
    }
    bool ChangeWindowMessageFilterEx(std::uintptr_t window, std::uint32_t message, std::uint32_t action) override {
        return ::ChangeWindowMessageFilterEx(reinterpret_cast<HWND>(window), message, action, nullptr) != FALSE;
    }
};

void RequestEnd(EndReason reason) {
    EndReason none = EndReason::kNone;
    gEnd.compare_exchange_strong(none, reason);
    // A sent message is handled within GetMessage, which goes on waiting:
    // a posted one ends the wait.
    const HWND window = gWindow.load();
    if (window != nullptr) PostMessageW(window, WM_NULL, 0, 0);
}

BOOL WINAPI OnConsoleEvent(DWORD event) {
    const EndReason reason = ConsoleEventEnd(event);
    if (reason == EndReason::kNone) return FALSE;
    RequestEnd(reason);
    // The follower ends the process between two reads, and this thread with
    // it. One held by a player that does not answer is ended here, as the
    // system would have ended it.
    Sleep(kEndHoldMs);
    ExitProcess(static_cast<UINT>(EndExitCode(reason)));
}

}  // namespace

SongChangeWatch::SongChangeWatch() {
    gEnd = EndReason::kNone;
    SetConsoleCtrlHandler(OnConsoleEvent, TRUE);
    WNDCLASSEXW windowClass = {};
    windowClass.cbSize = sizeof windowClass;
    windowClass.lpfnWndProc = Procedure;
    windowClass.hInstance = GetModuleHandleW(nullptr);
    windowClass.lpszClassName = kWindowClass;
    RegisterClassExW(&windowClass);
    Win32WindowCalls calls;
    const Listener listener = OpenListener(calls);
    message_ = listener.message;
    window_ = reinterpret_cast<HWND>(listener.window);
    if (window_ == nullptr) return;
    SetWindowLongPtrW(window_, GWLP_USERDATA, reinterpret_cast<LONG_PTR>(this));
    gWindow = window_;
}

SongChangeWatch::~SongChangeWatch() {
    gWindow = nullptr;
    if (window_ != nullptr) DestroyWindow(window_);
    // Not while the handler runs, which holds the handlers' lock (Wine) and
    // ends the process anyway.
    if (end() == EndReason::kNone) SetConsoleCtrlHandler(OnConsoleEvent, FALSE);
}

EndReason SongChangeWatch::end() const { return gEnd.load(); }

LRESULT CALLBACK SongChangeWatch::Procedure(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
    // Not destroyed by WM_CLOSE, as DefWindowProc would: the follower ends
    // by itself, its file whole, and destroys the window then.
    const EndReason reason = WindowMessageEnd(message, wParam);
    if (reason != EndReason::kNone) {
        RequestEnd(reason);
        return 0;
    }
    auto* watch = reinterpret_cast<SongChangeWatch*>(GetWindowLongPtrW(window, GWLP_USERDATA));
    if (watch == nullptr || message != watch->message_) return DefWindowProcW(window, message, wParam, lParam);
    // A broadcast is handled within GetMessage, which goes on waiting: the
    // settling timer ends the wait.
    if (!watch->heard_) SetTimer(window, kSettleTimer, kSettleMs, nullptr);
    watch->heard_ = true;
    return 0;
}

// A signal that came during a library call (which handles sent messages
// while it waits for the player) counts for the next wait; so does an end.
bool SongChangeWatch::Wait(DWORD ms) {
    if (window_ == nullptr) {
        for (DWORD waited = 0; waited < ms && end() == EndReason::kNone; waited += kEndPollMs) {
            Sleep(ms - waited < kEndPollMs ? ms - waited : kEndPollMs);
        }
        return false;
    }
    SetTimer(window_, kIntervalTimer, ms, nullptr);
    MSG message;
    while (end() == EndReason::kNone && GetMessageW(&message, nullptr, 0, 0) > 0) {
        const bool ends = message.hwnd == window_ && message.message == WM_TIMER &&
                          (message.wParam == kIntervalTimer || message.wParam == kSettleTimer);
        if (ends) break;
        DispatchMessageW(&message);
    }
    KillTimer(window_, kIntervalTimer);
    KillTimer(window_, kSettleTimer);
    const bool heard = heard_;
    heard_ = false;
    return heard;
}

}  // namespace controller
