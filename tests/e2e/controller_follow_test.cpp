// kelotra-call now --follow: a line at start, one more on each change and
// none while nothing changes, exit 3 when the player goes, and with --wait
// on again when a new player comes. Waits have generous bounds and measure
// nothing.
#include "tests/e2e/controller_fixture.h"

namespace e2e {
namespace {

class ControllerFollowTest : public ControllerTest {};

constexpr char kFollowTitle[] = "now --follow --interval 0.1 --format {title}";

TEST_F(ControllerFollowTest, PrintsAgainOnlyWhenTheLineChangesAndEndsWithThePlayer) {
    PlaySecondOfThreeSongs();
    RunningProgram follow("kelotra-call.exe", kFollowTitle);
    ASSERT_TRUE(follow.started());
    ASSERT_TRUE(follow.WaitForLines(1)) << follow.Out();
    EXPECT_EQ(follow.Out(), "Artist B - Song B\n");
    // Polled many times meanwhile, the line has not changed: printed once.
    player().SetVolume(10);
    ASSERT_TRUE(follow.WaitForLines(1));
    player().Select(2);
    ASSERT_TRUE(follow.WaitForLines(2)) << follow.Out();
    player().Select(0);
    ASSERT_TRUE(follow.WaitForLines(3)) << follow.Out();
    player().Stop();
    DWORD exitCode = 0;
    std::string err;
    ASSERT_TRUE(follow.WaitForExit(exitCode, err));
    EXPECT_EQ(exitCode, 3u);
    EXPECT_NE(err.find("the player is not running"), std::string::npos) << err;
    EXPECT_EQ(follow.Out(), "Artist B - Song B\nArtist C - Song C\nArtist A - Song A\n");
}

TEST_F(ControllerFollowTest, FollowsAsJson) {
    PlaySecondOfThreeSongs();
    RunningProgram follow("kelotra-call.exe", "now --json --follow --interval 0.1");
    ASSERT_TRUE(follow.WaitForLines(1)) << follow.Out();
    player().SetVolume(0);
    ASSERT_TRUE(follow.WaitForLines(2)) << follow.Out();
    const std::string out = follow.Out();
    const std::string second = out.substr(out.find('\n') + 1);
    EXPECT_NE(out.find("\"volume\":78"), std::string::npos) << out;
    EXPECT_NE(second.find("\"volume\":0,"), std::string::npos) << out;
}

// A new stand-in is stopped from its first message on: its status line
// cannot catch it half set up.
constexpr char kFollowStatus[] = "now --follow --wait --interval 0.1 --format {status}";

TEST_F(ControllerFollowTest, WaitOutlastsThePlayerAndGoesOnWithTheNext) {
    PlaySecondOfThreeSongs();
    RunningProgram follow("kelotra-call.exe", kFollowStatus);
    ASSERT_TRUE(follow.WaitForLines(1)) << follow.Out();
    player().Stop();
    ASSERT_TRUE(player().Start());
    ASSERT_TRUE(follow.WaitForLines(2)) << follow.Out();
    EXPECT_EQ(follow.Out(), "Playing\nStopped\n");
    DWORD exitCode = 0;
    std::string err;
    EXPECT_FALSE(follow.WaitForExit(exitCode, err, 0)) << "ended with " << exitCode << ": " << err;
}

TEST_F(ControllerFollowTest, WaitStartsWithoutAPlayer) {
    player().Stop();
    RunningProgram follow("kelotra-call.exe", kFollowStatus);
    ASSERT_TRUE(player().Start());
    ASSERT_TRUE(follow.WaitForLines(1)) << follow.Out();
    EXPECT_EQ(follow.Out(), "Stopped\n");
}

TEST_F(ControllerFollowTest, WithoutAPlayerFollowEndsAtOnce) {
    player().SetWindows("none");
    ExpectRefused(kFollowTitle, 3, "the player is not running");
}

}  // namespace
}  // namespace e2e
