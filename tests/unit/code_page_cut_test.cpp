// The cuts of ANSI texts in a multi-byte code page: GetListTitle and GetFile
// at 255 bytes, GetTitle's caption at 2,047, and the twins' ANSI fallback at
// the player's 1,040, each at a whole character of the fake's code page;
// under 1252 the bytes as they always were.
#include <gtest/gtest.h>

#include <cstdint>
#include <string>

#include "frame/code_page.h"
#include "frame/commands.h"
#include "tests/fake/call_command.h"
#include "tests/fake/expect_sent.h"

namespace kelotra {
namespace {

using fake::kJapanese;
using fake::kUtf8;
using fake::kWestern;
using fake::Player;

constexpr std::uint32_t kTextAddress = 0x5000;

std::string Times(std::size_t count, const std::string& text) {
    std::string out;
    for (std::size_t i = 0; i < count; ++i) out += text;
    return out;
}

// 日 in 932 (its trail byte 0xFA lies in the lead-byte range) and in UTF-8;
// ソ in 932, its trail byte a backslash.
const std::string kSun932 = "\x93\xFA";
const std::string kSunUtf8 = "\xE6\x97\xA5";
const std::string kSo932 = "\x83\x5C";

std::size_t CallsTo(const std::string& name) {
    std::size_t count = 0;
    for (const std::string& call : Player().calls) count += call == name ? 1 : 0;
    return count;
}

TEST(WholeAnsiLength, LeavesOutALastCharacterThatIsNotWhole) {
    const struct {
        std::uint32_t codePage;
        std::string text;
        std::size_t length;
    } kCases[] = {
        {kWestern, "caf\xE9", 4},
        {kWestern, "a\x93", 2},  // a lead byte only in 932
        {kJapanese, "a" + kSun932, 3},
        {kJapanese, "a\x93", 1},
        {kJapanese, kSun932 + "\x93", 2},
        {kJapanese, "\xFA", 0},  // a lead byte alone
        {kJapanese, kSun932 + kSun932, 4},
        {kJapanese, "\xB1\xB2", 2},  // half-width katakana: single bytes
        {kUtf8, "a" + kSunUtf8, 4},
        {kUtf8, "a\xE6\x97", 1},
        {kUtf8, "a\xE6", 1},
        {kUtf8, "\xF0\x9F\x8E", 0},
        {kUtf8, "\xF0\x9F\x8E\xB5", 4},
        {kUtf8, "\x80\x80", 2},  // no lead byte: nothing to leave out
        {kUtf8, "\xC3\xA9", 2},
    };
    for (const auto& c : kCases) {
        Player().Reset();
        Player().codePage = c.codePage;
        EXPECT_EQ(WholeAnsiLength(c.text.data(), c.text.size()), c.length) << c.codePage << " " << c.text.size();
    }
}

// A byte below 0x80 ends a whole character in every code page: no question
// to the platform for it.
TEST(WholeAnsiLength, AsksTheCodePageOnlyForAHighLastByte) {
    Player().Reset();
    Player().codePage = kJapanese;
    const std::string text = kSo932 + "abc";
    EXPECT_EQ(WholeAnsiLength(text.data(), text.size()), text.size());
    EXPECT_EQ(WholeAnsiLength(kSo932.data(), kSo932.size()), 2u);
    EXPECT_EQ(CallsTo("GetCPInfoExA"), 0u);
}

class EntryTextCutTest : public ::testing::Test {
protected:
    // A player without the wide requests, three entries, the second current.
    void Arrange(std::uint32_t codePage, const std::string& memory) {
        Player().Reset();
        Player().codePage = codePage;
        Player().Reply(PlayerRequest::ListLength, {3});
        Player().Reply(PlayerRequest::PlaybackStatus, {1});
        Player().Reply(PlayerRequest::ListPosition, {1});
        Player().Reply(PlayerRequest::EntryTitleWideAddress, {1});
        Player().Reply(PlayerRequest::EntryFileWideAddress, {1});
        Player().Reply(PlayerRequest::EntryTitleAddress, {static_cast<std::int32_t>(kTextAddress)});
        Player().Reply(PlayerRequest::EntryFileAddress, {static_cast<std::int32_t>(kTextAddress)});
        Player().PutText(kTextAddress, memory);
    }
};

// The ANSI commands read 256 bytes; without a NUL among them the text is cut
// to 255, and then before a character that 255 bytes do not hold whole.
TEST_F(EntryTextCutTest, TheAnsiCommandsCutAtAWholeCharacter) {
    const struct {
        const char* name;
        std::uint32_t codePage;
        std::string memory;  // 256 bytes
        std::string text;
    } kCases[] = {
        {"1252: bytes", kWestern, std::string(256, 'x'), std::string(255, 'x')},
        {"1252: 932's lead bytes are letters", kWestern, Times(128, kSun932), Times(128, kSun932).substr(0, 255)},
        {"932: the 128th kanji cut", kJapanese, Times(128, kSun932), Times(127, kSun932)},
        {"932: a trail byte in the lead range at 254", kJapanese, "a" + Times(127, kSun932) + "b",
         "a" + Times(127, kSun932)},
        {"932: trail bytes 0x5C", kJapanese, Times(128, kSo932), Times(127, kSo932)},
        {"65001: two of three bytes", kUtf8, "a" + Times(85, kSunUtf8), "a" + Times(84, kSunUtf8)},
        {"65001: whole at 255", kUtf8, "ab" + Times(84, kSunUtf8) + "cd", "ab" + Times(84, kSunUtf8) + "c"},
        {"932: the player's own cut before its NUL", kJapanese, "abc\x93" + std::string(252, '\0'), "abc"},
        {"1252: the same bytes", kWestern, "abc\x93" + std::string(252, '\0'), "abc\x93"},
    };
    for (const auto& c : kCases) {
        ASSERT_EQ(c.memory.size(), 256u) << c.name;
        Arrange(c.codePage, c.memory);
        EXPECT_EQ(fake::CallCommand(GetListTitle, "2"), c.text) << c.name;
        EXPECT_EQ(fake::CallCommand(GetFile, ""), c.text) << c.name;
    }
}

// The twins read the player's 1,040 bytes and convert only a whole text: a
// title known to be cut ends at its last whole character, with no "・" or
// U+FFFD for the half, and a path known to be cut is refused.
TEST_F(EntryTextCutTest, TheTwinsConvertNoCutText) {
    const std::string path262 = "C:\\" + std::string(253, 'd') + "\\a.mp3";
    const struct {
        const char* name;
        std::uint32_t codePage;
        std::string memory;
        std::string title;  // UTF-8
        std::string file;
    } kCases[] = {
        {"1252: a path of 262", kWestern, path262 + std::string(1040 - path262.size(), '\0'), path262, path262},
        {"1252: no NUL in 1,040", kWestern, std::string(1040, 'p'), std::string(1039, 'p'), "0"},
        {"932: no NUL in 1,040", kJapanese, Times(520, kSun932), Times(519, kSunUtf8), "0"},
        {"932: the player's own cut", kJapanese, "abc\x93" + std::string(1036, '\0'), "abc", "0"},
        {"65001: no NUL in 1,040", kUtf8, "a" + Times(346, kSunUtf8) + "b", "a" + Times(346, kSunUtf8), "0"},
        {"65001: the player's own cut", kUtf8, "a\xE6\x97" + std::string(1037, '\0'), "a", "0"},
        // A text nearer than 1,040 bytes to the end of the player's memory:
        // the 256 bytes of the ANSI command.
        {"932: a short region, cut", kJapanese, Times(128, kSun932), Times(127, kSunUtf8), "0"},
        {"932: a short region, whole", kJapanese, kSun932 + std::string(254, '\0'), kSunUtf8, kSunUtf8},
    };
    for (const auto& c : kCases) {
        Arrange(c.codePage, c.memory);
        EXPECT_EQ(fake::CallCommand(GetListTitleUtf8, "2"), c.title) << c.name;
        EXPECT_EQ(fake::CallCommand(GetFileUtf8, ""), c.file) << c.name;
        const std::size_t reads = c.memory.size() == 1040 ? 2 : 4;  // two commands, one or two reads each
        EXPECT_EQ(CallsTo("ReadProcessMemory 20480 1040") + CallsTo("ReadProcessMemory 20480 256"), reads) << c.name;
    }
}

class CaptionTest : public ::testing::Test {
protected:
    void ArrangePlaying(std::uint32_t codePage) {
        Player().Reset();
        Player().codePage = codePage;
        Player().Reply(PlayerRequest::PlaybackStatus, {1});
    }
};

// The system cuts a caption of more than 2,047 bytes, in a multi-byte code
// page possibly inside a character: the command leaves that half out.
TEST_F(CaptionTest, GetTitleEndsALongCaptionAtAWholeCharacter) {
    const struct {
        const char* name;
        std::uint32_t codePage;
        std::string caption;
        std::string read;  // what "force" gives
    } kCases[] = {
        {"1252", kWestern, "1. a" + Times(1100, kSun932) + " - Winamp",
         ("1. a" + Times(1100, kSun932)).substr(0, 2047)},
        {"932", kJapanese, "1. a" + Times(1100, kSun932) + " - Winamp", "1. a" + Times(1021, kSun932)},
        {"932, whole at 2,047", kJapanese, "1. " + Times(1100, kSun932), "1. " + Times(1022, kSun932)},
        {"65001", kUtf8, "1. " + Times(700, kSunUtf8) + " - Winamp", "1. " + Times(681, kSunUtf8)},
    };
    for (const auto& c : kCases) {
        ArrangePlaying(c.codePage);
        Player().captions = {c.caption};
        EXPECT_EQ(fake::CallCommand(GetTitle, "force"), c.read) << c.name;
        // No marker within the caption read: the title is all after the first word.
        EXPECT_EQ(fake::CallCommand(GetTitle, ""), c.read.substr(3)) << c.name;
    }
}

// The twin's read: 2,047 units at most, a pair cut by that limit loses its
// high half instead of becoming U+FFFD.
TEST_F(CaptionTest, GetTitleUtf8DropsAPairItsReadCut) {
    ArrangePlaying(kWestern);
    Player().wideCaptions = {u"1. " + std::u16string(2043, u'x') + u"\U0001F3B5 - Winamp"};
    EXPECT_EQ(fake::CallCommand(GetTitleUtf8, "force"), "1. " + std::string(2043, 'x'));
}

// Both commands end the caption at its first 0 within the count the system
// gives, so both give the same text.
TEST_F(CaptionTest, BothCommandsEndTheCaptionAtItsFirstZero) {
    for (void (*command)(char*) : {GetTitle, GetTitleUtf8}) {
        ArrangePlaying(kWestern);
        Player().captions = {std::string("7. Song\0 abc - Winamp", 21)};
        EXPECT_EQ(fake::CallCommand(command, "force"), "7. Song");
        EXPECT_EQ(fake::CallCommand(command, ""), "Song");
    }
}

}  // namespace
}  // namespace kelotra
