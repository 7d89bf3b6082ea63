// GetTitle: the state reports, the caption modes and the cutting of the title.
#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

#include "commands/playback/title.h"
#include "frame/commands.h"
#include "tests/fake/call_command.h"
#include "tests/fake/expect_sent.h"
#include "tests/unit/title_fixture.h"

namespace kelotra {
namespace {

using fake::Player;

std::string Call(const char* argument) { return fake::CallCommand(GetTitle, argument); }

TEST(GetTitle, AnswersEachSituationInEachMode) {
    for (const TitleSituation& c : kTitleSituations) {
        Arrange(c.setup);
        EXPECT_EQ(Call(c.argument), c.result) << "setup " << c.setup << " argument \"" << c.argument << '"';
        EXPECT_SENT(c.requests);
    }
}

TEST(GetTitle, LooksForStudioOnlyWhenTheMainWindowIsMissing) {
    Arrange(kStudioOnly);
    Call("");
    const std::vector<std::string> kLookups = {"FindWindowA Winamp v1.x", "FindWindowA Studio"};
    EXPECT_EQ(Player().calls, kLookups);
    Arrange(kStudioOnly);
    Call("check");
    EXPECT_EQ(Player().calls, std::vector<std::string>{"FindWindowA Winamp v1.x"});
}

TEST(GetTitle, DecidesEachTestOnItsOwnFreshStatus) {
    const struct {
        std::vector<std::int32_t> replies;
        const char* argument;
        const char* result;
        const Sent* requests;
    } kCases[] = {
        {{1, 3, 1}, "", "Very Very Unknown Error :)", kThreeStatus},
        {{1, 3, 1}, "num", "2", kThreeStatus},
        {{3, 1}, "", kTitle, kTwoStatus},
        {{2, 0, 3}, "", kTitle, kThreeStatus},
        {{3, 0}, "check", "0", kThreeStatus},
        {{1, 1}, "check", "2", kTwoStatus},
    };
    for (const auto& c : kCases) {
        Arrange(kPlaying);
        Player().Reply(PlayerRequest::PlaybackStatus, c.replies);
        EXPECT_EQ(Call(c.argument), c.result);
        EXPECT_SENT(c.requests);
    }
}

TEST(GetTitle, TakesTheTitleFromTheSecondCaptionRead) {
    Arrange(kPlaying);
    Player().captions = {"1. Old - Winamp", "2. New Song - Winamp"};
    EXPECT_EQ(Call(""), "New Song");
    Arrange(kPlaying);
    Player().captions = {"1. Old - Winamp", "2. New Song - Winamp"};
    EXPECT_EQ(Call("force"), "1. Old - Winamp");
}

TEST(GetTitle, AFailedCaptionReadGivesTheEmptyCaption) {
    // The window vanishes once it has answered that it plays.
    Arrange(kPlaying);
    Player().afterMessage = [](const fake::Message&) {
        if (Player().sent.size() == 2) Player().mainWindow = false;
    };
    EXPECT_EQ(Call(""), "");
    EXPECT_SENT(kTwoStatus);
    Arrange(kPlaying);
    Player().captions = {};
    EXPECT_EQ(Call("force"), "");
}

TEST(GetTitle, ReadsCaptionsOfUpTo2047Characters) {
    const std::string fits(2035, 'x');  // "1. " + title + " - Winamp" is 2,047 characters
    Arrange(kPlaying);
    Player().captions = {"1. " + fits + " - Winamp"};
    EXPECT_EQ(Call(""), fits);
    // One character more and the read loses the marker's last letter: nothing is cut.
    Arrange(kPlaying);
    Player().captions = {"1. " + fits + "x - Winamp"};
    EXPECT_EQ(Call(""), fits + "x - Winam");
    Arrange(kPlaying);
    Player().captions = {std::string(3000, 'c')};
    EXPECT_EQ(Call("force"), std::string(2047, 'c'));
}

struct Cut {
    const char* caption;
    const char* title;
};
const Cut kCuts[] = {
    {"12. Some Artist - Some Song - Winamp", "Some Artist - Some Song"},
    {"12. Some Artist - Some Song - WINAMP", "Some Artist - Some Song"},
    {"3. Foo - Winamp - Bar - Winamp", "Foo - Winamp - Bar"},
    {"3. A--- WINAMP", "A--"},                  // a run of dashes: the last one starts it
    {"3. A - Winamp-- Winamp", "A - Winamp-"},  // a dash that starts no marker is passed over
    {"3. Foo - Bar - Winamp xyz", "Foo - Bar"},
    {"3. Foo - Bar - Winamp [Paused]", "Foo - Bar"},
    {"3. Foo   - Winamp", "Foo"},
    {"3. Foo\t- Winamp", "Foo\t"},
    {"3.  Foo - Winamp", " Foo"},
    {"3.\tFoo - Winamp", "Foo"},
    {"3.\xA0"
     "Foo Bar - Winamp",
     "Bar"},
    {"- Winamp", ""},
    {"   - Winamp", ""},
    {"x - Winamp", "x"},  // no white space left before the cut: nothing skipped
    // No marker: nothing is cut at the end.
    {"3. Foo -Winamp", "Foo -Winamp"},
    {"Winamp 5.9", "5.9"},
    {"Winamp", "Winamp"},
    {"short", "short"},
    {"", ""},
    {"- Winam", "Winam"},
};

TEST(ExtractSongTitle, CutsTheLastMarkerAndTheFirstWord) {
    for (const auto& c : kCuts) {
        std::string caption = c.caption;
        EXPECT_EQ(std::string(ExtractSongTitle(caption.data())), c.title) << '"' << c.caption << '"';
    }
}

// The UTF-16 caption of the twin is cut unit for unit as the bytes are.
TEST(ExtractSongTitle, CutsAUtf16CaptionAsItsBytes) {
    const auto widened = [](const char* text) {
        std::u16string units;
        for (const char* p = text; *p != '\0'; ++p) units += static_cast<char16_t>(static_cast<unsigned char>(*p));
        return units;
    };
    for (const auto& c : kCuts) {
        std::u16string caption = widened(c.caption);
        EXPECT_EQ(std::u16string(ExtractSongTitle(caption.data())), widened(c.title)) << '"' << c.caption << '"';
    }
    for (const char* caption : {"Winamp", "- Winamp", "ab- WinampX", "nospace"}) {
        std::u16string text = widened(caption);
        std::vector<char16_t> exact(text.c_str(), text.c_str() + text.size() + 1);
        ExtractSongTitle(exact.data());
    }
}

TEST(ExtractSongTitle, StaysInsideACaptionAtTheEndOfItsStorage) {
    // Exactly sized storage: any read past the terminator trips the sanitizer.
    for (const char* caption : {"Winamp", "- Winamp", "ab- WinampX", "nospace"}) {
        std::vector<char> exact(caption, caption + std::strlen(caption) + 1);
        ExtractSongTitle(exact.data());
    }
}

}  // namespace
}  // namespace kelotra
