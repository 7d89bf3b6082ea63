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
        std::uint32_t error;
        bool returned;
        bool windowExists;
        RequestOutcome outcome;
    };
    const Case kCases[] = {
        {0, true, true, RequestOutcome::kAnswered},
        {5, true, true, RequestOutcome::kAnswered},  // a stale error beside an answer
        {5, false, true, RequestOutcome::kRefused},
        {1460, false, true, RequestOutcome::kNoAnswer},  // ERROR_TIMEOUT
        {0, false, true, RequestOutcome::kNoAnswer},
        {1400, false, false, RequestOutcome::kGone},  // ERROR_INVALID_WINDOW_HANDLE
        {0, false, false, RequestOutcome::kGone},
    };
    for (const Case& c : kCases) {
        EXPECT_EQ(JudgeRequest(c.returned, c.error, c.windowExists), c.outcome)
            << c.returned << " " << c.error << " " << c.windowExists;
    }
}

}  // namespace
}  // namespace controller
