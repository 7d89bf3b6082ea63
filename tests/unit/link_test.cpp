// The player link: status classification and texts read out of the player.
#include <gtest/gtest.h>

#include <string>

#include "player/link.h"
#include "tests/fake/expect_sent.h"

namespace kelotra {
namespace {

using fake::kMain;
using fake::Player;

// Calls the player link directly: classifying the playback status, sending a request, and copying
// text out of the player's memory. A test scripts the shared fake first, with queued replies or
// bytes at an address, then calls the function and compares its result and, where they matter, the
// messages or system calls recorded. Lists of expected messages end in an empty record.
class LinkTest : public ::testing::Test {
protected:
    void SetUp() override { Player().Reset(); }
};

// Six replies are queued and six calls each send their own request, so a state remembered from an
// earlier call would fail. Only 0, 1 and 3 have a state of their own; 2, 4 and -1 fall to Other.
TEST_F(LinkTest, QueryPlaybackStateClassifiesAFreshReplyEachCall) {
    Player().Reply(PlayerRequest::PlaybackStatus, {0, 1, 2, 3, 4, -1});
    const PlaybackState kExpected[] = {PlaybackState::Stopped, PlaybackState::Playing, PlaybackState::Other,
                                       PlaybackState::Paused,  PlaybackState::Other,   PlaybackState::Other};
    for (PlaybackState state : kExpected) EXPECT_EQ(QueryPlaybackState(FindMainWindow()), state);
    static const fake::Sent kSixStatusRequests[] = {{kMain, kWmUser, 0, 104},
                                                    {kMain, kWmUser, 0, 104},
                                                    {kMain, kWmUser, 0, 104},
                                                    {kMain, kWmUser, 0, 104},
                                                    {kMain, kWmUser, 0, 104},
                                                    {kMain, kWmUser, 0, 104},
                                                    {}};
    EXPECT_SENT(kSixStatusRequests);
}

TEST_F(LinkTest, SendRequestToANullWindowSendsNothingAndGivesZero) {
    Player().mainWindow = false;
    // A reply of 5 is ready, so the 0 shows that the null window was caught before anything was
    // sent.
    Player().Reply(PlayerRequest::ListLength, {5});
    EXPECT_EQ(SendRequest(FindMainWindow(), 0, PlayerRequest::ListLength), 0);
    EXPECT_NOTHING_SENT();
}

TEST_F(LinkTest, SendRequestPassesTheArgumentAsIts32BitPattern) {
    Player().Reply(PlayerRequest::Volume, {-5});
    EXPECT_EQ(SendRequest(FindMainWindow(), kVolumeQuery, PlayerRequest::Volume), -5);
    static const fake::Sent kQuery[] = {{kMain, kWmUser, -666, 122}, {}};
    EXPECT_SENT(kQuery);
}

std::string Read(std::int32_t address) { return ReadPlayerText(FindMainWindow(), address).text; }

// The read covers 256 bytes but a text has at most 255 characters, so 256 times y loses its last
// byte. The 0xEE bytes after abc show that nothing behind the NUL is kept.
TEST_F(LinkTest, ReadPlayerTextTakesTheTextBeforeTheFirstNul) {
    const std::string k255(255, 'x');
    const struct {
        std::string bytes;  // the 256 bytes at the address
        std::string text;
    } kCases[] = {
        {std::string("abc\0", 4) + std::string(252, '\xEE'), "abc"},
        {std::string(256, '\0'), ""},
        {k255 + std::string(1, '\0'), k255},
        {std::string(256, 'y'), std::string(255, 'y')},  // no NUL at all: the first 255 bytes
    };
    for (const auto& c : kCases) {
        Player().Reset();
        Player().PutText(0x5000, c.bytes);
        EXPECT_EQ(Read(0x5000), c.text);
        EXPECT_EQ(Player().openProcesses, 0);
    }
}

TEST_F(LinkTest, ReadPlayerTextOpensReadsAndClosesOncePerText) {
    Player().PutText(0x5000, std::string("abc") + std::string(253, '\0'));
    Read(0x5000);
    const std::vector<std::string> kCalls = {"FindWindowA Winamp v1.x", "GetWindowThreadProcessId",
                                             "OpenProcess 2035711 4242", "ReadProcessMemory 20480 256", "CloseHandle"};
    EXPECT_EQ(Player().calls, kCalls);
}

TEST_F(LinkTest, ReadPlayerTextGivesTheEmptyTextWhenAStepFails) {
    const struct {
        const char* name;
        void (*arrange)();
    } kCases[] = {
        {"no owning process", [] { Player().processId = 0; }},
        {"open refused", [] { Player().processOpens = false; }},
        {"nothing at the address", [] { Player().memory.clear(); }},
        {"partial read", [] { Player().PutText(0x5000, "abcdef"); }},
    };
    for (const auto& c : kCases) {
        Player().Reset();
        // Starts from a readable text, so the empty result comes from the one step each row
        // breaks. The six bytes of the partial read are dropped too, not given as a short text.
        Player().PutText(0x5000, std::string(256, 'z'));
        c.arrange();
        EXPECT_EQ(Read(0x5000), "") << c.name;
        EXPECT_EQ(Player().openProcesses, 0) << c.name;
    }
}

}  // namespace
}  // namespace kelotra
