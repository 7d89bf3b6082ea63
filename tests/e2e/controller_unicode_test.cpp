// kelotra-call and letters outside the ANSI code page: its command line read
// as typed, the UTF-8 twins for every text and for add, the route refused
// when none carries a path, and an older library without the twins.
#include <windows.h>

#include <fstream>
#include <iterator>
#include <memory>
#include <string>
#include <vector>

#include "tests/e2e/controller_fixture.h"
#include "tests/e2e/text_codes.h"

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

// What --encoding ansi makes of a UTF-8 text: "?" for each letter the code
// page lacks, no look-alike; a UTF-8 code page loses nothing.
std::string AnsiOutput(const std::string& utf8) {
    if (GetACP() == CP_UTF8) return utf8;
    return NarrowTo(WideFrom(utf8, CP_UTF8), CP_ACP, WC_NO_BEST_FIT_CHARS);
}

// "C:\music\X.mp3" for a letter X the ANSI code page lacks; empty where it
// lacks none.
std::string PathOutsideCodePage() {
    const std::string letter = Utf8LetterOutsideAnsi();
    return letter.empty() ? letter : "C:\\music\\" + letter + ".mp3";
}

// "日本語", the title the player makes of that path.
const std::string kJapaneseTitle = "\xE6\x97\xA5\xE6\x9C\xAC\xE8\xAA\x9E";

TEST_F(ControllerUnicodeTest, AJapanesePathIsAddedAndItsTitleShownExactly) {
    const ScratchFiles file({kJapanesePath});
    player().ClearLog();
    const ProgramRun added = RunProgramUtf8("kelotra-call.exe", "add " + kJapanesePath);
    EXPECT_EQ(added.exitCode, 0u) << added.err;
    // The version twice where the ANSI record cannot carry the path:
    // kelotra-call's check of the route, then the library's own.
    std::vector<Logged> sent = {kStatusRequest, kVersionRequest};
    if (!AnsiHoldsUtf8(kJapanesePath)) sent.push_back(kVersionRequest);
    sent.insert(sent.end(),
                {kLengthRequest, {kPlaylist, WM_COPYDATA, 0, kAnyLParam, 114, 524, 0, kJapanesePath.c_str()}, kEnd});
    EXPECT_LOGGED(sent.data());
    ASSERT_EQ(player().Entries().size(), 1u);
    EXPECT_EQ(player().Entries()[0].file, kJapanesePath);
    player().Select(0);
    ExpectPrints("list", "* 1. " + kJapaneseTitle + "\n");
    player().SetStatus("playing");
    ExpectPrints("now --format \"{title}|{file}\"", kJapaneseTitle + "|" + kJapanesePath + "\n");
    const ProgramRun json = Controller("now --json");
    EXPECT_NE(json.out.find("\"title\":\"" + kJapaneseTitle + "\""), std::string::npos) << json.out;
    EXPECT_NE(json.out.find("\"file\":\"C:\\\\music\\\\" + kJapaneseTitle + ".mp3\""), std::string::npos) << json.out;
    // Lossy where the code page lacks them, as documented.
    ExpectPrints("now --format {title} --encoding ansi", AnsiOutput(kJapaneseTitle) + "\n");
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
    const std::string path = PathOutsideCodePage();
    if (path.empty()) GTEST_SKIP() << "the ANSI code page holds every letter";
    // A player older than 5.3 takes only paths of the ANSI code page.
    AddThreeSongs();
    player().SetVersion(0x2081);
    const ScratchFiles files({"C:\\music\\d.mp3", path});
    player().ClearLog();
    const ProgramRun run = RunProgramUtf8("kelotra-call.exe", "add C:\\music\\d.mp3 " + path);
    EXPECT_EQ(run.exitCode, 1u) << run.err;
    EXPECT_EQ(run.err, "kelotra-call: add: the path \"" + path +
                           "\" has letters outside the ANSI code page, and the player (version 2.81) takes only "
                           "paths whose every letter the code page has; it takes any path of up to 259 characters "
                           "from version 5.30 on\n");
    const Logged kAskedOnly[] = {kStatusRequest, kVersionRequest, kEnd};
    EXPECT_LOGGED(kAskedOnly);
    EXPECT_EQ(player().Entries().size(), 3u);
}

// A player that claims 5.3 or later but refuses the wide insert: the path
// has no other route.
TEST_F(ControllerUnicodeTest, AWideInsertThePlayerRefusesIsAnError) {
    const std::string path = PathOutsideCodePage();
    if (path.empty()) GTEST_SKIP() << "the ANSI code page holds every letter";
    player().SetProfile("winamp2");
    player().SetVersion(0x5092);
    const ScratchFiles file({path});
    const ProgramRun run = RunProgramUtf8("kelotra-call.exe", "add " + path);
    EXPECT_EQ(run.exitCode, 1u) << run.err;
    EXPECT_EQ(run.err, "kelotra-call: add: the player did not take the path \"" + path +
                           "\" (it answered 0 to the wide insert, and the ANSI code page cannot hold the path)\n");
    EXPECT_TRUE(player().Entries().empty());
}

