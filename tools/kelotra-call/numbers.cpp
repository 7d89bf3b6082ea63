/*
 * Turns the text of arguments and library results into numbers and back, keeping no state between
 * calls. The parsers share one digit reader that takes nothing but digits, so signs, colons,
 * points and percent signs come off before it runs. Malformed text gives nullopt, and the wording
 * of the message is left to the caller. Seeks and volume changes take two steps: the argument is
 * parsed first, then combined with the player's current position or level, and the clamping to the
 * allowed range happens there.
 */
#include "tools/kelotra-call/numbers.h"

#include <algorithm>
#include <cstdio>

namespace controller {
namespace {

// Digits beyond this change nothing any caller can use, and keep every sum
// and product below far from overflow.
constexpr std::int64_t kSaturated = 1000000000000000;
constexpr int kSecondsPerMinute = 60;
constexpr int kSecondsPerHour = 3600;
constexpr int kMillisecondsPerSecond = 1000;
constexpr int kShortestIntervalMs = 100;
constexpr int kLongestIntervalMs = 86400 * kMillisecondsPerSecond;
constexpr std::int32_t kLargestVersion = 0xFFFF;

bool IsDigit(char c) { return c >= '0' && c <= '9'; }

// The whole of `text` as decimal digits, at least one, saturated.
std::optional<std::int64_t> Digits(std::string_view text) {
    // Refusing empty text here spares the callers a check of their own: a lone sign, a lone "%"
    // and the missing minutes of ":30" all fail at this line.
    if (text.empty()) return std::nullopt;
    std::int64_t value = 0;
    for (const char c : text) {
        if (!IsDigit(c)) return std::nullopt;
        // Capped at each digit, not at the end: the value before a step is at most 10^15, so ten
        // times that plus a digit fits 64 bits however long the text is.
        value = std::min(value * 10 + (c - '0'), kSaturated);
    }
    return value;
}

// Exactly two digits below 60: the minutes and seconds of a time.
std::optional<std::int64_t> Sexagesimal(std::string_view text) {
    // The length is checked first, so "1:5" and "1:005" are refused rather than read as 1:05.
    if (text.size() != 2) return std::nullopt;
    const std::optional<std::int64_t> value = Digits(text);
    if (!value || *value >= kSecondsPerMinute) return std::nullopt;
    return value;
}

// "S", "M:SS" or "H:MM:SS", without sign.
std::optional<std::int64_t> Duration(std::string_view text) {
    const std::size_t first = text.find(':');
    if (first == std::string_view::npos) return Digits(text);
    const std::size_t second = text.find(':', first + 1);
    // The leading part has no limit of 59, so "90:00" is 5400 seconds.
    const std::optional<std::int64_t> lead = Digits(text.substr(0, first));
    if (second == std::string_view::npos) {
        const std::optional<std::int64_t> seconds = Sexagesimal(text.substr(first + 1));
        if (!lead || !seconds) return std::nullopt;
        return std::min(*lead * kSecondsPerMinute + *seconds, kSaturated);
    }
    const std::optional<std::int64_t> minutes = Sexagesimal(text.substr(first + 1, second - first - 1));
    // A third colon would fall into this part and make it longer than two digits, so "1:02:03:04"
    // is refused.
    const std::optional<std::int64_t> seconds = Sexagesimal(text.substr(second + 1));
    if (!lead || !minutes || !seconds) return std::nullopt;
    // "1:02:03" gives 3600 + 120 + 3 = 3723. A lead at its cap gives 3.6 * 10^18, which still fits
    // 64 bits.
    return std::min(*lead * kSecondsPerHour + *minutes * kSecondsPerMinute + *seconds, kSaturated);
}

}  // namespace

std::optional<SeekTarget> ParseSeekTarget(std::string_view text) {
    SeekTarget target;
    std::int64_t sign = 1;
    // The sign makes the target relative even before a zero: "+0" means the current position, "0"
    // the start.
    if (!text.empty() && (text[0] == '+' || text[0] == '-')) {
        target.relative = true;
        sign = text[0] == '-' ? -1 : 1;
        text.remove_prefix(1);
    }
    const std::optional<std::int64_t> seconds = Duration(text);
    if (!seconds) return std::nullopt;
    target.seconds = sign * *seconds;
    return target;
}

std::int64_t SeekSecond(const SeekTarget& target, std::int64_t position, std::optional<std::int64_t> length) {
    std::int64_t second = target.relative ? position + target.seconds : target.seconds;
    std::int64_t last = kLongestSeekSeconds;
    if (length) last = std::min(last, *length);
    second = std::min(second, last);
    // The lower bound is applied last, so the result is not negative whatever the length. At
    // position 50 of 200, "+300" lands on 200 and "-60" on 0.
    return std::max<std::int64_t>(second, 0);
}

std::optional<std::int64_t> ParseEntryNumber(std::string_view text) {
    const std::optional<std::int64_t> number = Digits(text);
    if (!number || *number < 1) return std::nullopt;
    return number;
}

std::optional<VolumeChange> ParseVolumeChange(std::string_view text) {
    VolumeChange change;
    const bool percent = !text.empty() && text.back() == '%';
    // The percent sign goes before the leading sign is looked at, so that only digits remain for
    // Digits.
    if (percent) text.remove_suffix(1);
    std::int64_t sign = 1;
    const bool relative = !text.empty() && (text[0] == '+' || text[0] == '-');
    if (relative) {
        if (!percent) return std::nullopt;  // a relative change is always in percent
        sign = text[0] == '-' ? -1 : 1;
        text.remove_prefix(1);
    }
    const std::optional<std::int64_t> amount = Digits(text);
    if (!amount) return std::nullopt;
    change.amount = sign * *amount;
    change.kind = relative ? VolumeChange::Kind::kRelativePercent
                           : (percent ? VolumeChange::Kind::kPercent : VolumeChange::Kind::kLevel);
    return change;
}

int NewLevel(const VolumeChange& change, int currentLevel) {
    std::int64_t percent = 0;
    switch (change.kind) {
        // ParseVolumeChange refuses a signed raw level, so only the upper bound is needed. It is
        // applied in 64 bits, before the cast could wrap a huge number.
        case VolumeChange::Kind::kLevel: return static_cast<int>(std::min<std::int64_t>(change.amount, kLargestLevel));
        case VolumeChange::Kind::kPercent: percent = change.amount; break;
        // Level 128 shows as 50 percent, so "+5%" aims at 55 percent, which is level 140.
        case VolumeChange::Kind::kRelativePercent: percent = PercentOfLevel(currentLevel) + change.amount; break;
    }
    percent = std::clamp<std::int64_t>(percent, 0, kLargestPercent);
    // A relative change of nothing leaves the level as it is.
    if (change.kind == VolumeChange::Kind::kRelativePercent && percent == PercentOfLevel(currentLevel)) {
        // Converting there and back would move the level: 127 shows as 50 percent, but 50 percent
        // is level 128. A change swallowed by the clamp ends here too, such as "+5%" at level 254,
        // which already shows as 100.
        return std::clamp(currentLevel, 0, kLargestLevel);
    }
    return LevelOfPercent(static_cast<int>(percent));
}

int PercentOfLevel(int level) {
    level = std::clamp(level, 0, kLargestLevel);
    // Half the divisor is added so that the division rounds to the nearest: level 128 gives (12800
    // + 127) / 255 = 50. This works only for values from 0 up, which the clamp ensures.
    return (level * kLargestPercent + kLargestLevel / 2) / kLargestLevel;
}

int LevelOfPercent(int percent) {
    percent = std::clamp(percent, 0, kLargestPercent);
    return (percent * kLargestLevel + kLargestPercent / 2) / kLargestPercent;
}

std::optional<int> ParseIntervalMs(std::string_view text) {
    const std::size_t point = text.find('.');
    // Without a point, substr takes the whole text. The whole part is required, so ".5" is
    // refused.
    const std::optional<std::int64_t> whole = Digits(text.substr(0, point));
    if (!whole) return std::nullopt;
    std::int64_t ms = std::min(*whole, kSaturated / kMillisecondsPerSecond) * kMillisecondsPerSecond;
    if (point != std::string_view::npos) {
        const std::string_view fraction = text.substr(point + 1);
        // A point needs one to three digits after it: "1." and "0.1234" are refused, not rounded.
        if (fraction.size() > 3 || !Digits(fraction)) return std::nullopt;
        std::int64_t scale = 100;
        for (const char c : fraction) {
            // The decimals count 100, 10 and 1 ms in turn: "1.25" gives 1000 + 200 + 50 = 1250.
            ms += (c - '0') * scale;
            scale /= 10;
        }
    }
    if (ms < kShortestIntervalMs || ms > kLongestIntervalMs) return std::nullopt;
    return static_cast<int>(ms);
}

std::string FormatTime(std::int64_t seconds) {
    seconds = std::max<std::int64_t>(seconds, 0);
    char text[32];
    const long long hours = seconds / kSecondsPerHour;
    const int minutes = static_cast<int>(seconds % kSecondsPerHour / kSecondsPerMinute);
    const int rest = static_cast<int>(seconds % kSecondsPerMinute);
    if (hours > 0) {
        std::snprintf(text, sizeof text, "%lld:%02d:%02d", hours, minutes, rest);
    } else {
        std::snprintf(text, sizeof text, "%d:%02d", minutes, rest);
    }
    return text;
}

std::optional<std::int32_t> ParseResultNumber(std::string_view text) {
    const bool negative = !text.empty() && text[0] == '-';
    if (negative) text.remove_prefix(1);
    // "%d" never writes leading zeros, a plus sign or "-0".
    if (text.size() > 1 && text[0] == '0') return std::nullopt;
    if (negative && text == "0") return std::nullopt;
    const std::optional<std::int64_t> magnitude = Digits(text);
    constexpr std::int64_t kLimit = std::int64_t{1} << 31;
    // The 32-bit range reaches one further below zero: -2147483648 is accepted, 2147483648 is not.
    if (!magnitude || *magnitude > kLimit || (!negative && *magnitude == kLimit)) return std::nullopt;
    return static_cast<std::int32_t>(negative ? -*magnitude : *magnitude);
}

std::optional<std::string> VersionText(std::int32_t version) {
    if (version < 0 || version > kLargestVersion) return std::nullopt;
    // The second hexadecimal digit is no part of the player's own name.
    char text[16];
    // For 0x5092 the shift leaves 5 and the low byte prints as 92; the digit between them is
    // dropped.
    std::snprintf(text, sizeof text, "%x.%02x", static_cast<unsigned>(version) >> 12,
                  static_cast<unsigned>(version) & 0xFFu);
    return text;
}

}  // namespace controller
