// GetRating and SetRating against the fake player: requests 640 and 639 to
// the main window, the reply in decimal; a rating beyond 0..5 and a missing
// player send nothing.
#include <gtest/gtest.h>

#include <string>

#include "frame/commands.h"
#include "tests/fake/call_command.h"
#include "tests/fake/expect_sent.h"

namespace kelotra {
namespace {

using fake::kMain;
using fake::Player;
using fake::Sent;

class RatingTest : public ::testing::Test {
protected:
    void SetUp() override { Player().Reset(); }
    static std::string Call(void (*command)(char*), const std::string& argument) {
        return fake::CallCommand(command, argument);
    }
};

TEST_F(RatingTest, GetRatingAsksTheEntryAtTheListPosition) {
    Player().Reply(PlayerRequest::QueryRating, {3, -2});
    EXPECT_EQ(Call(GetRating, "junk"), "3");
    EXPECT_EQ(Call(GetRating, ""), "-2");  // as the player answers
    const Sent kTwice[] = {{kMain, kWmUser, 0, 640}, {kMain, kWmUser, 0, 640}, {}};
    EXPECT_SENT(kTwice);
}

TEST_F(RatingTest, SetRatingSendsARatingFrom0To5) {
    const struct {
        const char* argument;
        std::int64_t sent;  // -1: nothing
    } kCases[] = {
        {"0", 0},   {"5", 5},  {" +4", 4}, {"3 stars", 3},     {"", 0},           {"x", 0}, {"6", -1},
        {"-1", -1}, {"-0", 0}, {"99", -1}, {"2147483648", -1}, {"4294967301", 5},
    };
    for (const auto& c : kCases) {
        Player().Reset();
        Player().Reply(PlayerRequest::ChangeRating, {1});
        EXPECT_EQ(Call(SetRating, c.argument), c.sent < 0 ? "0" : "1") << c.argument;
        if (c.sent < 0) {
            EXPECT_NOTHING_SENT() << c.argument;
            continue;
        }
        const Sent kSet[] = {{kMain, kWmUser, c.sent, 639}, {}};
        EXPECT_SENT(kSet) << c.argument;
    }
    // The reply as it came: 0 from a player without the media library.
    Player().Reset();
    EXPECT_EQ(Call(SetRating, "2"), "0");
}

TEST_F(RatingTest, WithoutThePlayerBothSendNothing) {
    Player().mainWindow = false;
    EXPECT_EQ(Call(GetRating, ""), "0");
    EXPECT_EQ(Call(SetRating, "3"), "0");
    EXPECT_NOTHING_SENT();
}

}  // namespace
}  // namespace kelotra
