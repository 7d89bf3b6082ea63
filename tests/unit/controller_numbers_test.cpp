// The controller's argument and result numbers: seek targets, entry numbers,
// volume changes and the percent mapping, intervals, times, versions.
#include <gtest/gtest.h>

#include <optional>
#include <string>

#include "tools/kelotra-call/numbers.h"

namespace controller {
namespace {

// A leading sign makes the target relative and covers the whole time, so "-0:30" is 30 seconds
// back. The fields weigh by sixties: "1:02:03" is 3600 + 120 + 3 = 3723. Without an hour field the
// minutes may pass 59, as "100:00" gives 6000.
TEST(ControllerSeekTargetTest, ReadsEveryForm) {
    struct Case {
        const char* text;
        bool relative;
        std::int64_t seconds;
    };
    const Case kCases[] = {
        {"0", false, 0},     {"90", false, 90},    {"+10", true, 10},       {"-10", true, -10},
        {"1:30", false, 90}, {"0:05", false, 5},   {"12:00", false, 720},   {"1:02:03", false, 3723},
        {"+1:00", true, 60}, {"-0:30", true, -30}, {"100:00", false, 6000}, {"0:00:59", false, 59},
        {"007", false, 7},
    };
    for (const Case& c : kCases) {
        const std::optional<SeekTarget> target = ParseSeekTarget(c.text);
        // ASSERT and not EXPECT, because the lines below dereference the optional, which is
        // undefined when it is empty.
        ASSERT_TRUE(target.has_value()) << c.text;
        EXPECT_EQ(target->relative, c.relative) << c.text;
        EXPECT_EQ(target->seconds, c.seconds) << c.text;
    }
}

// A field behind a colon has exactly two digits and stays below 60. The minutes are held to that
// only once hours lead: "1:60:00" is refused where "100:00" is read. Blanks are not trimmed.
TEST(ControllerSeekTargetTest, RefusesWhatIsNoTime) {
    for (const char* text : {"",    "+",  "-",     "abc",        "1.5", "1:5", "1:60", "1:2:3", "1:00:60", "1:60:00",
                             ":30", "1:", "1::00", "1:00:00:00", " 5",  "5 ",  "+-5",  "--5",   "0x10",    "1e3"}) {
        EXPECT_FALSE(ParseSeekTarget(text).has_value()) << '"' << text << '"';
    }
}

TEST(ControllerSeekTargetTest, LandsWithinTheSongAndWhatTheLibraryCanTake) {
    // An empty length means the end of the song is not known, so kLongestSeekSeconds is the one
    // upper limit left.
    const std::optional<std::int64_t> kNoLength;
    EXPECT_EQ(SeekSecond({false, 90}, 30, 200), 90);
    EXPECT_EQ(SeekSecond({true, 10}, 30, 200), 40);
    // Relative targets are added to the position before the limits apply: 30 - 50 = -20 becomes 0.
    EXPECT_EQ(SeekSecond({true, -50}, 30, 200), 0);
    EXPECT_EQ(SeekSecond({false, 500}, 30, 200), 200);
    EXPECT_EQ(SeekSecond({true, 500}, 30, 200), 200);
    EXPECT_EQ(SeekSecond({false, 500}, 30, kNoLength), 500);
    // Past this the library's milliseconds would wrap to another place.
    EXPECT_EQ(SeekSecond({false, 999999999999}, 0, kNoLength), kLongestSeekSeconds);
    // More digits than 64 bits hold still give a target, at the far end of the range, instead of a
    // refusal; the dereference relies on that.
    EXPECT_EQ(SeekSecond(*ParseSeekTarget("99999999999999999999999"), 0, kNoLength), kLongestSeekSeconds);
    EXPECT_EQ(SeekSecond(*ParseSeekTarget("-99999999999999999999999"), 10, 200), 0);
}

TEST(ControllerEntryNumberTest, DigitsFromOne) {
    EXPECT_EQ(ParseEntryNumber("1"), 1);
    EXPECT_EQ(ParseEntryNumber("42"), 42);
    EXPECT_EQ(ParseEntryNumber("0042"), 42);
    // 4294967297 is 2^32 + 1, so the result must be wider than 32 bits for the caller to see that
    // it is too large.
    EXPECT_GT(*ParseEntryNumber("4294967297"), INT32_MAX);  // not wrapped to 1
    for (const char* text : {"", "0", "-1", "+1", "1.0", "3rd", " 3", "abc"}) {
        EXPECT_FALSE(ParseEntryNumber(text).has_value()) << '"' << text << '"';
    }
}

TEST(ControllerVolumeTest, PercentAndLevelRoundTrip) {
    // The trip holds from percent to level and back because there are more levels than percents.
    // The other way loses: 127 and 128 are both 50.
    for (int percent = 0; percent <= 100; ++percent) EXPECT_EQ(PercentOfLevel(LevelOfPercent(percent)), percent);
    struct Case {
        int level;
        int percent;
    };
    // Both directions round to the nearest: level 2 is 0.78 percent and reads as 1, level 1 is
    // 0.39 and reads as 0.
    const Case kCases[] = {{0, 0}, {1, 0}, {2, 1}, {127, 50}, {128, 50}, {200, 78}, {254, 100}, {255, 100}};
    for (const Case& c : kCases) EXPECT_EQ(PercentOfLevel(c.level), c.percent) << c.level;
    EXPECT_EQ(LevelOfPercent(50), 128);
    EXPECT_EQ(LevelOfPercent(100), 255);
    EXPECT_EQ(LevelOfPercent(1), 3);
    // Out of range replies are read at the nearest end, never beyond it.
    EXPECT_EQ(PercentOfLevel(-5), 0);
    EXPECT_EQ(PercentOfLevel(900), 100);
}

TEST(ControllerVolumeTest, ChangesAreClampedToTheRange) {
    struct Case {
        const char* text;
        int current;
        int level;
    };
    // A signed percent moves the rounded percent, not the level: 128 is 50, plus 5 is 55, and 55
    // percent of 255 is 140.25, so 140. "+0%" must keep 200, which a trip through 78 percent would
    // turn into 199. A number without "%" is a level.
    const Case kCases[] = {
        {"50%", 0, 128},   {"0%", 200, 0},     {"100%", 0, 255},  {"150%", 0, 255},
        {"+5%", 128, 140}, {"-10%", 128, 102}, {"-80%", 128, 0},  {"+80%", 128, 255},
        {"128", 0, 128},   {"0", 200, 0},      {"255", 0, 255},   {"300", 0, 255},
        {"+0%", 200, 200}, {"78%", 200, 199},  {"79%", 200, 201}, {"99999999999999999999%", 0, 255},
    };
    for (const Case& c : kCases) {
        const std::optional<VolumeChange> change = ParseVolumeChange(c.text);
        ASSERT_TRUE(change.has_value()) << c.text;
        EXPECT_EQ(NewLevel(*change, c.current), c.level) << c.text;
    }
}

TEST(ControllerVolumeTest, RefusesWhatIsNoVolume) {
    // A sign needs the "%": "+5" is refused, although "128" alone is a level.
    for (const char* text : {"", "%", "+", "-5", "+5", "5.5%", "50 %", "%50", "half", "+-5%", "0x10"}) {
        EXPECT_FALSE(ParseVolumeChange(text).has_value()) << '"' << text << '"';
    }
}

TEST(ControllerIntervalTest, SecondsToMilliseconds) {
    EXPECT_EQ(ParseIntervalMs("1"), 1000);
    EXPECT_EQ(ParseIntervalMs("0.1"), 100);
    EXPECT_EQ(ParseIntervalMs("0.25"), 250);
    EXPECT_EQ(ParseIntervalMs("2.5"), 2500);
    EXPECT_EQ(ParseIntervalMs("1.234"), 1234);
    EXPECT_EQ(ParseIntervalMs("86400"), 86400000);
    // The limits are 100 ms and 86400 s, both included, with at most three decimals, so "0.099"
    // and "86400.001" miss by one millisecond. A point needs digits on both sides.
    for (const char* text :
         {"", "0", "0.05", "0.099", ".5", "1.", "1.2345", "-1", "+1", "1s", "86400.001", "99999999999999999999"}) {
        EXPECT_FALSE(ParseIntervalMs(text).has_value()) << '"' << text << '"';
    }
}

TEST(ControllerTimeTest, MinutesAndHours) {
    // The first field is never padded and the later ones have two digits; hours appear from 3600
    // on and do not roll over into days.
    EXPECT_EQ(FormatTime(0), "0:00");
    EXPECT_EQ(FormatTime(5), "0:05");
    EXPECT_EQ(FormatTime(61), "1:01");
    EXPECT_EQ(FormatTime(3599), "59:59");
    EXPECT_EQ(FormatTime(3600), "1:00:00");
    EXPECT_EQ(FormatTime(3723), "1:02:03");
    EXPECT_EQ(FormatTime(360000), "100:00:00");
    EXPECT_EQ(FormatTime(-5), "0:00");
}

TEST(ControllerResultNumberTest, OnlyWhatTheLibraryWrites) {
    EXPECT_EQ(ParseResultNumber("0"), 0);
    EXPECT_EQ(ParseResultNumber("245"), 245);
    EXPECT_EQ(ParseResultNumber("-1"), -1);
    EXPECT_EQ(ParseResultNumber("2147483647"), INT32_MAX);
    EXPECT_EQ(ParseResultNumber("-2147483648"), INT32_MIN);
    // Each number has one accepted spelling, so "01", "-0" and "+1" are refused, as is the first
    // value beyond either end of 32 bits.
    for (const char* text : {"", "-", "+1", "01", "-0", "2147483648", "-2147483649", "Live", "12 ", "1.5"}) {
        EXPECT_FALSE(ParseResultNumber(text).has_value()) << '"' << text << '"';
    }
}

TEST(ControllerVersionTest, ThePlayersOwnName) {
    // The top hex digit is the major version and the low byte gives two hex digits behind the
    // point, which is why 0x50ff reads "5.ff".
    EXPECT_EQ(VersionText(0x5092), "5.92");
    EXPECT_EQ(VersionText(0x2081), "2.81");  // the library's dotted form says 2.01
    EXPECT_EQ(VersionText(0x2080), "2.80");
    EXPECT_EQ(VersionText(0x5001), "5.01");
    EXPECT_EQ(VersionText(0x50ff), "5.ff");
    EXPECT_FALSE(VersionText(-1).has_value());
    EXPECT_FALSE(VersionText(0x10000).has_value());
}

}  // namespace
}  // namespace controller
