// The text operations of the call frame.
#include <gtest/gtest.h>

#include <climits>
#include <cstring>
#include <memory>
#include <string>

#include "frame/commands.h"
#include "frame/text.h"
#include "tests/fake/call_command.h"

namespace kelotra {
namespace {

// Feeds fixed texts, numbers and buffers to the frame's text helpers and compares what they return
// or leave in the buffer. The number reader must stop at the first byte that is no digit and wrap
// in 32 bits, so 4294967297 gives 1. Two of the writers are also checked for the bytes behind
// their text. The cases share no state, and only the last test goes through the fake call frame.
TEST(ParseInt, ReadsTheLeadingDecimalNumberWrappingIn32Bits) {
    const struct {
        const char* text;
        std::int32_t value;
    } kCases[] = {
        {"", 0},
        {"42", 42},
        {"  42abc", 42},
        {"\t-7", -7},
        {"\n\v\f\r 9", 9},
        {"+5", 5},
        {"+-5", 0},
        {"- 5", 0},
        {"abc", 0},
        {"12.7", 12},
        {"0x1A", 0},
        {"007", 7},
        {"2147483647", 2147483647},
        {"2147483648", INT_MIN},
        {"-2147483648", INT_MIN},
        {"4294967297", 1},
        {"99999999999999999999", 1661992959},
        {"\xA0"
         "5",
         0},
        {"\x1c"
         "5",
         0},
    };
    for (const auto& c : kCases) EXPECT_EQ(ParseInt(c.text), c.value) << '"' << c.text << '"';
}

TEST(LowercaseAscii, FoldsOnlyTheLettersAToZ) {
    const struct {
        const char* text;
        const char* folded;
    } kCases[] = {
        {"PlAy", "play"},
        {"", ""},
        {"\xC4"
         "BC",
         "\xC4"
         "bc"},
        {"@[`{ 09!", "@[`{ 09!"},
        {"AZaz", "azaz"},
    };
    for (const auto& c : kCases) {
        // Folding happens in place, so it needs a writable copy of the literal. The neighbours of
        // the two letter ranges, such as @ and [, must come back unchanged.
        std::string text = c.text;
        LowercaseAscii(text.data());
        EXPECT_EQ(text, c.folded);
    }
}

// An argument without its NUL ends where the host's 2,048 bytes end: the
// last of them still counts, nothing after them is read (heap storage of
// exactly that size, under the address sanitizer) or folded.
TEST(ParseIntAndLowercaseAscii, StopAtTheEndOfTheHostsBuffer) {
    const std::unique_ptr<char[]> digits(new char[kResultCapacity]);
    std::memset(digits.get(), '0', kResultCapacity);
    // The 2,047 leading zeros add nothing, so the answer 7 proves that the last byte was read.
    digits[kResultCapacity - 1] = '7';
    EXPECT_EQ(ParseInt(digits.get()), 7);
    std::memset(digits.get(), ' ', kResultCapacity);
    EXPECT_EQ(ParseInt(digits.get()), 0);
    // A sign in the last byte leaves no room for a digit, so the search must end there with 0.
    digits[kResultCapacity - 1] = '-';
    EXPECT_EQ(ParseInt(digits.get()), 0);

    const std::unique_ptr<char[]> letters(new char[kResultCapacity + 1]);
    // The extra byte is also an A, so folding one byte too far shows up as a changed letter inside
    // the allocation.
    std::memset(letters.get(), 'A', kResultCapacity + 1);
    LowercaseAscii(letters.get());
    EXPECT_EQ(std::string(letters.get(), kResultCapacity), std::string(kResultCapacity, 'a'));
    EXPECT_EQ(letters[kResultCapacity], 'A');
}

TEST(SetResultNumber, WritesLikePercentD) {
    const struct {
        std::int32_t value;
        const char* text;
    } kCases[] = {{0, "0"}, {7, "7"}, {-1, "-1"}, {INT_MAX, "2147483647"}, {INT_MIN, "-2147483648"}};
    for (const auto& c : kCases) {
        char buffer[16];
        // The longest text, -2147483648, takes 12 bytes with its NUL, so index 12 is still inside
        // the 16 to check.
        std::memset(buffer, 'x', sizeof buffer);
        SetResultNumber(buffer, c.value);
        EXPECT_STREQ(buffer, c.text);
        // Nothing behind the terminator is touched.
        EXPECT_EQ(buffer[std::strlen(c.text) + 1], 'x');
    }
}

TEST(SetResultText, ReplacesTheArgumentAndLeavesTheRestOfTheBuffer) {
    char buffer[16] = "previous";
    SetResultText(buffer, "0");
    EXPECT_STREQ(buffer, "0");
    EXPECT_EQ(std::string(buffer + 2, 6), "evious");
}

TEST(OctalAndHex, UseTheUnsignedPattern) {
    char buffer[16];
    SetResultOctal(buffer, -1);
    // -1 is 32 one bits: the leading 3 holds two of them and the ten sevens hold three each.
    EXPECT_STREQ(buffer, "37777777777");
    SetResultOctal(buffer, 0);
    EXPECT_STREQ(buffer, "0");
    FormatHex(buffer, 0x5092);
    EXPECT_STREQ(buffer, "5092");
    FormatHex(buffer, INT_MIN);
    EXPECT_STREQ(buffer, "80000000");
}

TEST(GetVersio, AnswersTheLibraryVersionWhateverTheArgument) {
    for (const char* argument : {"", "anything at all", "GetVersion"}) {
        EXPECT_EQ(fake::CallCommand(GetVersio, argument), "2.6");
    }
}

}  // namespace
}  // namespace kelotra
