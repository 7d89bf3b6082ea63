// The fixture of every end-to-end case: the shared stand-in, reset to a
// fresh player (main window and playlist editor, empty list, stopped, clock
// frozen, nothing scripted, empty log) before the case begins.
#pragma once

#include <gtest/gtest.h>

#include "tests/e2e/expect_logged.h"
#include "tests/e2e/host.h"
#include "tests/e2e/standin_client.h"

namespace e2e {

class E2eTest : public ::testing::Test {
protected:
    void SetUp() override { player().Reset(); }
    static Standin& player() { return SharedStandin(); }

    // The playlist most cases use: three songs of 200, 180 and 240 s.
    static void AddThreeSongs() {
        player().Add("C:\\music\\a.mp3", "Artist A - Song A", 200);
        player().Add("C:\\music\\b.mp3", "Artist B - Song B", 180);
        player().Add("C:\\music\\c.mp3", "Artist C - Song C", 240);
    }
    // Those songs with the second playing at 61.5 s, the clock standing still.
    static void PlaySecondOfThreeSongs() {
        AddThreeSongs();
        player().Select(1);
        player().SetStatus("playing");
        player().SetPosition(61500);
    }
};

}  // namespace e2e
