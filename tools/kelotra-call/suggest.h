// "Did you mean": the known name nearest to a mistyped one, portable so that
// it is tested natively.
#pragma once

#include <cstddef>
#include <string_view>

namespace controller {

// The first of `names` that `typed` misses only by letter case, else the
// nearest within a small distance (a letter left out, added, changed, or two
// swapped; two such slips for a word of five letters or more), the first of
// the nearest on a tie; null when none is that near.
const char* NearestName(std::string_view typed, const char* const* names, std::size_t count);

inline constexpr char kVersionOption[] = "--version";

// The option meant by a word that other programs take for it ("-v",
// "version"), which no edit distance would reach; null for any other word.
const char* MeantOption(std::string_view typed);

}  // namespace controller
