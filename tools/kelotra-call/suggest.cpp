/*
 * Finds what a mistyped word probably meant. NearestName measures it against each known name with
 * Distance and keeps the closest within a limit set by the typed length. MeantOption needs no
 * distance: it looks the word up, letter case included, in a fixed list.
 */
#include "tools/kelotra-call/suggest.h"

#include <algorithm>
#include <vector>

namespace controller {
namespace {

// Five letters and more may carry two slips, shorter words one.
constexpr std::size_t kLongWord = 5;

char Folded(char c) { return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c; }

// Edits between the two, letter case aside: the optimal string alignment
// distance (insertions, deletions, substitutions, adjacent swaps).
std::size_t Distance(std::string_view a, std::string_view b) {
    const std::size_t width = b.size() + 1;
    // Row i, column j holds the distance between the first i letters of a and the first j of b, so
    // the last cell is the answer.
    std::vector<std::size_t> d((a.size() + 1) * width);
    for (std::size_t i = 0; i <= a.size(); ++i) d[i * width] = i;
    for (std::size_t j = 0; j <= b.size(); ++j) d[j] = j;
    for (std::size_t i = 1; i <= a.size(); ++i) {
        for (std::size_t j = 1; j <= b.size(); ++j) {
            const std::size_t cost = Folded(a[i - 1]) == Folded(b[j - 1]) ? 0 : 1;
            std::size_t best =
                std::min({d[(i - 1) * width + j] + 1, d[i * width + j - 1] + 1, d[(i - 1) * width + j - 1] + cost});
            // For "paly" and "play" at i = j = 3, the swap costs 0 + 1, where two substitutions
            // would cost 2.
            if (i > 1 && j > 1 && Folded(a[i - 1]) == Folded(b[j - 2]) && Folded(a[i - 2]) == Folded(b[j - 1])) {
                best = std::min(best, d[(i - 2) * width + j - 2] + 1);
            }
            d[i * width + j] = best;
        }
    }
    return d.back();
}

// The ways other programs spell "show the version".
constexpr std::string_view kVersionSpellings[] = {"-v", "-V", "version", "-version", "/v", "/version"};

}  // namespace

const char* MeantOption(std::string_view typed) {
    for (const std::string_view spelling : kVersionSpellings) {
        if (typed == spelling) return kVersionOption;
    }
    return nullptr;
}

const char* NearestName(std::string_view typed, const char* const* names, std::size_t count) {
    const std::size_t allowed = typed.size() >= kLongWord ? 2 : 1;
    const char* nearest = nullptr;
    // Starting one past the limit lets the strict comparison below both reject names too far off
    // and keep the first on a tie.
    std::size_t nearestDistance = allowed + 1;
    for (std::size_t i = 0; i < count; ++i) {
        const std::size_t distance = Distance(typed, names[i]);
        if (distance < nearestDistance) {
            nearest = names[i];
            nearestDistance = distance;
        }
    }
    return nearest;
}

}  // namespace controller
