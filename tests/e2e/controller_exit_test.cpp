// kelotra-call's exit codes and help: 3 without a player for every verb but
// probe and help, 1 for usage errors naming the argument, 2 without a usable
// kelotra.dll, and the help that the verb table gives.
#include "tests/e2e/controller_fixture.h"

namespace e2e {
namespace {

class ControllerExitTest : public ControllerTest {
protected:
    // kelotra-call.exe alone in a folder of the test folder, beside `library`
    // (a file of the test folder copied as kelotra.dll) if one is given.
    static std::string Alone(const char* library) {
        const std::string folder = ProgramFolder();
        const std::string alone = folder + "controller-alone\\";
        CreateDirectoryA(alone.c_str(), nullptr);
        EXPECT_TRUE(CopyFileA((folder + "kelotra-call.exe").c_str(), (alone + "kelotra-call.exe").c_str(), FALSE));
        DeleteFileA((alone + "kelotra.dll").c_str());
        if (library != nullptr) {
            EXPECT_TRUE(CopyFileA((folder + library).c_str(), (alone + "kelotra.dll").c_str(), FALSE));
        }
        return "controller-alone\\kelotra-call.exe";
    }
};

const char* const kPlayerVerbs[] = {
    "status",        "play",     "pause",      "stop",    "next",       "previous", "toggle",
    "seek 10",       "volume",   "volume 50%", "shuffle", "repeat on",  "list",     "jump 1",
    "add C:\\a.mp3", "remove 1", "clear",      "now",     "now --json",
};

TEST_F(ControllerExitTest, EveryVerbButProbeAndHelpNeedsThePlayer) {
    player().SetWindows("none");
    for (const char* verb : kPlayerVerbs) ExpectRefused(verb, 3, "kelotra-call: the player is not running");
    // A Winamp 3.x is no player of ours either.
    player().SetWindows("studio");
    ExpectRefused("status", 3, "the player is not running");
    ExpectRefused("now", 3, "the player is not running");
    for (const char* verb : {"probe", "help", "--help", "help seek"}) {
        const ProgramRun run = Controller(verb);
        EXPECT_EQ(run.exitCode, 0u) << verb;
        EXPECT_FALSE(run.out.empty()) << verb;
    }
}

TEST_F(ControllerExitTest, ArgumentCountsComeFromTheTable) {
    AddThreeSongs();
    player().ClearLog();
    ExpectRefused("play now", 1, "play: too many arguments (usage: kelotra-call play)");
    ExpectRefused("seek", 1, "seek: too few arguments (usage: kelotra-call seek T)");
    ExpectRefused("volume 1 2", 1, "volume: too many arguments (usage: kelotra-call volume [V])");
    ExpectRefused("add", 1, "add: too few arguments (usage: kelotra-call add PATH...)");
    ExpectRefused("help nosuch", 1, "help: unknown verb \"nosuch\"");
    ExpectRefused("help seek now", 1, "help: too many arguments (usage: kelotra-call help [VERB])");
    ExpectRefused("--encoding ansi nosuch", 1, "unknown verb \"nosuch\"");
    EXPECT_NOTHING_LOGGED();
}

// A word that misses a verb or a command by a slip names the one meant; the
// first word may be either, a later command of the raw mode only a command.
TEST_F(ControllerExitTest, ANearMissNamesWhatWasMeant) {
    AddThreeSongs();
    player().ClearLog();
    struct Case {
        const char* typed;
        const char* message;
    };
    const Case kCases[] = {
        {"Play", "kelotra-call: unknown command \"Play\": did you mean the verb \"play\"? (names are case-sensitive"},
        {"stauts", "unknown command \"stauts\": did you mean the verb \"status\"?"},
        {"GetTitel fi", "unknown command \"GetTitel\": did you mean \"GetTitle\"?"},
        {"getlistlength", "unknown command \"getlistlength\": did you mean \"GetListLength\"?"},
        {"GetVersio ; Pause", "unknown command \"Pause\" (names are case-sensitive; see --help)"},
        {"frobnicate", "unknown command \"frobnicate\" (names are case-sensitive; see --help)"},
        {"--encoding ansi Play", "unknown verb \"Play\": did you mean \"play\"? (see --help)"},
        {"help stats", "help: unknown verb \"stats\": did you mean \"status\"? (see --help)"},
    };
    for (const Case& c : kCases) ExpectRefused(c.typed, 1, c.message);
    EXPECT_NOTHING_LOGGED();
}

TEST_F(ControllerExitTest, WithoutTheLibraryEveryVerbButProbeEndsWithTwo) {
    const std::string alone = Alone(nullptr);
    for (const char* verb : {"status", "now", "play"}) {
        const ProgramRun run = RunProgram(alone, verb);
        EXPECT_EQ(run.exitCode, 2u) << verb;
        EXPECT_NE(run.err.find("cannot load kelotra.dll from this program's folder"), std::string::npos) << run.err;
    }
    const ProgramRun probe = RunProgram(alone, "probe");
    EXPECT_EQ(probe.exitCode, 0u);
    EXPECT_FALSE(probe.out.empty());
}

// A module of the program's own bitness that loads but exports none of them:
// the program itself.
TEST_F(ControllerExitTest, ALibraryWithoutTheCommandsIsUnusable) {
    const std::string alone = Alone("kelotra-call.exe");
    const ProgramRun run = RunProgram(alone, "status");
    EXPECT_EQ(run.exitCode, 2u);
    EXPECT_NE(run.err.find("kelotra.dll has no command CloseWinamp"), std::string::npos) << run.err;
}

TEST_F(ControllerExitTest, HelpListsEveryVerbAndExplainsOne) {
    const ProgramRun help = Controller("--help");
    for (const char* verb : {"status", "play", "pause", "stop", "next", "previous", "toggle", "seek T", "volume [V]",
                             "shuffle [on|off|toggle]", "repeat [on|off|toggle]", "list", "jump N", "add PATH...",
                             "remove N", "clear", "now [--format T]", "probe"}) {
        EXPECT_NE(help.out.find(std::string("\n  ") + verb), std::string::npos) << verb;
    }
    EXPECT_NE(help.out.find("{position_s}"), std::string::npos);
    EXPECT_NE(help.out.find("\n  GetTitle\n"), std::string::npos);  // and the raw commands
    const std::string seekHelp =
        "usage: kelotra-call seek T\ngo to T: seconds, +S or -S from here, M:SS or H:MM:SS; "
        "within the song\n";
    ExpectPrints("help seek", seekHelp);
    ExpectPrints("seek --help", seekHelp);
    const ProgramRun now = Controller("now --help");
    EXPECT_NE(now.out.find("fields: {status} {title}"), std::string::npos) << now.out;
}

}  // namespace
}  // namespace e2e
