#include "tools/kelotra-call/song_change.h"

namespace controller {
namespace {

constexpr wchar_t kSignalName[] = L"WinampSongChange";
constexpr wchar_t kWindowClass[] = L"kelotra-call song change";
// A song start sends the signal, then the caption sends it again: what
// follows within this time is the same change, read once.
constexpr DWORD kSettleMs = 20;
constexpr UINT_PTR kIntervalTimer = 1;
constexpr UINT_PTR kSettleTimer = 2;

}  // namespace

SongChangeWatch::SongChangeWatch() : message_(RegisterWindowMessageW(kSignalName)) {
    const HINSTANCE instance = GetModuleHandleW(nullptr);
    WNDCLASSEXW windowClass = {};
    windowClass.cbSize = sizeof windowClass;
    windowClass.lpfnWndProc = Procedure;
    windowClass.hInstance = instance;
    windowClass.lpszClassName = kWindowClass;
    RegisterClassExW(&windowClass);
    if (message_ == 0) return;
    // Top-level, never shown: a message-only window would miss broadcasts.
    window_ =
        CreateWindowExW(WS_EX_TOOLWINDOW, kWindowClass, L"", WS_POPUP, 0, 0, 0, 0, nullptr, nullptr, instance, nullptr);
    if (window_ != nullptr) SetWindowLongPtrW(window_, GWLP_USERDATA, reinterpret_cast<LONG_PTR>(this));
}

SongChangeWatch::~SongChangeWatch() {
    if (window_ != nullptr) DestroyWindow(window_);
}

LRESULT CALLBACK SongChangeWatch::Procedure(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
    auto* watch = reinterpret_cast<SongChangeWatch*>(GetWindowLongPtrW(window, GWLP_USERDATA));
    if (watch == nullptr || message != watch->message_) return DefWindowProcW(window, message, wParam, lParam);
    // A broadcast is handled within GetMessage, which goes on waiting: the
    // settling timer ends the wait.
    if (!watch->heard_) SetTimer(window, kSettleTimer, kSettleMs, nullptr);
    watch->heard_ = true;
    return 0;
}

// A signal that came during a library call (which handles sent messages
// while it waits for the player) counts for the next wait.
bool SongChangeWatch::Wait(DWORD ms) {
    if (window_ == nullptr) {
        Sleep(ms);
        return false;
    }
    SetTimer(window_, kIntervalTimer, ms, nullptr);
    MSG message;
    while (GetMessageW(&message, nullptr, 0, 0) > 0) {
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
