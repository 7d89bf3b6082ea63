// "Did you mean": the name meant by a slip of letter case, a letter left
// out, added, changed, or two swapped; nothing for a word far from all.
#include <gtest/gtest.h>

#include <string>

#include "tools/kelotra-call/suggest.h"

namespace controller {
namespace {

const char* const kNames[] = {"status", "stop", "play", "pause", "GetTitle", "GetTime", "GetVersio", "SetListAdd"};

const char* Meant(const char* typed) { return NearestName(typed, kNames, std::size(kNames)); }

TEST(ControllerSuggestTest, NamesTheOneMeant) {
    struct Case {
        const char* typed;
        const char* meant;
    };
    const Case kCases[] = {
        {"Play", "play"},
        {"STATUS", "status"},
        {"stauts", "status"},
        {"stats", "status"},
        {"plya", "play"},
        {"paus", "pause"},
        {"GetTitel", "GetTitle"},
        {"gettitle", "GetTitle"},
        {"GetVersion", "GetVersio"},
        {"SetListAd", "SetListAdd"},
        {"getime", "GetTime"},
    };
    for (const Case& c : kCases) {
        const char* meant = Meant(c.typed);
        ASSERT_NE(meant, nullptr) << c.typed;
        EXPECT_STREQ(meant, c.meant) << c.typed;
    }
}

TEST(ControllerSuggestTest, NamesNothingFarFromEveryName) {
    // Short words allow one slip, longer ones two.
    for (const char* typed : {"frobnicate", "", "x", "pl", "stp12", "GetTitleXYZ", "volume"}) {
        EXPECT_EQ(Meant(typed), nullptr) << '"' << typed << '"';
    }
}

TEST(ControllerSuggestTest, TheNearestWinsAndATieGoesToTheFirst) {
    // "GetTim" is one slip from "GetTime", two from "GetTitle", which comes first.
    EXPECT_STREQ(Meant("GetTim"), "GetTime");
    const char* const kTwins[] = {"abcd", "abce"};
    EXPECT_STREQ(NearestName("abcx", kTwins, 2), "abcd");
}

// Other programs' ways of asking for the version, beyond any edit distance.
TEST(ControllerSuggestTest, TheVersionOptionIsMeantByItsOtherSpellings) {
    for (const char* typed : {"-v", "-V", "version", "-version", "/v", "/version"}) {
        EXPECT_STREQ(MeantOption(typed), "--version") << typed;
    }
    for (const char* typed : {"--version", "versions", "-vv", "", "v"}) EXPECT_EQ(MeantOption(typed), nullptr) << typed;
}

}  // namespace
}  // namespace controller
