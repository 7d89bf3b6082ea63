// GetTitle through the real DLL: the title cut out of the stand-in's real
// caption, its state in the three languages, and the status requests that
// reached it. The caption is read with GetWindowTextA: for a window of
// another process the system answers from the window's text, and the
// stand-in logs no WM_GETTEXT either way, so the logs hold the status
// requests alone.
#include <string>
#include <vector>

#include "tests/e2e/fixture.h"
#include "tests/e2e/text_codes.h"

namespace e2e {
namespace {

const Logged kNoStatus[] = {{}};
const Logged kOneStatus[] = {{kMain, WM_USER, 0, 104}, {}};
const Logged kTwoStatus[] = {{kMain, WM_USER, 0, 104}, {kMain, WM_USER, 0, 104}, {}};
const Logged kThreeStatus[] = {{kMain, WM_USER, 0, 104}, {kMain, WM_USER, 0, 104}, {kMain, WM_USER, 0, 104}, {}};

class TitleTest : public E2eTest {
protected:
    // Calls GetTitle on a fresh log and checks the text and the requests.
    void ExpectTitle(const std::string& argument, const std::string& result, const Logged* requests) {
        player().ClearLog();
        EXPECT_EQ(Call("GetTitle", argument), result) << '"' << argument << '"';
        EXPECT_LOGGED(requests) << '"' << argument << '"';
    }
};

// The second entry plays or pauses; the marker and the " [Paused]" behind it
// go, the entry number in front goes, whichever profile numbers the caption.
TEST_F(TitleTest, CutsTheSongTitleOutOfThePlayersCaption) {
    const struct {
        const char* profile;
        const char* status;
        const char* caption;
        const char* check;
        const Logged* titleRequests;
    } kCases[] = {
        {"winamp", "playing", "2. Artist B - Song B - Winamp", "2", kTwoStatus},
        {"winamp", "paused", "2. Artist B - Song B - Winamp [Paused]", "3", kThreeStatus},
        {"emulation", "playing", "1. Artist B - Song B - Winamp", "2", kTwoStatus},
        {"emulation", "paused", "1. Artist B - Song B - Winamp", "3", kThreeStatus},
    };
    for (const auto& c : kCases) {
        SCOPED_TRACE(std::string(c.profile) + " " + c.status);
        player().Reset();
        player().SetProfile(c.profile);
        AddThreeSongs();
        player().Select(1);
        player().SetStatus(c.status);
        ASSERT_EQ(player().State().caption, c.caption);
        for (const char* argument : {"", "fi", "NUM", "Stopped", "fi "}) {
            ExpectTitle(argument, "Artist B - Song B", c.titleRequests);
        }
        ExpectTitle("FORCE", c.caption, kNoStatus);
        ExpectTitle("Check", c.check, c.titleRequests);
    }
}

// Stopped after playing, the caption carries " [Stopped]" (none in the
// emulation); a player that never played shows its start-up caption, with
// no marker. A player that then claims to play has its caption cut as it
// stands.
TEST_F(TitleTest, ReportsAStoppedPlayerInEachLanguage) {
    const struct {
        const char* profile;
        bool songs;
        const char* caption;
        const char* cut;
    } kCases[] = {
        {"winamp", true, "1. Artist A - Song A - Winamp [Stopped]", "Artist A - Song A"},
        {"winamp", false, "Winamp 5.9.2 Build 10042", "5.9.2 Build 10042"},
        {"emulation", true, "0. Artist A - Song A - Winamp", "Artist A - Song A"},
        {"emulation", false, "Winamp 2.80", "2.80"},
    };
    for (const auto& c : kCases) {
        SCOPED_TRACE(std::string(c.profile) + (c.songs ? " with songs" : " empty"));
        player().Reset();
        player().SetProfile(c.profile);
        if (c.songs) {
            AddThreeSongs();
            player().SetStatus("playing");
            player().SetStatus("stopped");
        }
        ExpectTitle("", "Stopped", kOneStatus);
        ExpectTitle("FI", "Pys\xE4ytetty", kOneStatus);
        ExpectTitle("num", "1", kOneStatus);
        ExpectTitle("check", "1", kOneStatus);
        ExpectTitle("force", c.caption, kNoStatus);
        player().SetReply("104", {1});
        ExpectTitle("", c.cut, kTwoStatus);
    }
}

// Only the window classes count: a playlist editor alone is no player, a
// Studio window is a Winamp 3.x. Nothing may reach any window.
TEST_F(TitleTest, TellsAMissingPlayerFromAWinamp3) {
    const struct {
        const char* windows;
        const char* english;
        const char* finnish;
        const char* number;
    } kCases[] = {
        {"none", "Winamp 2.x/5.x is not running!", "Winamp 2.x/5.x ei ole p\xE4\xE4ll\xE4!", "0"},
        {"playlist", "Winamp 2.x/5.x is not running!", "Winamp 2.x/5.x ei ole p\xE4\xE4ll\xE4!", "0"},
        {"studio", "Winamp 3.x is not supported!", "Winamp 3.x ei ole tuettu!", "3"},
        {"playlist,studio", "Winamp 3.x is not supported!", "Winamp 3.x ei ole tuettu!", "3"},
    };
    for (const auto& c : kCases) {
        SCOPED_TRACE(c.windows);
        player().SetWindows(c.windows);
        ExpectTitle("", c.english, kNoStatus);
        ExpectTitle("Fi", c.finnish, kNoStatus);
        ExpectTitle("num", c.number, kNoStatus);
        ExpectTitle("force", c.english, kNoStatus);
        ExpectTitle("check", "0", kNoStatus);
    }
}

// The stand-in stops between the requests (scripted replies): each test is
// decided by its own reply, and the title comes from the caption as it is.
TEST_F(TitleTest, DecidesEachTestOnItsOwnStatusReply) {
    const struct {
        std::vector<std::int32_t> replies;
        const char* argument;
        const char* result;
        const Logged* requests;
    } kCases[] = {
        {{1, 3, 1}, "", "Very Very Unknown Error :)", kThreeStatus},
        {{1, 3, 1}, "fi", "Todella Todella Outo Virhe :)", kThreeStatus},
        {{1, 3, 1}, "num", "2", kThreeStatus},
        {{3, 1}, "", "Artist A - Song A", kTwoStatus},
        {{0, 1}, "", "Stopped", kOneStatus},
        {{-1}, "num", "2", kThreeStatus},
        {{4}, "check", "0", kThreeStatus},
        {{1, 3, 1}, "check", "0", kThreeStatus},
        {{1, 1}, "check", "2", kTwoStatus},
    };
    AddThreeSongs();
    player().SetStatus("playing");
    player().SetStatus("stopped");  // "1. Artist A - Song A - Winamp [Stopped]"
    for (const auto& c : kCases) {
        player().SetReply("104", c.replies);
        ExpectTitle(c.argument, c.result, c.requests);
    }
}

// Whatever the caption holds, "force" hands it over byte for byte, up to the
// 2,047 characters that fit the library's buffer.
TEST_F(TitleTest, ForceGivesTheCaptionExactly) {
    const std::string longCaption = "1. " + std::string(2100, 'x') + " - Winamp";
    const std::string oddCaption = "  7. Odd - WINAMP \xC3\xA4\xC3\xB6 - winamp [x]";
    // The stand-in takes the caption in UTF-8; the library reads it ANSI.
    const struct {
        std::string caption;
        std::string result;
    } kCases[] = {
        {oddCaption, AnsiFromUtf8(oddCaption)},
        {longCaption, longCaption.substr(0, 2047)},
        {"", ""},
    };
    AddThreeSongs();
    player().SetStatus("playing");
    for (const auto& c : kCases) {
        player().SetCaption(c.caption);
        ExpectTitle("force", c.result, kNoStatus);
    }
    player().SetCaption("9. Caf\xC3\xA9 - Ol\xC3\xA9 -  Winamp  - WINAMP [Paused]");
    ExpectTitle("", AnsiFromUtf8("Caf\xC3\xA9 - Ol\xC3\xA9 -  Winamp"), kTwoStatus);
}

}  // namespace
}  // namespace e2e
