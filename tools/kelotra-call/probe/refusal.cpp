/*
 * Sorts one timed request into an outcome by tests in strict order: a nonzero return wins whatever
 * the last error, and a refusal is told before the window's existence counts.
 */
#include "tools/kelotra-call/probe/refusal.h"

namespace controller {
namespace {

constexpr std::uint32_t kAccessDenied = 5;  // ERROR_ACCESS_DENIED

}  // namespace

RequestOutcome JudgeRequest(bool returned, std::uint32_t lastError, bool windowExists) {
    if (returned) return RequestOutcome::kAnswered;
    if (lastError == kAccessDenied) return RequestOutcome::kRefused;
    return windowExists ? RequestOutcome::kNoAnswer : RequestOutcome::kGone;
}

}  // namespace controller
