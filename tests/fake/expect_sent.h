// EXPECT_SENT: the messages that reached the fake player, compared with a
// static table ended by an empty entry; a mismatch prints both sequences.
#pragma once

#include <gtest/gtest.h>

#include "tests/fake/fake_player.h"

namespace fake {

inline const Sent kNothing[] = {{}};

::testing::AssertionResult SentEquals(const std::vector<Message>& actual, const Sent* expected);

}  // namespace fake

#define EXPECT_SENT(table) EXPECT_TRUE(::fake::SentEquals(::fake::Player().sent, table))
#define EXPECT_NOTHING_SENT() EXPECT_SENT(::fake::kNothing)
