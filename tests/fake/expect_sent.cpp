/*
 * Checks the messages recorded by the fake player against a table of expected entries, in order
 * and field by field. The table is first copied up to its end entry, so both sides are vectors
 * with a known size. Only on a mismatch are the two sequences written out as numbered lines, both
 * through one formatting lambda so that equal messages look equal.
 */
#include "tests/fake/expect_sent.h"

#include <string>

namespace fake {

::testing::AssertionResult SentEquals(const std::vector<Message>& actual, const Sent* expected) {
    std::vector<Sent> want;
    // The table carries no length: the entry whose window is kNoWindow ends it, and without one
    // this loop would run past the array.
    for (const Sent* e = expected; e->window != kNoWindow; ++e) want.push_back(*e);
    bool same = actual.size() == want.size();
    // Sizes were compared first, so actual[i] exists whenever the body runs, and the loop stops at
    // the first difference.
    for (std::size_t i = 0; same && i < want.size(); ++i) {
        const Sent& w = want[i];
        const Message& a = actual[i];
        same = a.window == w.window && a.message == w.message && a.wParam == w.wParam && a.lParam == w.lParam;
        // Recorded copy-data messages hold kAnyLParam in place of an address, so the lParam test
        // above has passed for them and the decoded block decides. A null path or field in the
        // table matches an empty string.
        if (same && w.lParam == kAnyLParam) {
            same = a.copyData && a.copyData->dwData == w.dwData && a.copyData->cbData == w.cbData &&
                   a.copyData->position == w.position && a.copyData->path == (w.path ? w.path : "") &&
                   a.copyData->field == (w.field ? w.field : "");
        }
    }
    if (same) return ::testing::AssertionSuccess();
    auto describe = [](Target window, std::uint32_t message, std::int64_t wParam, std::int64_t lParam,
                       const std::string& extra) {
        // Indexed by the Target value itself, so the order here must follow that enumeration.
        static const char* const kNames[] = {"none",   "main",    "playlist",   "studio",
                                             "active", "message", "other main", "other playlist"};
        return std::string(kNames[window]) + " msg " + std::to_string(message) + " w " + std::to_string(wParam) +
               " l " + (lParam == kAnyLParam ? std::string("*") : std::to_string(lParam)) + extra + "\n";
    };
    std::string text = "expected:\n";
    for (std::size_t i = 0; i < want.size(); ++i) {
        const Sent& w = want[i];
        const std::string extra = w.lParam == kAnyLParam
                                      ? " {" + std::to_string(w.dwData) + ", " + std::to_string(w.cbData) + ", " +
                                            std::to_string(w.position) + ", \"" + (w.path ? w.path : "") + "\"" +
                                            (w.field ? std::string(", \"") + w.field + "\"" : "") + "}"
                                      : "";
        text += "  " + std::to_string(i + 1) + ". " + describe(w.window, w.message, w.wParam, w.lParam, extra);
    }
    text += "actual:\n";
    for (std::size_t i = 0; i < actual.size(); ++i) {
        const Message& a = actual[i];
        const std::string extra =
            a.copyData ? " {" + std::to_string(a.copyData->dwData) + ", " + std::to_string(a.copyData->cbData) + ", " +
                             std::to_string(a.copyData->position) + ", \"" + a.copyData->path + "\"" +
                             (a.copyData->field.empty() ? "" : ", \"" + a.copyData->field + "\"") + "}"
                       : "";
        text += "  " + std::to_string(i + 1) + ". " + describe(a.window, a.message, a.wParam, a.lParam, extra);
    }
    return ::testing::AssertionFailure() << text;
}

}  // namespace fake
