// The probe's judgement of one timed request: an answer whatever its value,
// a refusal (0 with error 5, the last error cleared before the send), no
// answer (a time-out or another error) and a window that has gone. Wine
// refuses nothing: the refusal is shown here and through this judgement only.
#include <gtest/gtest.h>

#include "tools/kelotra-call/probe/refusal.h"

namespace controller {
namespace {

TEST(ControllerRefusalTest, TellsARefusalFromAnAnswerATimeOutAndAClosedWindow) {
    struct Case {
        bool returned;
        std::uint32_t error;
        bool windowExists;
        RequestOutcome outcome;
    };
    const Case kCases[] = {
        {true, 0, true, RequestOutcome::kAnswered},
        {true, 5, true, RequestOutcome::kAnswered},  // a stale error beside an answer
        {false, 5, true, RequestOutcome::kRefused},
        {false, 1460, true, RequestOutcome::kNoAnswer},  // ERROR_TIMEOUT
        {false, 0, true, RequestOutcome::kNoAnswer},
        {false, 1400, false, RequestOutcome::kGone},  // ERROR_INVALID_WINDOW_HANDLE
        {false, 0, false, RequestOutcome::kGone},
    };
    for (const Case& c : kCases) {
        EXPECT_EQ(JudgeRequest(c.returned, c.error, c.windowExists), c.outcome)
            << c.returned << " " << c.error << " " << c.windowExists;
    }
}

}  // namespace
}  // namespace controller
