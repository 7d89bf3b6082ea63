// GetVersio through the real DLL: the library's own version, whatever the
// argument, with or without a player, and without a word to any window.
#include "tests/e2e/fixture.h"

namespace e2e {
namespace {

class VersionTest : public E2eTest {};

TEST_F(VersionTest, AnswersTwoPointSixWithOrWithoutAPlayer) {
    for (const char* windows : {"main,playlist", "none", "studio", "playlist"}) {
        player().SetWindows(windows);
        player().ClearLog();
        for (const char* argument : {"", "anything at all", "GETVERSIO", "2.5"}) {
            EXPECT_EQ(Call("GetVersio", argument), "2.6") << windows << " / \"" << argument << '"';
        }
        EXPECT_NOTHING_LOGGED() << windows;
    }
}

TEST_F(VersionTest, WritesOnlyItsResultIntoALongArgument) {
    const Outcome outcome = CallExport("GetVersio", std::string(kBufferSize - 1, 'x'));
    EXPECT_EQ(outcome.text, "2.6");
    EXPECT_TRUE(outcome.bufferEndIntact);
    EXPECT_EQ(outcome.returned, 3);
    EXPECT_EQ(outcome.conventionBroken, "");
}

}  // namespace
}  // namespace e2e
