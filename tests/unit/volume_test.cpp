// GetVolume, SetVolume and GetWinampVersion.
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

std::string Call(void (*command)(char*), const char* argument) { return fake::CallCommand(command, argument); }

TEST(GetVolume, PassesTheReplyOnUnchanged) {
    static const Sent kQuery[] = {{kMain, kWmUser, -666, 122}, {}};
    // 300 and -1 lie outside the range SetVolume accepts, so a clamp or a mask in GetVolume would
    // show here. The argument "12" must not matter.
    for (std::int32_t reply : {0, 200, 255, 300, -1}) {
        Player().Reset();
        Player().Reply(PlayerRequest::Volume, {reply});
        EXPECT_EQ(Call(GetVolume, "12"), std::to_string(reply));
        EXPECT_SENT(kQuery);
    }
}

TEST(SetVolume, SendsLevelsFrom0To255) {
    // Leading blanks and a plus sign are skipped and reading stops at the first character that is
    // no digit, so "128.9" gives 128; a text without a number counts as 0. 256 and -1 are the
    // nearest values refused.
    const struct {
        const char* argument;
        const char* result;
        std::int64_t sent;  // -1: nothing may be sent
    } kCases[] = {
        {"255", "255", 255},        {"0", "0", 0},          {"", "0", 0},        {"loud", "0", 0},
        {"+077", "77", 77},         {"128.9", "128", 128},  {"  12 ", "12", 12}, {"256", "900", -1},
        {"-1", "900", -1},          {"4294967296", "0", 0},  // wraps to 0
        {"-2147483648", "900", -1},
    };
    for (const auto& c : kCases) {
        Player().Reset();
        EXPECT_EQ(Call(SetVolume, c.argument), c.result) << c.argument;
        if (c.sent < 0) {
            EXPECT_NOTHING_SENT();
        } else {
            const Sent kSet[] = {{kMain, kWmUser, c.sent, 122}, {}};
            EXPECT_SENT(kSet);
        }
    }
}

TEST(GetWinampVersion, FormatsTheVersionByKeyword) {
    // The keyword must match whole, in either case: " dec" and "decimal" get the default form.
    // That form takes the first, second and fourth lowercase hex digits, with a dot after the
    // first: 0x12345 gives "1.24", 0x123 has no fourth digit and gives "1.2". Decimal is signed,
    // octal unsigned.
    const struct {
        const char* argument;
        std::int32_t version;
        const char* result;
    } kCases[] = {
        {"dec", 0x5092, "20626"},   {"DEC", -1, "-1"},        {"Dec", 0, "0"},       {"oct", 0x5092, "50222"},
        {"OCT", -1, "37777777777"}, {"", 0x5001, "5.01"},     {"", 0x2081, "2.01"},  {"hex", 0x5092, "5.02"},
        {" dec", 0x123, "1.2"},     {"decimal", 0xff, "f.f"}, {"", 7, "7."},         {"", 0, "0."},
        {"", -1, "f.ff"},           {"", 0x2080, "2.00"},     {"", 0x12345, "1.24"},
    };
    for (const auto& c : kCases) {
        Player().Reset();
        Player().Reply(PlayerRequest::Version, {c.version});
        EXPECT_EQ(Call(GetWinampVersion, c.argument), c.result) << '"' << c.argument << "\" " << c.version;
        static const Sent kVersion[] = {{kMain, kWmUser, 0, 0}, {}};
        EXPECT_SENT(kVersion);
    }
}

TEST(VolumeAndVersion, WithoutThePlayerSendNothing) {
    // The level 100 is in range, so its "900" can only come from the missing window. The version
    // is then a bare "0", where a reply of 0 gives "0." in the default form.
    const struct {
        void (*command)(char*);
        const char* argument;
        const char* result;
    } kCases[] = {
        {GetVolume, "", "900"}, {SetVolume, "100", "900"}, {GetWinampVersion, "dec", "0"}, {GetWinampVersion, "", "0"}};
    for (const auto& c : kCases) {
        Player().Reset();
        // Set after Reset, which brings the main window back.
        Player().mainWindow = false;
        EXPECT_EQ(Call(c.command, c.argument), c.result);
        EXPECT_NOTHING_SENT();
    }
}

}  // namespace
}  // namespace kelotra
