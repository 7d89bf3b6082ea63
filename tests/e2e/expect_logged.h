// EXPECT_LOGGED: the messages that reached the stand-in since the case began
// (or since ClearLog), compared with a static table ended by an empty entry;
// a mismatch prints both sequences.
//
//   const e2e::Logged kPlay[] = {{kMain, WM_COMMAND, 40045, 0}, {}};
//   EXPECT_LOGGED(kPlay);
//
// For WM_COPYDATA give kAnyLParam and the block's dwData, cbData, and the
// insert record's position and path.
#pragma once

#include <gtest/gtest.h>

#include "tests/e2e/standin_client.h"

namespace e2e {

struct Logged {
    Kind window = kNoWindow;
    std::uint32_t message = 0;
    std::int64_t wParam = 0;
    std::int64_t lParam = 0;
    std::uint32_t dwData = 0;
    std::uint32_t cbData = 0;
    std::int32_t position = 0;
    const char* path = nullptr;
};

inline const Logged kNothingLogged[] = {{}};

::testing::AssertionResult LoggedEquals(const std::vector<LoggedMessage>& actual, const Logged* expected);

}  // namespace e2e

#define EXPECT_LOGGED(table) EXPECT_TRUE(::e2e::LoggedEquals(::e2e::SharedStandin().Log(), table))
#define EXPECT_NOTHING_LOGGED() EXPECT_LOGGED(::e2e::kNothingLogged)
