#include "tests/e2e/expect_logged.h"

#include <string>

namespace e2e {
namespace {

// The window's value indexes kNames directly, so the names must keep the order of Kind.
std::string Describe(Kind window, std::uint32_t message, std::int64_t wParam, std::int64_t lParam) {
    static const char* const kNames[] = {"none", "main", "playlist", "studio"};
    return std::string(kNames[window]) + " msg " + std::to_string(message) + " w " + std::to_string(wParam) + " l " +
           (lParam == kAnyLParam ? std::string("*") : std::to_string(lParam));
}

std::string Block(std::uint32_t dwData, std::uint32_t cbData, std::int32_t position, const std::string& path) {
    return " {" + std::to_string(dwData) + ", " + std::to_string(cbData) + ", " + std::to_string(position) + ", \"" +
           path + "\"}";
}

bool Matches(const LoggedMessage& a, const Logged& w) {
    // This also compares lParam, so an entry expecting kAnyLParam matches only a message logged
    // with that same value.
    if (a.window != w.window || a.message != w.message || a.wParam != w.wParam || a.lParam != w.lParam) return false;
    if (w.lParam != kAnyLParam) return true;
    // A null path in the table counts as an empty one.
    return a.copyData && a.dwData == w.dwData && a.cbData == w.cbData && a.position == w.position &&
           a.path == (w.path ? w.path : "");
}

}  // namespace

::testing::AssertionResult LoggedEquals(const std::vector<LoggedMessage>& actual, const Logged* expected) {
    std::vector<Logged> want;
    // The copy stops at the first entry without a window; a table lacking one would be read past
    // its end.
    for (const Logged* e = expected; e->window != kNoWindow; ++e) want.push_back(*e);
    bool same = actual.size() == want.size();
    // Unequal lengths leave `same` false, so actual[i] is never read out of range.
    for (std::size_t i = 0; same && i < want.size(); ++i) same = Matches(actual[i], want[i]);
    if (same) return ::testing::AssertionSuccess();
    std::string text = "expected:\n";
    for (std::size_t i = 0; i < want.size(); ++i) {
        const Logged& w = want[i];
        text += "  " + std::to_string(i + 1) + ". " + Describe(w.window, w.message, w.wParam, w.lParam) +
                (w.lParam == kAnyLParam ? Block(w.dwData, w.cbData, w.position, w.path ? w.path : "") : "") + "\n";
    }
    text += "actual (the stand-in's log):\n";
    for (std::size_t i = 0; i < actual.size(); ++i) {
        const LoggedMessage& a = actual[i];
        text += "  " + std::to_string(i + 1) + ". " + Describe(a.window, a.message, a.wParam, a.lParam) +
                (a.copyData ? Block(a.dwData, a.cbData, a.position, a.path) : "") + "\n";
    }
    return ::testing::AssertionFailure() << text;
}

}  // namespace e2e
