/*
 * Maps window messages and console events to an EndReason, and that reason to an exit status; the
 * functions keep no state, so each answer depends on the arguments alone.
 */
#include "tools/kelotra-call/ending.h"

namespace controller {
namespace {

// winuser.h and wincon.h.
enum : std::uint32_t { kWmClose = 0x0010, kWmEndSession = 0x0016 };
enum : std::uint32_t { kCtrlC = 0, kCtrlBreak = 1, kCtrlClose = 2, kCtrlLogoff = 5, kCtrlShutdown = 6 };

}  // namespace

EndReason WindowMessageEnd(std::uint32_t message, std::uintptr_t wParam) {
    if (message == kWmClose) return EndReason::kWindowClosed;
    // FALSE: another program refused the end, and the session goes on.
    if (message == kWmEndSession && wParam != 0) return EndReason::kSessionEnded;
    return EndReason::kNone;
}

EndReason ConsoleEventEnd(std::uint32_t event) {
    switch (event) {
        case kCtrlC:
        case kCtrlBreak: return EndReason::kInterrupted;
        case kCtrlClose: return EndReason::kConsoleClosed;
        case kCtrlLogoff: return EndReason::kLoggedOff;
        case kCtrlShutdown: return EndReason::kShutDown;
        default: break;
    }
    return EndReason::kNone;
}

// kNone gives kDone as well, so a caller must test for kNone first: the status alone does not tell
// an end from no end.
ExitCode EndExitCode(EndReason reason) {
    return reason == EndReason::kInterrupted ? ExitCode::kInterrupted : ExitCode::kDone;
}

}  // namespace controller
