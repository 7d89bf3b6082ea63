// What ends a follower from outside, and with which exit status: WM_CLOSE,
// a session that does end, the console's close, logoff and shutdown with 0;
// Ctrl+C and Ctrl+Break with STATUS_CONTROL_C_EXIT.
#include <gtest/gtest.h>

#include "tools/kelotra-call/ending.h"

namespace controller {
namespace {

TEST(ControllerEndingTest, WindowMessages) {
    struct Case {
        std::uintptr_t wParam;
        std::uint32_t message;
        EndReason reason;
    };
    const Case kCases[] = {
        {0, 0x0010, EndReason::kWindowClosed},  // WM_CLOSE
        {1, 0x0016, EndReason::kSessionEnded},  // WM_ENDSESSION, the session ends
        {0, 0x0016, EndReason::kNone},          // WM_ENDSESSION, another program refused it
        {0, 0x0011, EndReason::kNone},          // WM_QUERYENDSESSION: only asks
        {0, 0x0002, EndReason::kNone},          // WM_DESTROY
        {0x0113, 1, EndReason::kNone},          // WM_TIMER
    };
    for (const Case& c : kCases) {
        EXPECT_EQ(WindowMessageEnd(c.message, c.wParam), c.reason) << c.message << " " << c.wParam;
    }
}

TEST(ControllerEndingTest, ConsoleEvents) {
    struct Case {
        std::uint32_t event;
        EndReason reason;
        ExitCode exit;
    };
    const Case kCases[] = {
        {0, EndReason::kInterrupted, ExitCode::kInterrupted},  // CTRL_C_EVENT
        {1, EndReason::kInterrupted, ExitCode::kInterrupted},  // CTRL_BREAK_EVENT
        {2, EndReason::kConsoleClosed, ExitCode::kDone},       // CTRL_CLOSE_EVENT
        {5, EndReason::kLoggedOff, ExitCode::kDone},           // CTRL_LOGOFF_EVENT
        {6, EndReason::kShutDown, ExitCode::kDone},            // CTRL_SHUTDOWN_EVENT
        {3, EndReason::kNone, ExitCode::kDone},                // no such event
    };
    for (const Case& c : kCases) {
        const EndReason reason = ConsoleEventEnd(c.event);
        EXPECT_EQ(reason, c.reason) << c.event;
        EXPECT_EQ(EndExitCode(reason), c.exit) << c.event;
    }
    EXPECT_EQ(static_cast<std::uint32_t>(ExitCode::kInterrupted), 0xC000013Au);
    EXPECT_EQ(EndExitCode(EndReason::kWindowClosed), ExitCode::kDone);
    EXPECT_EQ(EndExitCode(EndReason::kSessionEnded), ExitCode::kDone);
}

}  // namespace
}  // namespace controller