TEST_F(ControllerUnicodeTest, AnOlderLibraryWithoutTheTwinsServesThroughTheAnsiCommands) {
    const std::string old = WithoutTwins();
    AddThreeSongs();
    const ScratchFiles file({"C:\\music\\d.mp3"});
    // A code page that lacks a letter: a path with it has no route.
    const std::string path = PathOutsideCodePage();
    if (!path.empty()) {
        const ScratchFiles outside({path});
        player().ClearLog();
        const ProgramRun refused = RunProgramUtf8(old, "add " + path);
        EXPECT_EQ(refused.exitCode, 1u) << refused.err;
        EXPECT_EQ(refused.err, "kelotra-call: add: the path \"" + path +
                                   "\" has letters outside the ANSI code page, and kelotra.dll here is too old to "
                                   "pass them on (it has no SetListAddUtf8)\n");
        const Logged kStateOnly[] = {kStatusRequest, kEnd};
        EXPECT_LOGGED(kStateOnly);
    }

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
    const Logged kStatusOnly[] = {kStatusRequest, kEnd};
    EXPECT_LOGGED(kStatusOnly);
    const ProgramRun tags = RunProgramUtf8(old, "tags");
    EXPECT_EQ(tags.exitCode, 2u);
    EXPECT_NE(tags.err.find("kelotra-call: kelotra.dll has no command GetTag\n"), std::string::npos) << tags.err;
}

// --encoding ansi writes "?" for a letter the code page lacks, also where
// the system has a look-alike for it ("a" for "ā").
TEST_F(ControllerUnicodeTest, TheAnsiEncodingMarksEachLostLetter) {
    const std::string letter = Utf8LetterOutsideAnsi();
    if (letter.empty()) GTEST_SKIP() << "the ANSI code page holds every letter";
    const std::string title = "Caf\xC4\x81 " + letter;  // "Cafā X"
    player().Add("C:\\music\\x.mp3", title, 60);
    player().Select(0);
    const std::string expected = AnsiOutput(title);
    if (!AnsiHoldsUtf8("\xC4\x81")) {
        EXPECT_EQ(expected.substr(0, 4), "Caf?");
    }
    ExpectPrints("now --format {title} --encoding ansi", expected + "\n");
    // Standard error alike.
    const ProgramRun run = RunProgramUtf8("kelotra-call.exe", "--encoding ansi now --format {" + letter + "}");
    EXPECT_EQ(run.exitCode, 1u);
    EXPECT_NE(run.err.find(AnsiOutput("{" + letter + "}")), std::string::npos) << run.err;
}

// A path of letters that the code page holds in several bytes each: short
// enough in UTF-16 for the wide record, too long in bytes for the ANSI one.
// Each route is judged by its own measure before anything is added.
class ControllerByteLengthTest : public ControllerUnicodeTest {
protected:
    void SetUp() override {
        ControllerUnicodeTest::SetUp();
        const std::string letter = WideLetterOfCodePage();
        if (letter.empty()) GTEST_SKIP() << "a single-byte ANSI code page: a path's bytes are its characters";
        // Folders of 60 letters each: a file name has room for no more bytes.
        path_ = "C:\\kelotra-bytes";
        for (int i = 0; i < 3; ++i) {
            path_ += "\\";
            for (int j = 0; j < 60; ++j) path_ += letter;
        }
        path_ += "\\a.mp3";
        units_ = WideFrom(path_, CP_UTF8).size();
        bytes_ = NarrowTo(WideFrom(path_, CP_UTF8), CP_ACP).size();
        ASSERT_LE(units_, 259u);
        ASSERT_GT(bytes_, 259u);
        files_ = std::make_unique<ScratchFiles>(std::vector<std::string>{"C:\\music\\d.mp3", path_});
        AddThreeSongs();
        player().ClearLog();
    }

    std::string TooManyBytes() const {
        return "the path \"" + path_ + "\" is " + std::to_string(bytes_) +
               " bytes in the ANSI code page, more than the 259 of the ANSI record";
    }

    std::string path_;
    std::size_t units_ = 0;
    std::size_t bytes_ = 0;
    std::unique_ptr<ScratchFiles> files_;
};

TEST_F(ControllerByteLengthTest, APlayerWithTheWideInsertTakesIt) {
    const ProgramRun run = RunProgramUtf8("kelotra-call.exe", "add " + path_);
    EXPECT_EQ(run.exitCode, 0u) << run.err;
    const Logged kAdded[] = {kStatusRequest,
                             kVersionRequest,
                             kVersionRequest,
                             kLengthRequest,
                             {kPlaylist, WM_COPYDATA, 0, kAnyLParam, 114, 524, 3, path_.c_str()},
                             kEnd};
    EXPECT_LOGGED(kAdded);
}

TEST_F(ControllerByteLengthTest, APlayerWithoutItTakesNothing) {
    player().SetProfile("winamp2");
    player().ClearLog();
    const ProgramRun run = RunProgramUtf8("kelotra-call.exe", "add C:\\music\\d.mp3 " + path_);
    EXPECT_EQ(run.exitCode, 1u) << run.err;
    EXPECT_EQ(run.err, "kelotra-call: add: " + TooManyBytes() +
                           ", and the player (version 2.81) takes only that record; it takes any path of up to 259 "
                           "characters from version 5.30 on\n");
    const Logged kAskedOnly[] = {kStatusRequest, kVersionRequest, kEnd};
    EXPECT_LOGGED(kAskedOnly);
    EXPECT_EQ(player().Entries().size(), 3u);
}

TEST_F(ControllerByteLengthTest, AnOlderLibraryTakesNothing) {
    const ProgramRun run = RunProgramUtf8(WithoutTwins(), "add C:\\music\\d.mp3 " + path_);
    EXPECT_EQ(run.exitCode, 1u) << run.err;
    EXPECT_EQ(run.err, "kelotra-call: add: " + TooManyBytes() +
                           ", and kelotra.dll here is too old for the wide record (it has no SetListAddUtf8)\n");
    EXPECT_EQ(player().Entries().size(), 3u);
}

}  // namespace
}  // namespace e2e
