// kelotra-call's raw mode and letters outside the ANSI code page: the twins
// take their words from the UTF-16 command line in UTF-8, the other commands
// take them in the code page only where it holds every letter, and no "?"
// reaches the player in place of one.
#include <string>

#include "tests/e2e/controller_fixture.h"
#include "tests/e2e/text_codes.h"

namespace e2e {
namespace {

class ControllerRawTest : public ControllerTest {};

const Logged kVersionRequest = {kMain, WM_USER, 0, 0};
// "Музыка", and a path the player makes that title of.
const std::string kCyrillicTitle = "\xD0\x9C\xD1\x83\xD0\xB7\xD1\x8B\xD0\xBA\xD0\xB0";
const std::string kCyrillicPath = "C:\\music\\" + kCyrillicTitle + ".mp3";

TEST_F(ControllerRawTest, ATwinTakesItsWordsAndGivesItsResultInUtf8) {
    player().ClearLog();
    const ProgramRun added = RunProgramUtf8("kelotra-call.exe", "SetListAddUtf8 " + kCyrillicPath);
    EXPECT_EQ(added.exitCode, 0u) << added.err;
    EXPECT_EQ(added.out, "1\n");
    const Logged kAdded[] = {kVersionRequest,
                             kLengthRequest,
                             {kPlaylist, WM_COPYDATA, 0, kAnyLParam, 114, 524, 0, kCyrillicPath.c_str()},
                             kEnd};
    EXPECT_LOGGED(kAdded);
    const ProgramRun title = RunProgramUtf8("kelotra-call.exe", "GetListTitleUtf8 1 ; GetFileUtf8");
    EXPECT_EQ(title.out, kCyrillicTitle + "\n0\n");
}

TEST_F(ControllerRawTest, AnAnsiCommandRefusesLettersOutsideTheCodePage) {
    const std::string letter = Utf8LetterOutsideAnsi();
    if (letter.empty()) GTEST_SKIP() << "the ANSI code page holds every letter";
    player().ClearLog();
    // Checked before the first command runs.
    const ProgramRun add =
        RunProgramUtf8("kelotra-call.exe", "GetListLength ; SetListAdd C:\\music\\" + letter + ".mp3");
    EXPECT_EQ(add.exitCode, 1u);
    EXPECT_EQ(add.out, "");
    EXPECT_EQ(add.err,
              "kelotra-call: the argument of SetListAdd has letters outside the ANSI code page: use SetListAddUtf8, "
              "which takes them in UTF-8\n");
    const ProgramRun control = RunProgramUtf8("kelotra-call.exe", "Control " + letter);
    EXPECT_EQ(control.exitCode, 1u);
    EXPECT_EQ(control.err,
              "kelotra-call: the argument of Control has letters outside the ANSI code page, which the command "
              "cannot take\n");
    EXPECT_NOTHING_LOGGED();
    EXPECT_TRUE(player().Entries().empty());
}

// The tag and rating commands are ANSI commands too: a letter outside the
// code page would reach them as UTF-8 bytes (SetRating reading them as 0
// clears the rating). GetTagUtf8 takes UTF-8.
TEST_F(ControllerRawTest, TheTagAndRatingCommandsRefuseLettersOutsideTheCodePage) {
    const std::string letter = Utf8LetterOutsideAnsi();
    if (letter.empty()) GTEST_SKIP() << "the ANSI code page holds every letter";
    player().ClearLog();
    const struct {
        const char* command;
        const char* hint;
    } kCases[] = {
        {"SetRating", "which the command cannot take"},
        {"GetRating", "which the command cannot take"},
        {"GetTag", "use GetTagUtf8, which takes them in UTF-8"},
    };
    for (const auto& c : kCases) {
        const ProgramRun run = RunProgramUtf8("kelotra-call.exe", std::string(c.command) + " " + letter);
        EXPECT_EQ(run.exitCode, 1u) << c.command;
        EXPECT_EQ(run.out, "") << c.command;
        EXPECT_EQ(run.err, std::string("kelotra-call: the argument of ") + c.command +
                               " has letters outside the ANSI code page" + (c.hint[0] == 'u' ? ": " : ", ") + c.hint +
                               "\n");
    }
    EXPECT_NOTHING_LOGGED();
    // The twin passes the word on: not a field name, so it answers "" and sends nothing.
    const ProgramRun twin = RunProgramUtf8("kelotra-call.exe", "GetTagUtf8 " + letter);
    EXPECT_EQ(twin.exitCode, 0u) << twin.err;
    EXPECT_EQ(twin.out, "\n");
    EXPECT_NOTHING_LOGGED();
}

// A letter of the code page reaches an ANSI command as its bytes there, as
// the C runtime's own command line gave them.
TEST_F(ControllerRawTest, AnAnsiCommandTakesTheCodePagesLettersAsItsBytes) {
    std::string letter;
    for (const char* candidate : {"\xC3\xA9", "\xD0\x96", "\xE6\x97\xA5"}) {
        if (letter.empty() && AnsiHoldsUtf8(candidate)) letter = candidate;
    }
    ASSERT_FALSE(letter.empty());
    const std::string path = "C:\\music\\" + letter + ".mp3";
    player().ClearLog();
    const ProgramRun added = RunProgramUtf8("kelotra-call.exe", "SetListAdd " + path);
    EXPECT_EQ(added.exitCode, 0u) << added.err;
    EXPECT_EQ(added.out, "1\n");
    const Logged kAdded[] = {kLengthRequest, {kPlaylist, WM_COPYDATA, 0, kAnyLParam, 106, 264, 0, path.c_str()}, kEnd};
    EXPECT_LOGGED(kAdded);
    const ProgramRun title = RunProgramUtf8("kelotra-call.exe", "GetListTitle 1");
    EXPECT_EQ(title.out, NarrowTo(WideFrom(letter, CP_UTF8), CP_ACP) + "\n");
}

}  // namespace
}  // namespace e2e
