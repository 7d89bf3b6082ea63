// What became of one timed request to the player, told from the call's
// return, the thread's last error (cleared before it) and whether the
// window is still there. Windows refuses a message from a process to one of
// higher integrity (a player run as administrator) with 0 and error 5, which
// only the cleared error tells from an answer of 0 or a time-out. Portable,
// so that the judgement is tested natively: Wine refuses nothing.
#pragma once

#include <cstdint>

namespace controller {

enum class RequestOutcome { kAnswered, kRefused, kNoAnswer, kGone };

// `returned`: SendMessageTimeout gave a nonzero result.
RequestOutcome JudgeRequest(bool returned, std::uint32_t lastError, bool windowExists);

}  // namespace controller
