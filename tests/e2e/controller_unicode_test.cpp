// kelotra-call and letters outside the ANSI code page: its command line read
// as typed, the UTF-8 twins for every text and for add, the route refused
// when none carries a path, and an older library without the twins.
#include <windows.h>

#include <fstream>
#include <iterator>
#include <string>

#include "tests/e2e/controller_fixture.h"

namespace e2e {
namespace {

// "C:\music\日本語.mp3" in UTF-8.
const std::string kJapanesePath = "C:\\music\\\xE6\x97\xA5\xE6\x9C\xAC\xE8\xAA\x9E.mp3";
const Logged kVersionRequest = {kMain, WM_USER, 0, 0};

// kelotra-call beside a copy of kelotra.dll whose twins and tag commands are
// renamed (the last letter one lower, "Utf7" for "Utf8": the export names
// keep their order), as a library older than the twins has none of them.
std::string WithoutTwins() {
    const std::string folder = ProgramFolder();
    const std::string old = folder + "controller-old\\";
    CreateDirectoryA(old.c_str(), nullptr);
    EXPECT_TRUE(CopyFileA((folder + "kelotra-call.exe").c_str(), (old + "kelotra-call.exe").c_str(), FALSE));
    std::ifstream in(folder + "kelotra.dll", std::ios::binary);
    std::string image((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    int renamed = 0;
    for (const char* twin :
         {"GetFileNameDialogUtf8", "GetFileUtf8", "GetListTitleUtf8", "GetTitleUtf8", "GetWinampDirUtf8",
          "SetListAddUtf8", "SetListFileUtf8", "GetRating", "GetTag", "GetTagUtf8", "SetRating"}) {
        const std::size_t at = image.find(std::string(twin) + '\0');
        if (at == std::string::npos) continue;
        --image[at + std::string(twin).size() - 1];
        ++renamed;
    }
    EXPECT_EQ(renamed, 11);
    std::ofstream(old + "kelotra.dll", std::ios::binary | std::ios::trunc) << image;
    return "controller-old\\kelotra-call.exe";
}

class ControllerUnicodeTest : public ControllerTest {};

// "日本語", the title the player makes of that path.
const std::string kJapaneseTitle = "\xE6\x97\xA5\xE6\x9C\xAC\xE8\xAA\x9E";

TEST_F(ControllerUnicodeTest, AJapanesePathIsAddedAndItsTitleShownExactly) {
    player().ClearLog();
    const ProgramRun added = RunProgramUtf8("kelotra-call.exe", "add " + kJapanesePath);
    EXPECT_EQ(added.exitCode, 0u) << added.err;
    // The version twice: kelotra-call's check of the route, then the library's own.
    const Logged kAdded[] = {kStatusRequest,
                             kVersionRequest,
                             kVersionRequest,
                             kLengthRequest,
                             {kPlaylist, WM_COPYDATA, 0, kAnyLParam, 114, 524, 0, kJapanesePath.c_str()},
                             kEnd};
    EXPECT_LOGGED(kAdded);
    ASSERT_EQ(player().Entries().size(), 1u);
    EXPECT_EQ(player().Entries()[0].file, kJapanesePath);
    player().Select(0);
    ExpectPrints("list", "* 1. " + kJapaneseTitle + "\n");
    player().SetStatus("playing");
    ExpectPrints("now --format \"{title}|{file}\"", kJapaneseTitle + "|" + kJapanesePath + "\n");
    const ProgramRun json = Controller("now --json");
    EXPECT_NE(json.out.find("\"title\":\"" + kJapaneseTitle + "\""), std::string::npos) << json.out;
    EXPECT_NE(json.out.find("\"file\":\"C:\\\\music\\\\" + kJapaneseTitle + ".mp3\""), std::string::npos) << json.out;
    // The ANSI code page has none of the three letters: lossy, as documented.
    ExpectPrints("now --format {title} --encoding ansi", "???\n");
}

TEST_F(ControllerUnicodeTest, TitlesOfEveryScriptReachAPipeExactly) {
    // Greek, Cyrillic, accented Latin and an emoji beyond the first plane.
    const std::string artist = "\xCE\x91\xCE\xB8\xCE\xAE\xCE\xBD\xCE\xB1";
    const std::string song = "\xD0\x9C\xD0\xB8\xD1\x80 Caf\xC3\xA9 \xF0\x9F\x8E\xB5";
    player().Add("C:\\music\\x.mp3", artist + " - " + song, 60);
    player().SetStatus("playing");
    ExpectPrints("now --format \"{artist}|{song}|{caption}\"",
                 artist + "|" + song + "|" + artist + " - " + song + "\n");
}

TEST_F(ControllerUnicodeTest, APathThatNoRouteCarriesIsRefusedBeforeAnythingIsAdded) {
    // A player older than 5.3 takes only paths of the ANSI code page.
    AddThreeSongs();
    player().SetVersion(0x2081);
    player().ClearLog();
    const ProgramRun run = RunProgramUtf8("kelotra-call.exe", "add C:\\music\\d.mp3 " + kJapanesePath);
    EXPECT_EQ(run.exitCode, 1u) << run.err;
    EXPECT_EQ(run.err, "kelotra-call: add: the path \"" + kJapanesePath +
                           "\" has letters outside the ANSI code page, and the player (version 2.81) takes only such "
                           "paths; it takes any path from version 5.30 on\n");
    const Logged kAskedOnly[] = {kStatusRequest, kVersionRequest, kEnd};
    EXPECT_LOGGED(kAskedOnly);
    EXPECT_EQ(player().Entries().size(), 3u);
}

// A player that claims 5.3 or later but refuses the wide insert: the path
// has no other route.
TEST_F(ControllerUnicodeTest, AWideInsertThePlayerRefusesIsAnError) {
    player().SetProfile("winamp2");
    player().SetVersion(0x5092);
    const ProgramRun run = RunProgramUtf8("kelotra-call.exe", "add " + kJapanesePath);
    EXPECT_EQ(run.exitCode, 1u) << run.err;
    EXPECT_EQ(run.err, "kelotra-call: add: the player did not take the path \"" + kJapanesePath +
                           "\" (it answered 0 to the wide insert, and the ANSI code page cannot hold the path)\n");
    EXPECT_TRUE(player().Entries().empty());
}

TEST_F(ControllerUnicodeTest, AnOlderLibraryWithoutTheTwinsServesThroughTheAnsiCommands) {
    const std::string old = WithoutTwins();
    AddThreeSongs();
    player().ClearLog();
    const ProgramRun refused = RunProgramUtf8(old, "add " + kJapanesePath);
    EXPECT_EQ(refused.exitCode, 1u) << refused.err;
    EXPECT_EQ(refused.err, "kelotra-call: add: the path \"" + kJapanesePath +
                               "\" has letters outside the ANSI code page, and kelotra.dll here is too old to pass "
                               "them on (it has no SetListAddUtf8)\n");
    const Logged kStateOnly[] = {kStatusRequest, kEnd};
    EXPECT_LOGGED(kStateOnly);

    // A path of the code page goes as 2.6 sent it; texts come converted.
    player().ClearLog();
    const ProgramRun added = RunProgramUtf8(old, "add C:\\music\\d.mp3");
    EXPECT_EQ(added.exitCode, 0u) << added.err;
    const Logged kAdded[] = {
        kStatusRequest, kLengthRequest, {kPlaylist, WM_COPYDATA, 0, kAnyLParam, 106, 264, 3, "C:\\music\\d.mp3"}, kEnd};
    EXPECT_LOGGED(kAdded);
    player().ClearLog();
    const ProgramRun title = RunProgramUtf8(old, "now --format {title}");
    EXPECT_EQ(title.exitCode, 0u) << title.err;
    EXPECT_EQ(title.out, "Artist A - Song A\n");
    const Logged kAnsiTitle[] = {kStatusRequest, kPositionRequest, kLengthRequest, {kMain, WM_USER, 0, 212}, kEnd};
    EXPECT_LOGGED(kAnsiTitle);
    // The probe says why.
    const ProgramRun probe = RunProgramUtf8(old, "probe");
    EXPECT_NE(probe.out.find("\n  utf-8     0 of the 7 twins (an older library: kelotra-call reads its texts in the "
                             "ANSI code page)\n  tags      0 of the 4 tag commands (an older library: the tag fields "
                             "have no value)\n"),
              std::string::npos)
        << probe.out;
    // Its tag fields have no value, and nothing is asked for them.
    player().ClearLog();
    const ProgramRun album = RunProgramUtf8(old, "now --format \"[{album}]|[none]\"");
    EXPECT_EQ(album.out, "none\n") << album.err;
    EXPECT_LOGGED(kStateOnly);
    const ProgramRun tags = RunProgramUtf8(old, "tags");
    EXPECT_EQ(tags.exitCode, 2u);
    EXPECT_NE(tags.err.find("kelotra-call: kelotra.dll has no command GetTag\n"), std::string::npos) << tags.err;
}

}  // namespace
}  // namespace e2e
