// kelotra-call now's default line in every state the player can be in, and
// templates with optional sections, alternatives and literal brackets; list
// without trailing blanks.
#include "tests/e2e/controller_fixture.h"

namespace e2e {
namespace {

// Checks what now and list print when fields are missing, and how templates and the help text
// present that. Tests put the player in a known state through player(), run one command and
// compare its text. A test that needs a second state calls Reset first, because entries and status
// otherwise carry over.
class ControllerSectionsTest : public ControllerTest {};

TEST_F(ControllerSectionsTest, TheDefaultLineInEachState) {
    struct Case {
        const char* state;
        void (*setUp)();
        const char* line;
    };
    // setUp is a plain function pointer, so the lambdas capture nothing and can call only helpers
    // that need no object. A length of -1 drops the "/length" part, a title without " - " drops
    // the artist, and 61500 ms shows as 1:01.
    const Case kCases[] = {
        {"playing", [] { PlaySecondOfThreeSongs(); }, "Playing: Artist B - Song B [1:01/3:00]\n"},
        {"a paused stream",
         [] {
             player().Add("http://radio.example/live", "Radio Live", -1);
             player().SetStatus("playing");
             player().SetPosition(61500);
             player().SetStatus("paused");
         },
         "Paused: Radio Live [1:01]\n"},
        {"a length not read yet",
         [] {
             player().Add("C:\\music\\new.mp3", "Artist N - New", -1);
             player().SetStatus("playing");
         },
         "Playing: Artist N - New [0:00]\n"},
        {"a title without \" - \"",
         [] {
             player().Add("C:\\music\\piece.mp3", "Instrumental", 120);
             player().SetStatus("playing");
             player().SetPosition(61500);
         },
         "Playing: Instrumental [1:01/2:00]\n"},
        {"stopped",
         [] {
             // Stopped, the elapsed time has no value, so its whole bracket disappears although a
             // song is selected. Select counts from 0.
             AddThreeSongs();
             player().Select(1);
         },
         "Stopped: Artist B - Song B\n"},
        {"an empty playlist", [] {}, "Stopped\n"},
    };
    for (const Case& c : kCases) {
        player().Reset();
        c.setUp();
        ExpectPrints("now", c.line);
    }
}

TEST_F(ControllerSectionsTest, SectionsAlternativesAndLiteralBrackets) {
    const char* const kTemplate =
        "now --format \"[{artist}: ]{song}[ ({remaining} left)]|[ (no end)] \\[{index}/{count}\\] \\| \\\\o/\"";
    PlaySecondOfThreeSongs();
    // The time left is 3:00 less the 1:01 shown, so 1:59; cutting the exact 118.5 s down would
    // give 1:58.
    ExpectPrints(kTemplate, "Artist B: Song B (1:59 left) [2/3] | \\o/\n");
    player().Reset();
    // No length means no time left, so the alternative after the "|" prints instead.
    player().Add("http://radio.example/live", "Radio Live", -1);
    player().SetStatus("playing");
    ExpectPrints(kTemplate, "Radio Live (no end) [1/1] | \\o/\n");
    // Nested: the title, else the file; braces and a "|" between no sections.
    ExpectPrints("now --format \"[[{artist} - ]{song}]|[{file}] {{{status}}}|x\"", "Radio Live {Playing}|x\n");
}

TEST_F(ControllerSectionsTest, UnbalancedBracketsAreUsageErrorsThatNameTheirPlace) {
    PlaySecondOfThreeSongs();
    player().ClearLog();
    ExpectRefused("now --format \"[{title}\"", 1,
                  "now: --format: the \"[\" at character 1 is not closed (brackets mark optional sections: "
                  "write \\[ and \\] for the characters)");
    ExpectRefused("now --format \"{title} [x]]\"", 1, "now: --format: a lone \"]\" at character 12");
    // Places count from 1: "[" is 1, "{title}" fills 2 to 8, "]" is 9 and "|" is 10.
    ExpectRefused("now --format \"[{title}]|{file}\"", 1,
                  "now: --format: the \"|\" at character 10 is followed by no section");
    // Templates are checked before the player is asked anything.
    EXPECT_NOTHING_LOGGED();
}

TEST_F(ControllerSectionsTest, TheHelpOfNowShowsTheSyntaxAndTheDefault) {
    const ProgramRun run = Controller("help now");
    EXPECT_EQ(run.exitCode, 0u);
    EXPECT_NE(run.out.find("sections: [...] prints only when each field in it has a value"), std::string::npos)
        << run.out;
    EXPECT_NE(run.out.find("default: {status}[: [{artist} - ]{song}][ \\[{elapsed}[/{length}]\\]]\n"),
              std::string::npos)
        << run.out;
}

TEST_F(ControllerSectionsTest, ListHasNoTrailingBlanks) {
    player().Add("C:\\music\\a.mp3", "Artist A - Song A", 200);
    // An empty title must not leave the blank after "2." behind.
    player().Add("C:\\music\\b.mp3", "", 180);
    player().Select(1);
    ExpectPrints("list", "  1. Artist A - Song A\n* 2.\n");
    player().Reset();
    ExpectPrints("list", "");
}

}  // namespace
}  // namespace e2e
