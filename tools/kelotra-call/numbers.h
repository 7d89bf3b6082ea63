// The numbers and times of the verbs' arguments and of the library's results,
// parsed and formatted without any Windows type so that they are tested
// natively.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace controller {

// The largest target second the library can seek to: its milliseconds must
// fit 32 bits, or the jump wraps to another place.
inline constexpr std::int64_t kLongestSeekSeconds = 2147483;
inline constexpr int kLargestLevel = 255;
inline constexpr int kLargestPercent = 100;

// A seek argument: "90", "+10", "-10", "1:30", "1:02:03", a sign before
// either time form too. Relative targets keep their sign in `seconds`.
struct SeekTarget {
    bool relative = false;
    std::int64_t seconds = 0;
};
std::optional<SeekTarget> ParseSeekTarget(std::string_view text);

// Where a seek lands: the target clamped to 0, to the length when one is
// known, and to the longest target the library can take.
std::int64_t SeekSecond(const SeekTarget& target, std::int64_t position, std::optional<std::int64_t> length);

// An entry number: decimal digits only, at least 1. Numbers too large for
// any playlist come back as they are, so that the caller says "out of range".
std::optional<std::int64_t> ParseEntryNumber(std::string_view text);

// A volume argument: "50%", "+5%", "-10%", or a raw level "0" to "255".
struct VolumeChange {
    enum class Kind { kPercent, kRelativePercent, kLevel };
    Kind kind = Kind::kLevel;
    std::int64_t amount = 0;
};
std::optional<VolumeChange> ParseVolumeChange(std::string_view text);
// The level that `change` sets from `currentLevel`, within 0 to 255. A
// relative change moves the shown percentage exactly, and one that ends
// where it began keeps the level.
int NewLevel(const VolumeChange& change, int currentLevel);

// 0..255 to 0..100% and back, each to the nearest whole number (halves up).
int PercentOfLevel(int level);
int LevelOfPercent(int percent);

// The follow interval in milliseconds: seconds with up to three decimals,
// from 0.1 to one day.
std::optional<int> ParseIntervalMs(std::string_view text);

// "M:SS", or "H:MM:SS" from one hour on; negative seconds read as 0.
std::string FormatTime(std::int64_t seconds);

// A number as the library writes it ("%d"); anything else is no number.
std::optional<std::int32_t> ParseResultNumber(std::string_view text);

// The player's version number as the player names it: 0x5092 is "5.92",
// 0x2081 "2.81". Numbers outside 0 to 0xFFFF are no version.
std::optional<std::string> VersionText(std::int32_t version);

}  // namespace controller
