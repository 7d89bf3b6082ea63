// GetTime, GetPosition, SetPosition and the stream figures.
#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

#include "frame/commands.h"
#include "tests/fake/call_command.h"
#include "tests/fake/expect_sent.h"

namespace kelotra {
namespace {

using fake::kMain;
using fake::Player;
using fake::Sent;

// Scripts the fake player's answers, calls a time or stream command and compares both its text and
// the exact requests it sent. The order of requests matters: the reading commands ask for their
// figure before the state, while a jump asks the state first and then the length. Expected request
// lists end with an empty entry. The fake player is shared, so it is reset before each case.
constexpr std::int32_t kStopped = 0, kPlaying = 1, kPaused = 3, kOtherState = 2;

std::string Call(void (*command)(char*), const char* argument) { return fake::CallCommand(command, argument); }

// Fits only a command that asks length before position: the other way round, 245 and 1000 would be
// taken as 1000 s and 245 ms.
void Arrange(std::int32_t status, std::int32_t lengthSeconds, std::int32_t positionMs) {
    Player().Reset();
    Player().Reply(PlayerRequest::PlaybackStatus, {status});
    // OutputTime answers by its argument: the fake scripts by request, so
    // requests that ask length and position in a known order get a sequence.
    Player().Reply(PlayerRequest::OutputTime, {lengthSeconds, positionMs});
}

// The third field picks the figure asked with request 105: 1 is the length in seconds, 0 the
// position in milliseconds.
const Sent kLengthPosition[] = {{kMain, kWmUser, 1, 105}, {kMain, kWmUser, 0, 105}, {}};
const Sent kLengthPositionStatus[] = {{kMain, kWmUser, 1, 105}, {kMain, kWmUser, 0, 105}, {kMain, kWmUser, 0, 104}, {}};

// A length of 0 or more leads to the state request, and a stopped player then turns the answer
// into 0. A negative length skips the state and looks at the position: with length -1, position 1
// gives Live and position 0 gives 0.
TEST(GetTime, ReportsTheLengthOrLive) {
    const struct {
        std::int32_t status, length, position;
        const char* result;
        const Sent* requests;
    } kCases[] = {
        {kPlaying, 245, 1000, "245", kLengthPositionStatus},
        {kPaused, 245, 0, "245", kLengthPositionStatus},
        {kOtherState, 245, 0, "245", kLengthPositionStatus},
        {kStopped, 245, -1, "0", kLengthPositionStatus},
        {kPlaying, 0, 0, "0", kLengthPositionStatus},
        {kPlaying, -1, 0, "0", kLengthPosition},
        {kPlaying, -1, -1, "0", kLengthPosition},
        {kPlaying, -1, 1, "Live", kLengthPosition},
        {kStopped, -1, 1, "Live", kLengthPosition},  // the state is not asked on this path
        {kPlaying, INT32_MIN, INT32_MAX, "Live", kLengthPosition},
    };
    for (const auto& c : kCases) {
        Arrange(c.status, c.length, c.position);
        EXPECT_EQ(Call(GetTime, "x"), c.result) << c.status << " " << c.length << " " << c.position;
        EXPECT_SENT(c.requests);
    }
}

// The milliseconds are divided by 1,000 and the rest is dropped, so 59999 gives 59. Position -1
// gives 0 without asking the state; otherwise the state is asked afterwards, and stopped gives 0
// even at 5000 ms.
TEST(GetPosition, ReportsWholeSecondsWhileNotStopped) {
    static const Sent kPosition[] = {{kMain, kWmUser, 0, 105}, {}};
    static const Sent kPositionStatus[] = {{kMain, kWmUser, 0, 105}, {kMain, kWmUser, 0, 104}, {}};
    const struct {
        std::int32_t status, position;
        const char* result;
        const Sent* requests;
    } kCases[] = {
        {kPlaying, 61500, "61", kPositionStatus},
        {kPaused, 59999, "59", kPositionStatus},
        {kPlaying, 999, "0", kPositionStatus},
        {kPlaying, 0, "0", kPositionStatus},
        {kStopped, 5000, "0", kPositionStatus},
        {kPlaying, -1, "0", kPosition},
        {kPlaying, INT32_MAX, "2147483", kPositionStatus},
    };
    for (const auto& c : kCases) {
        Player().Reset();
        Player().Reply(PlayerRequest::PlaybackStatus, {c.status});
        Player().Reply(PlayerRequest::OutputTime, {c.position});
        EXPECT_EQ(Call(GetPosition, ""), c.result);
        EXPECT_SENT(c.requests);
    }
}

// A target is accepted up to and including the length, and a stopped player is refused before the
// length is asked. The limit applies to the target after its conversion to 32-bit milliseconds,
// which is why 4294968 passes for a length of 0.
TEST(SetPosition, JumpsWithinTheSongOnly) {
    static const Sent kStatus[] = {{kMain, kWmUser, 0, 104}, {}};
    static const Sent kStatusLength[] = {{kMain, kWmUser, 0, 104}, {kMain, kWmUser, 1, 105}, {}};
    const struct {
        const char* argument;
        std::int32_t status, length;
        const char* result;
        std::int64_t jumpMs;  // -1: no jump may be sent
        const Sent* before;   // what precedes the jump
    } kCases[] = {
        {"90", kPlaying, 90, "1", 90000, kStatusLength},  // the very end is allowed
        {"91", kPlaying, 90, "0", -1, kStatusLength},
        {"", kPaused, 0, "1", 0, kStatusLength},
        {"12.7", kOtherState, 12, "1", 12000, kStatusLength},
        {"  +30s", kPlaying, 100, "1", 30000, kStatusLength},
        {"0", kPlaying, -1, "0", -1, kStatusLength},  // a stream refuses every target
        {"10", kStopped, 100, "0", -1, kStatus},
        {"2147483", kPlaying, 2147483, "1", 2147483000, kStatusLength},
        // 4,294,968 s is 704 ms once the product wraps, and 0 s is within any song.
        {"4294968", kPlaying, 0, "1", 704, kStatusLength},
        {"-2147483648", kPlaying, 10, "1", 0, kStatusLength},  // the product wraps to 0 ms
    };
    for (const auto& c : kCases) {
        Player().Reset();
        Player().Reply(PlayerRequest::PlaybackStatus, {c.status});
        Player().Reply(PlayerRequest::OutputTime, {c.length});
        EXPECT_EQ(Call(SetPosition, c.argument), c.result) << c.argument;
        std::vector<Sent> expected;
        for (const Sent* s = c.before; s->window != fake::kNoWindow; ++s) expected.push_back(*s);
        // 0 is a valid jump, as the empty argument shows, so only a negative value stands for no
        // jump.
        if (c.jumpMs >= 0) expected.push_back({kMain, kWmUser, c.jumpMs, 106});
        // The list is handed on as a bare pointer, so it needs the end entry that the loop above
        // did not copy.
        expected.push_back({});
        EXPECT_SENT(expected.data()) << c.argument;
    }
}

TEST(SetPosition, ANegativeTargetSendsNothing) {
    // 2,147,484 s wraps to -2,147,483,296 ms.
    for (const char* argument : {"-5", "-1", "2147484"}) {
        Player().Reset();
        Player().Reply(PlayerRequest::PlaybackStatus, {kPlaying});
        // Playing and the largest length rule out the other grounds for refusal, so the 0 comes
        // from the sign alone, tested before the player is asked.
        Player().Reply(PlayerRequest::OutputTime, {INT32_MAX});
        EXPECT_EQ(Call(SetPosition, argument), "0") << argument;
        EXPECT_NOTHING_SENT();
    }
}

// A stopped player turns the figure into 0, but only after it was asked for. Otherwise the reply
// goes out as it came, even -1.
TEST(StreamInfo, AsksTheFigureBeforeTheState) {
    const struct {
        void (*command)(char*);
        std::int64_t figure;
    } kCommands[] = {{GetKhz, 0}, {GetBitrate, 1}, {GetChannels, 2}};
    const struct {
        std::int32_t status, reply;
        const char* result;
    } kCases[] = {{kPlaying, 44, "44"}, {kPaused, 128, "128"}, {kOtherState, -1, "-1"}, {kStopped, 44, "0"}};
    for (const auto& command : kCommands) {
        for (const auto& c : kCases) {
            Player().Reset();
            Player().Reply(PlayerRequest::PlaybackStatus, {c.status});
            Player().Reply(PlayerRequest::StreamInfo, {c.reply});
            EXPECT_EQ(Call(command.command, ""), c.result);
            const Sent kInfoStatus[] = {{kMain, kWmUser, command.figure, 126}, {kMain, kWmUser, 0, 104}, {}};
            EXPECT_SENT(kInfoStatus);
        }
    }
}

TEST(TimeCommands, WithoutThePlayerGiveZeroAndSendNothing) {
    for (auto command : {GetTime, GetPosition, SetPosition, GetKhz, GetBitrate, GetChannels}) {
        Player().Reset();
        // Must follow the reset, which brings the window back. The argument 10 is a valid target,
        // so the sign check is not what stops SetPosition.
        Player().mainWindow = false;
        EXPECT_EQ(Call(command, "10"), "0");
        EXPECT_NOTHING_SENT();
    }
}

}  // namespace
}  // namespace kelotra
