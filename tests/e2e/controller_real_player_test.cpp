// kelotra-call against a player that answers as Winamp 5.9 does: play on an
// empty playlist would wait for the player's open-file dialog, so play,
// toggle and jump refuse it before pressing anything.
#include <cstring>

#include "tests/e2e/controller_fixture.h"

namespace e2e {
namespace {

class ControllerRealPlayerTest : public ControllerTest {};

TEST_F(ControllerRealPlayerTest, PlayToggleAndJumpRefuseAnEmptyPlaylist) {
    for (const char* verb : {"play", "toggle", "jump 1"}) {
        player().ClearLog();
        const std::string name(verb, std::strcspn(verb, " "));
        ExpectRefused(verb, 1, name + ": the playlist is empty: add a file first");
        // The state, the length, and no button.
        const Logged kAskedOnly[] = {kStatusRequest, kLengthRequest, kEnd};
        EXPECT_LOGGED(kAskedOnly) << verb;
    }
    EXPECT_EQ(player().State().status, "stopped");
}

}  // namespace
}  // namespace e2e
