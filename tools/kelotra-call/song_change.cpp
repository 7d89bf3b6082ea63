#include "tools/kelotra-call/song_change.h"

namespace controller {
namespace {

constexpr wchar_t kSignalName[] = L"WinampSongChange";
constexpr wchar_t kWindowClass[] = L"kelotra-call song change";
// A song start sends the signal, then the caption sends it again: what
// follows within this time is the same change, read once.
constexpr DWORD kSettleMs = 20;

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
    if (watch != nullptr && message == watch->message_) {
        watch->heard_ = true;
        return 0;
    }
    return DefWindowProcW(window, message, wParam, lParam);
}

// Messages sent from other threads (the broadcast) are handled within
// PeekMessage itself.
void SongChangeWatch::Pump() {
    MSG message;
    while (PeekMessageW(&message, nullptr, 0, 0, PM_REMOVE) != FALSE) DispatchMessageW(&message);
}

bool SongChangeWatch::Wait(DWORD ms) {
    heard_ = false;
    const ULONGLONG start = GetTickCount64();
    ULONGLONG end = start + ms;
    for (;;) {
        Pump();
        const ULONGLONG now = GetTickCount64();
        if (heard_ && end > now + kSettleMs) end = now + kSettleMs;
        if (now >= end) return heard_;
        MsgWaitForMultipleObjectsEx(0, nullptr, static_cast<DWORD>(end - now), QS_ALLINPUT, MWMO_INPUTAVAILABLE);
    }
}

}  // namespace controller
