// Two players on one desktop, as users have them: a second instance, or
// another version, beside the first. Every message of one library call
// reaches one player: the one whose main window FindWindowA finds (the
// highest "Winamp v1.x" in the z-order), its editor included, whichever
// player's editor a search by class alone would find first.
#include <string>
#include <vector>

#include "tests/e2e/fixture.h"

namespace e2e {
namespace {

constexpr char kMainClass[] = "Winamp v1.x";
constexpr char kEditorClass[] = "Winamp PE";
constexpr char kRenamedClass[] = "Winamp v1.x (second)";
constexpr char kNewSong[] = "C:\\New\\Song.mp3";
constexpr char kOnlySong[] = "C:\\New\\Only.mp3";

// Above every other top-level window, without activating it.
void RaiseToTop(HWND window) { SetWindowPos(window, HWND_TOP, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE | SWP_NOACTIVATE); }

std::vector<std::string> Files(Standin& player) {
    std::vector<std::string> files;
    for (const Entry& entry : player.Entries()) files.push_back(entry.file);
    return files;
}

// One call, what it leaves, the messages the player it found must have had
// (after the editor request under the modern skin) and the files it then holds.
struct CallCase {
    const char* name;
    const char* argument;
    const char* result;
    bool asksForEditor;  // an editor command: under the modern skin the main window names the editor first
    std::vector<Logged> sent;
    std::vector<std::string> files;
};

const std::vector<CallCase>& Cases() {
    static const std::vector<CallCase> kCases = {
        {"GetListLength", "", "2", false, {{kMain, WM_USER, 0, 124}}, {"C:\\Found\\1.mp3", "C:\\Found\\2.mp3"}},
        {"GetListTitle",
         "2",
         "Found - Two",
         false,
         {{kMain, WM_USER, 0, 124}, {kMain, WM_USER, 1, 212}},
         {"C:\\Found\\1.mp3", "C:\\Found\\2.mp3"}},
        {"SetListAdd",
         kNewSong,
         "1",
         true,
         {{kMain, WM_USER, 0, 124}, {kPlaylist, WM_COPYDATA, 0, kAnyLParam, 106, 264, 2, kNewSong}},
         {"C:\\Found\\1.mp3", "C:\\Found\\2.mp3", kNewSong}},
        {"SetListRemove",
         "1",
         "1",
         true,
         {{kMain, WM_USER, 0, 124}, {kPlaylist, WM_USER, 104, 0}},
         {"C:\\Found\\2.mp3"}},
        {"SetListFile",
         kOnlySong,
         "1",
         true,
         {{kMain, WM_USER, 0, 124},
          {kMain, WM_USER, 0, 101},
          {kPlaylist, WM_COPYDATA, 0, kAnyLParam, 106, 264, 2, kOnlySong}},
         {kOnlySong}},
    };
    return kCases;
}

class TwoPlayers : public E2eTest {
protected:
    void TearDown() override { other_.Stop(); }

    // Both players afresh: the one the library must reach with two entries,
    // the other with three, both logs empty.
    void Prepare(Standin& found, Standin& passed, const char* foundSkin) {
        found.Reset();
        passed.Reset();
        found.SetSkin(foundSkin);
        found.Add("C:\\Found\\1.mp3", "Found - One", 100);
        found.Add("C:\\Found\\2.mp3", "Found - Two", 200);
        for (const char* file : {"C:\\Passed\\1.mp3", "C:\\Passed\\2.mp3", "C:\\Passed\\3.mp3"}) {
            passed.Add(file, "Passed", 300);
        }
    }

    // Each call, against fresh lists arranged by `arrange`: all of its
    // messages reached `found`, none `passed`, whose list stays whole.
    template <typename Arrange>
    void ExpectEachCallReachesOnePlayer(Standin& found, Standin& passed, bool modern, Arrange arrange) {
        for (const CallCase& c : Cases()) {
            SCOPED_TRACE(c.name);
            Prepare(found, passed, modern ? "modern" : "classic");
            arrange();
            const std::vector<std::string> passedFiles = Files(passed);
            found.ClearLog();
            passed.ClearLog();
            EXPECT_EQ(Call(c.name, c.argument), c.result);
            std::vector<Logged> sent;
            if (modern && c.asksForEditor) sent.push_back({kMain, WM_USER, 1, 260});
            sent.insert(sent.end(), c.sent.begin(), c.sent.end());
            sent.push_back({});
            EXPECT_TRUE(LoggedEquals(found.Log(), sent.data()));
            EXPECT_TRUE(LoggedEquals(passed.Log(), kNothingLogged)) << "the other player was sent to";
            EXPECT_EQ(Files(found), c.files);
            EXPECT_EQ(Files(passed), passedFiles);
        }
    }

    Standin other_;
};

// The newer player under a modern skin: its editor is a child window that
// only its main window names (260); the one top-level "Winamp PE" is the
// older player's.
class TwoPlayersNewerModernTest : public TwoPlayers {};

TEST_F(TwoPlayersNewerModernTest, EveryMessageOfACallReachesTheNewerPlayer) {
    ASSERT_TRUE(other_.Start());
    ExpectEachCallReachesOnePlayer(other_, player(), true, [&] {
        RaiseToTop(other_.TopLevelWindow(kMainClass));
        ASSERT_EQ(FindWindowA(kMainClass, nullptr), other_.TopLevelWindow(kMainClass));
        ASSERT_EQ(FindWindowA(kEditorClass, nullptr), player().TopLevelWindow(kEditorClass));
        ASSERT_EQ(other_.TopLevelWindow(kEditorClass), nullptr) << "the skin holds the newer player's editor";
    });
}

// Both classic, each editor top-level; the second a second instance, or
// one whose main window's class is renamed (its editor keeps "Winamp PE").
// The first player's main window is found, the second's editor comes first
// in the z-order: the edits still go to the first player's editor.
class TwoClassicPlayersTest : public TwoPlayers, public ::testing::WithParamInterface<const char*> {};

TEST_P(TwoClassicPlayersTest, TheEditorOfThePlayerFoundGetsTheEdits) {
    ASSERT_TRUE(other_.Start(GetParam()));
    const bool renamed = std::string(GetParam()).find("--class") != std::string::npos;
    HWND otherMain = other_.TopLevelWindow(renamed ? kRenamedClass : kMainClass);
    ASSERT_NE(otherMain, nullptr);
    if (renamed) {
        EXPECT_EQ(other_.TopLevelWindow(kMainClass), nullptr) << "only the main window's class is renamed";
    }
    ExpectEachCallReachesOnePlayer(player(), other_, false, [&] {
        RaiseToTop(player().TopLevelWindow(kMainClass));
        RaiseToTop(other_.TopLevelWindow(kEditorClass));
        ASSERT_EQ(FindWindowA(kMainClass, nullptr), player().TopLevelWindow(kMainClass));
        ASSERT_EQ(FindWindowA(kEditorClass, nullptr), other_.TopLevelWindow(kEditorClass));
    });
}

INSTANTIATE_TEST_SUITE_P(SecondInstanceOrRenamed, TwoClassicPlayersTest,
                         ::testing::Values("", "--class \"Winamp v1.x (second)\""));

}  // namespace
}  // namespace e2e
