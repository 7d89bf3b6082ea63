#include "standin/control.h"

#include <cstring>

#include "standin/standin.h"
#include "standin/windows.h"

namespace standin {
namespace {

constexpr UINT kHangMessage = WM_APP + 1;
constexpr UINT_PTR kTickTimer = 1;
constexpr UINT kTickMilliseconds = 200;

HWND gControl = nullptr;
char* gReplyBlock = nullptr;
DWORD gLastTick = 0;
DWORD gHangEnd = 0;
bool gHanging = false;

// A reply too long for the block is not cut (a cut list would read as a
// shorter one): the command is reported as refused, with the reason.
bool WriteReply(const std::string& text) {
    static const std::string kTooLong =
        "the reply is longer than the reply block's " + std::to_string(kReplyBlockSize - 1) + " bytes";
    const std::string& written = text.size() < kReplyBlockSize ? text : kTooLong;
    std::memcpy(gReplyBlock, written.data(), written.size());
    gReplyBlock[written.size()] = '\0';
    return &written == &text;
}

// The clock runs the play position and the scrolling caption.
void Tick() {
    FinishRestart();
    const DWORD now = GetTickCount();
    Standin& app = App();
    app.model.Advance(static_cast<std::int32_t>(now - gLastTick));
    gLastTick = now;
    if (app.scroll == Scroll::Running) ++app.scrollOffset;
    Refresh();
}

LRESULT CALLBACK ControlProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
    switch (message) {
        case WM_COPYDATA: {
            const auto* block = reinterpret_cast<const COPYDATASTRUCT*>(lParam);
            if (block == nullptr || (block->lpData == nullptr && block->cbData != 0)) return 0;
            std::string reply;
            const bool done = RunCommand(std::string(static_cast<const char*>(block->lpData), block->cbData), &reply);
            return WriteReply(reply) && done ? 1 : 0;
        }
        case kHangMessage: WaitOutHang(); return 0;
        case WM_TIMER: Tick(); return 0;
    }
    return DefWindowProcA(window, message, wParam, lParam);
}

}  // namespace

bool StartControl(HINSTANCE instance) {
    WNDCLASSA windowClass = {};
    windowClass.lpfnWndProc = ControlProc;
    windowClass.hInstance = instance;
    windowClass.lpszClassName = kControlClass;
    if (RegisterClassA(&windowClass) == 0) return false;
    const std::string blockName = kReplyBlockPrefix + std::to_string(GetCurrentProcessId());
    HANDLE block =
        CreateFileMappingA(INVALID_HANDLE_VALUE, nullptr, PAGE_READWRITE, 0, kReplyBlockSize, blockName.c_str());
    if (block == nullptr) return false;
    gReplyBlock = static_cast<char*>(MapViewOfFile(block, FILE_MAP_WRITE, 0, 0, kReplyBlockSize));
    if (gReplyBlock == nullptr) return false;
    // Created last: a client that finds the window finds the block too.
    gControl = CreateWindowExA(0, kControlClass, "", WS_POPUP, 0, 0, 0, 0, nullptr, nullptr, instance, nullptr);
    if (gControl == nullptr) return false;
    gLastTick = GetTickCount();
    SetTimer(gControl, kTickTimer, kTickMilliseconds, nullptr);
    return true;
}

void StopControl() {
    if (gControl != nullptr) DestroyWindow(gControl);
    gControl = nullptr;
}

// The posted message makes the whole program stop, as a person sees a hung
// player; a client's message that comes first waits in WaitOutHang().
void HangAfterReply(int milliseconds) {
    gHangEnd = GetTickCount() + static_cast<DWORD>(milliseconds);
    gHanging = true;
    PostMessageA(gControl, kHangMessage, 0, 0);
}

void HangAfterAnswering(LRESULT reply) {
    if (!gHanging) return;
    ReplyMessage(reply);
    WaitOutHang();
}

void WaitOutHang() {
    if (!gHanging) return;
    const DWORD left = gHangEnd - GetTickCount();
    if (static_cast<std::int32_t>(left) > 0) Sleep(left);
    gHanging = false;
}

}  // namespace standin
