// What ends a follower from outside, and the exit status each gives: a
// WM_CLOSE to its window (taskkill without /F, a program closing others),
// the session's end, and the console's events. Portable: the system's
// numbers are taken as numbers, so that the table is tested natively.
#pragma once

#include <cstdint>

#include "tools/kelotra-call/exit_code.h"

namespace controller {

enum class EndReason { kNone, kWindowClosed, kSessionEnded, kConsoleClosed, kLoggedOff, kShutDown, kInterrupted };

// The window messages that end it: WM_CLOSE, and WM_ENDSESSION when the
// session does end (wParam TRUE); kNone for any other.
EndReason WindowMessageEnd(std::uint32_t message, std::uintptr_t wParam);

// The console's events (CTRL_C_EVENT and the others); kNone for one it does
// not know.
EndReason ConsoleEventEnd(std::uint32_t event);

// 0 for every end but Ctrl+C and Ctrl+Break, which give the status of a
// console program they ended, 0xC000013A (STATUS_CONTROL_C_EXIT).
ExitCode EndExitCode(EndReason reason);

}  // namespace controller
