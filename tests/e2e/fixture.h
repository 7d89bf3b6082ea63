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
};

}  // namespace e2e
