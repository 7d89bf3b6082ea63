// Control, GetMode, CloseWinamp and RestartWinamp against the fake player.
#include <gtest/gtest.h>

#include <cstring>
#include <string>

#include "frame/commands.h"
#include "tests/fake/call_command.h"
#include "tests/fake/expect_sent.h"

namespace kelotra {
namespace {

using fake::kMain;
using fake::Player;
using fake::Sent;

// Runs the commands that steer the player against a fake one, and checks the answer and the exact
// messages sent, or that there were none. The fixture resets the shared fake before each test, and
// the loops reset it again for each case, since messages would otherwise pile up from one case to
// the next. A missing player is simulated by dropping the main window after the reset.
class TransportTest : public ::testing::Test {
protected:
    void SetUp() override { Player().Reset(); }
    std::string Call(void (*command)(char*), const char* argument) { return fake::CallCommand(command, argument); }
};

// The keyword comes back in lower case as the answer, so PLAY gives play. The button number
// travels in the third field of a command message.
TEST_F(TransportTest, ControlPressesEachButtonAndLeavesTheFoldedKeyword) {
    const struct {
        const char* argument;
        const char* result;
        std::int64_t button;
    } kCases[] = {
        {"play", "play", 40045},   {"PLAY", "play", 40045}, {"stop", "stop", 40047},
        {"Pause", "pause", 40046}, {"next", "next", 40048}, {"Previous", "previous", 40044},
    };
    for (const auto& c : kCases) {
        Player().Reset();
        EXPECT_EQ(Call(Control, c.argument), c.result);
        const Sent kButton[] = {{kMain, kWmCommand, c.button, 0}, {}};
        EXPECT_SENT(kButton) << c.argument;
    }
}

TEST_F(TransportTest, ControlRefusesAnythingButAWholeKeyword) {
    // Blanks are not trimmed, and neither a shortened nor a lengthened keyword matches. The byte
    // in place of the a is no letter to the folding and stays a mismatch.
    for (const char* argument : {"", " play", "play ", "prev", "plays", "p\xC4use"}) {
        Player().Reset();
        EXPECT_EQ(Call(Control, argument), "0") << '"' << argument << '"';
        EXPECT_NOTHING_SENT();
    }
}

TEST_F(TransportTest, ControlWithoutThePlayerSendsNothing) {
    // Both buttons and switches are covered: without a window, not even the query for a switch's
    // position goes out.
    for (const char* argument : {"play", "shuffle", "repeat", "junk"}) {
        Player().Reset();
        Player().mainWindow = false;
        EXPECT_EQ(Call(Control, argument), "0");
        EXPECT_NOTHING_SENT();
    }
}

// A switch takes two steps: a query for its position, then a message setting the opposite, so 0
// sends 1 and 1 sends 0. A reply such as 2, -1 or 7 has no opposite, so the answer is 0 and only
// the query went out.
TEST_F(TransportTest, ControlTogglesASwitchFromItsQueriedPosition) {
    const struct {
        const char* argument;
        PlayerRequest query;
        std::int32_t position;
        const char* result;
        Sent expected[3];
    } kCases[] = {
        {"shuffle",
         PlayerRequest::QueryShuffle,
         0,
         "shuffle",
         {{kMain, kWmUser, 0, 250}, {kMain, kWmUser, 1, 252}, {}}},
        {"SHUFFLE",
         PlayerRequest::QueryShuffle,
         1,
         "shuffle",
         {{kMain, kWmUser, 0, 250}, {kMain, kWmUser, 0, 252}, {}}},
        {"shuffle", PlayerRequest::QueryShuffle, 2, "0", {{kMain, kWmUser, 0, 250}, {}}},
        {"shuffle", PlayerRequest::QueryShuffle, -1, "0", {{kMain, kWmUser, 0, 250}, {}}},
        {"repeat", PlayerRequest::QueryRepeat, 0, "repeat", {{kMain, kWmUser, 0, 251}, {kMain, kWmUser, 1, 253}, {}}},
        {"Repeat", PlayerRequest::QueryRepeat, 1, "repeat", {{kMain, kWmUser, 0, 251}, {kMain, kWmUser, 0, 253}, {}}},
        {"repeat", PlayerRequest::QueryRepeat, 7, "0", {{kMain, kWmUser, 0, 251}, {}}},
    };
    for (const auto& c : kCases) {
        Player().Reset();
        Player().Reply(c.query, {c.position});
        EXPECT_EQ(Call(Control, c.argument), c.result) << c.argument << " " << c.position;
        EXPECT_SENT(c.expected);
    }
}

// Unlike the toggle, a reply outside 0 and 1 is not refused here: -1 comes back as -1.
TEST_F(TransportTest, GetModeReportsTheSwitchReplyUnchanged) {
    const struct {
        const char* argument;
        PlayerRequest query;
        std::int32_t reply;
        const char* result;
        std::int64_t number;
    } kCases[] = {
        {"shuffle", PlayerRequest::QueryShuffle, 1, "1", 250},
        {"Repeat", PlayerRequest::QueryRepeat, 1, "1", 251},
        {"repeat", PlayerRequest::QueryRepeat, -1, "-1", 251},
        {"SHUFFLE", PlayerRequest::QueryShuffle, 0, "0", 250},
    };
    for (const auto& c : kCases) {
        Player().Reset();
        Player().Reply(c.query, {c.reply});
        EXPECT_EQ(Call(GetMode, c.argument), c.result);
        const Sent kQuery[] = {{kMain, kWmUser, 0, c.number}, {}};
        EXPECT_SENT(kQuery);
    }
}

// 0 is a genuine switch position, so failure has a number of its own. An unknown keyword and a
// missing player both give 900.
TEST_F(TransportTest, GetModeFailsWith900AndSendsNothing) {
    for (const char* argument : {"play", "", "shuffle "}) {
        Player().Reset();
        EXPECT_EQ(Call(GetMode, argument), "900");
        EXPECT_NOTHING_SENT();
    }
    Player().Reset();
    Player().mainWindow = false;
    EXPECT_EQ(Call(GetMode, "shuffle"), "900");
    EXPECT_NOTHING_SENT();
}

TEST_F(TransportTest, CloseAndRestartSendTheirMessageAndIgnoreTheArgument) {
    static const Sent kClose[] = {{kMain, kWmClose, 0, 0}, {}};
    static const Sent kRestart[] = {{kMain, kWmUser, 0, 135}, {}};
    const struct {
        void (*command)(char*);
        const Sent* expected;
    } kCases[] = {{CloseWinamp, kClose}, {RestartWinamp, kRestart}};
    for (const auto& c : kCases) {
        for (const char* argument : {"", "PLAY", "1"}) {
            Player().Reset();
            // The restart reply is scripted as 0 and the answer is still 1, so success does not
            // depend on what the player returns.
            Player().Reply(PlayerRequest::Restart, {0});
            EXPECT_EQ(Call(c.command, argument), "1");
            EXPECT_SENT(c.expected);

            // Clears the message of the first call; without this the check for nothing sent would
            // find it.
            Player().Reset();
            Player().mainWindow = false;
            EXPECT_EQ(Call(c.command, argument), "0");
            EXPECT_NOTHING_SENT();
        }
    }
}

}  // namespace
}  // namespace kelotra
