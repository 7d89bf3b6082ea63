// GetTag and GetTagUtf8 against the fake player: the argument, the path by
// the wide request or the ANSI one, the request block and the window it
// names, which answers count, and the cut of a long value.
#include <gtest/gtest.h>

#include <cstdint>
#include <cstring>
#include <memory>
#include <string>
#include <vector>

#include "frame/commands.h"
#include "player/link.h"
#include "tests/fake/call_command.h"
#include "tests/fake/expect_sent.h"

namespace kelotra {
namespace {

using fake::CopyDataAnswer;
using fake::kMain;
using fake::Message;
using fake::Player;
using fake::Sent;

constexpr std::uint32_t kWideAddress = 0x7000;
constexpr std::uint32_t kAnsiAddress = 0x5000;
constexpr char kPath[] = "C:\\Music\\Caf\xC3\xA9.mp3";  // as UTF-8
const std::u16string kWidePath = u"C:\\Music\\Caf\u00E9.mp3";
const std::int64_t kMessageWindow = fake::HandleValue(fake::kMessage);
const std::u16string kTerminatedX(u"x\0", 2);

// The block's size: the path, the field and their two 0s.
std::uint32_t BlockSize(const std::u16string& path, const std::string& field) {
    return static_cast<std::uint32_t>((path.size() + 1 + field.size() + 1) * sizeof(char16_t));
}

std::u16string WideBuffer(const std::u16string& units) {
    std::u16string buffer = units;
    buffer.resize(kPlayerTextBufferSize, u'\0');
    return buffer;
}

// The player's 1,040-byte ANSI buffer holding `text`.
std::string Padded(const std::string& text) {
    std::string buffer = text;
    buffer.resize(kPlayerTextBufferSize, '\0');
    return buffer;
}

// An answer of exactly these bytes.
CopyDataAnswer Raw(const std::string& bytes, fake::Target sender = kMain, std::uint64_t dwData = kTagValueCode) {
    CopyDataAnswer answer;
    answer.sender = sender;
    answer.dwData = dwData;
    answer.data = bytes;
    return answer;
}

// The units' bytes, little-endian, as a block holds them.
std::string Bytes(const std::u16string& units) {
    std::string bytes(units.size() * sizeof(char16_t), '\0');
    std::memcpy(bytes.data(), units.data(), bytes.size());
    return bytes;
}

class TagsTest : public ::testing::Test {
protected:
    // Five entries, the third at the list position; the current item's wide
    // path and entry 2's are readable, and the player answers "Album".
    void SetUp() override {
        Player().Reset();
        Player().Reply(PlayerRequest::ListLength, {5});
        Player().Reply(PlayerRequest::ListPosition, {2});
        Player().Reply(PlayerRequest::CurrentFileWideAddress, {static_cast<std::int32_t>(kWideAddress)});
        Player().Reply(PlayerRequest::EntryFileWideAddress, {static_cast<std::int32_t>(kWideAddress)});
        Player().Reply(PlayerRequest::EntryFileAddress, {static_cast<std::int32_t>(kAnsiAddress)});
        Player().PutWideText(kWideAddress, WideBuffer(kWidePath));
        std::string ansi = "C:\\Music\\ansi.mp3";
        ansi.resize(256, '\0');
        Player().PutText(kAnsiAddress, ansi);
        Player().tagAnswers = {fake::TagAnswer(u"Album")};
    }
    static std::string Call(void (*command)(char*), const std::string& argument) {
        std::string result = fake::CallCommand(command, argument);
        EXPECT_EQ(Player().openMessageWindows, 0) << "a window outlived the call";
        EXPECT_EQ(Player().openProcesses, 0);
        return result;
    }
};

TEST_F(TagsTest, TheCurrentItemsTagByItsWidePath) {
    EXPECT_EQ(Call(GetTagUtf8, "album"), "Album");
    const Sent kRequests[] = {
        {kMain, kWmUser, 0, 3031},
        {kMain, kWmCopyData, kMessageWindow, fake::kAnyLParam, kTagValueCode, BlockSize(kWidePath, "album"), 0, kPath,
         "album"},
        {},
    };
    EXPECT_SENT(kRequests);
    const std::vector<std::string> kCalls = {"FindWindowA Winamp v1.x", "SendMessageA 1024", "GetWindowThreadProcessId",
                                             "OpenProcess 2035711 4242", "ReadProcessMemory 28672 2080", "CloseHandle",
                                             "CreateMessageWindow",
                                             // lets the answer in from a player below an elevated host
                                             "ChangeWindowMessageFilterEx " + std::to_string(kMessageWindow) + " 74 1",
                                             "SendCopyDataW 3027", "DestroyWindow"};
    EXPECT_EQ(Player().calls, kCalls);
    Player().Reset();
    SetUp();
    EXPECT_EQ(Call(GetTag, "album"), "Album");
    EXPECT_SENT(kRequests);
}

TEST_F(TagsTest, TheArgumentNamesAFieldAndPerhapsAnEntry) {
    const std::string k63(63, 'f');
    const struct {
        std::string argument;
        std::string field;   // "": nothing at all is sent
        std::int64_t entry;  // -1: the current item
    } kCases[] = {
        {"album", "album", -1},
        {"replaygain_track-gain", "replaygain_track-gain", -1},
        {"Album 2", "Album", 1},
        {"year\t 5 ", "year", 4},
        {"year 2x", "year", 1},
        {"year   ", "year", -1},
        {"3 1", "3", 0},
        {k63, k63, -1},
        {"", "", -1},
        {" album", "", -1},
        {"album!", "", -1},
        {"album,2", "", -1},
        {"alb\xC3\xBCm", "", -1},
        {"album\x01", "", -1},
        {k63 + "f", "", -1},
    };
    for (const auto& c : kCases) {
        SetUp();
        for (auto command : {GetTag, GetTagUtf8}) {
            Player().sent.clear();
            EXPECT_EQ(Call(command, c.argument), c.field.empty() ? "" : "Album") << c.argument;
            if (c.field.empty()) {
                EXPECT_NOTHING_SENT() << c.argument;
                continue;
            }
            const Sent kCurrent[] = {
                {kMain, kWmUser, 0, 3031},
                {kMain, kWmCopyData, kMessageWindow, fake::kAnyLParam, kTagValueCode, BlockSize(kWidePath, c.field), 0,
                 kPath, c.field.c_str()},
                {},
            };
            const Sent kEntry[] = {
                {kMain, kWmUser, 0, 124},
                {kMain, kWmUser, c.entry, 214},
                {kMain, kWmCopyData, kMessageWindow, fake::kAnyLParam, kTagValueCode, BlockSize(kWidePath, c.field), 0,
                 kPath, c.field.c_str()},
                {},
            };
            EXPECT_SENT(c.entry < 0 ? kCurrent : kEntry) << c.argument;
        }
    }
}

TEST_F(TagsTest, AnEntryOutOfRangeAndNoPlayerAskNothing) {
    for (const char* argument : {"album 0", "album 6", "album -1", "album x"}) {
        SetUp();
        EXPECT_EQ(Call(GetTagUtf8, argument), "") << argument;
        const Sent kLengthOnly[] = {{kMain, kWmUser, 0, 124}, {}};
        EXPECT_SENT(kLengthOnly) << argument;
    }
    SetUp();
    Player().mainWindow = false;
    EXPECT_EQ(Call(GetTag, "album"), "");
    EXPECT_EQ(Call(GetTagUtf8, "album 1"), "");
    EXPECT_NOTHING_SENT();
}

// An argument without its NUL in the 2,048 bytes is read no further.
TEST_F(TagsTest, AnUnterminatedArgumentIsNoFieldName) {
    for (auto command : {GetTag, GetTagUtf8}) {
        const std::unique_ptr<char[]> buffer(new char[fake::kHostBufferSize]);
        std::memset(buffer.get(), 'a', fake::kHostBufferSize);
        command(buffer.get());
        EXPECT_STREQ(buffer.get(), "");
        std::memcpy(buffer.get(), "album ", 6);
        std::memset(buffer.get() + 6, '7', fake::kHostBufferSize - 6);
        command(buffer.get());
        EXPECT_STREQ(buffer.get(), "");
    }
    EXPECT_NOTHING_SENT();
}

// A player without the wide request (0 or 1), or whose text cannot be read:
// the ANSI path of the entry at the list position, or of entry N. A cut path
// is no path, and an empty one names no file: nothing is asked.
TEST_F(TagsTest, ThePathComesWholeOrTheTagIsNotAsked) {
    const std::u16string kAnsiPath = u"C:\\Music\\ansi.mp3";
    const struct {
        const char* name;
        std::int32_t wideReply;
        std::u16string wideBuffer;  // empty: nothing readable there
        std::string ansiMemory;     // all that is readable at the ANSI address; empty: the fixture's
        const char* path;           // nullptr: no tag request
    } kCases[] = {
        {"reply 0", 0, WideBuffer(kWidePath), "", "C:\\Music\\ansi.mp3"},
        {"reply 1", 1, WideBuffer(kWidePath), "", "C:\\Music\\ansi.mp3"},
        {"no memory there", static_cast<std::int32_t>(kWideAddress), u"", "", "C:\\Music\\ansi.mp3"},
        {"no 0 in 1,040 units", static_cast<std::int32_t>(kWideAddress), std::u16string(1040, u'w'), "", nullptr},
        {"an empty wide path", static_cast<std::int32_t>(kWideAddress), WideBuffer(u""), "", nullptr},
        {"an ANSI path in the code page", 0, u"", Padded("C:\\caf\xE9.mp3"), "C:\\caf\xC3\xA9.mp3"},
        {"an ANSI path of 600 bytes", 0, u"", Padded("C:\\" + std::string(597, 'a')), ""},
        {"an ANSI path filling the player's buffer", 0, u"", std::string(1040, 'a'), nullptr},
        {"256 bytes readable, no NUL among them", 0, u"", std::string(256, 'a'), nullptr},
        {"an empty ANSI path", 0, u"", Padded(""), nullptr},
    };
    for (const auto& c : kCases) {
        SetUp();
        Player().Reply(PlayerRequest::CurrentFileWideAddress, {c.wideReply});
        Player().memory.erase(kWideAddress);
        if (!c.wideBuffer.empty()) Player().PutWideText(kWideAddress, c.wideBuffer);
        if (!c.ansiMemory.empty()) Player().PutText(kAnsiAddress, c.ansiMemory);
        const bool asks = c.path != nullptr;
        EXPECT_EQ(Call(GetTagUtf8, "album"), asks ? "Album" : "") << c.name;
        const Message& last = Player().sent.back();
        EXPECT_EQ(last.message == kWmCopyData, asks) << c.name;
        if (asks && *c.path != '\0') {
            EXPECT_EQ(last.copyData->path, c.path) << c.name;
        }
        const bool ansi = c.wideReply == 0 || c.wideReply == 1 || c.wideBuffer.empty();
        EXPECT_EQ(Player().sent.size() > 1 && Player().sent[1].lParam == 125, ansi) << c.name;
    }
    // The 1,039 units whole: asked, with the whole path.
    SetUp();
    Player().PutWideText(kWideAddress, std::u16string(1039, u'w') + std::u16string(1, u'\0'));
    EXPECT_EQ(Call(GetTag, "year"), "Album");
    EXPECT_EQ(Player().sent.back().copyData->widePath, std::u16string(1039, u'w'));
    EXPECT_EQ(Player().sent.back().copyData->cbData, (1039 + 1 + 4 + 1) * 2u);
}

// Entry N's path by its own wide request, with the same fallback.
TEST_F(TagsTest, AnEntrysPathByItsRequests) {
    Player().Reply(PlayerRequest::EntryFileWideAddress, {0});
    EXPECT_EQ(Call(GetTag, "album 4"), "Album");
    const Sent kFallback[] = {
        {kMain, kWmUser, 0, 124},
        {kMain, kWmUser, 3, 214},
        {kMain, kWmUser, 3, 211},
        {kMain, kWmCopyData, kMessageWindow, fake::kAnyLParam, kTagValueCode,
         BlockSize(u"C:\\Music\\ansi.mp3", "album"), 0, "C:\\Music\\ansi.mp3", "album"},
        {},
    };
    EXPECT_SENT(kFallback);
}

// Only the first WM_COPYDATA that comes during the request, from the main
// window, with the tag code, counts; at most cbData bytes are read, the
// value ending at its first 0 or at the end of the data.
TEST_F(TagsTest, WhichAnswerCounts) {
    CopyDataAnswer late = fake::TagAnswer(u"Late");
    CopyDataAnswer nullData = fake::TagAnswer(u"Null");
    nullData.nullData = true;
    const struct {
        const char* name;
        std::vector<CopyDataAnswer> answers;
        std::vector<CopyDataAnswer> lateAnswers;
        std::string utf8;
        std::string ansi;
    } kCases[] = {
        {"the player's answer", {fake::TagAnswer(u"Caf\u00E9")}, {}, "Caf\xC3\xA9", "Caf\xE9"},
        {"none", {}, {}, "", ""},
        {"an empty value", {fake::TagAnswer(u"")}, {}, "", ""},
        {"another code", {Raw(Bytes(kTerminatedX), kMain, kCurrentFileCode)}, {}, "", ""},
        {"another sender", {Raw(Bytes(kTerminatedX), fake::kPlaylist)}, {}, "", ""},
        {"no sender", {Raw(Bytes(kTerminatedX), fake::kNoWindow)}, {}, "", ""},
        {"two answers", {fake::TagAnswer(u"first"), fake::TagAnswer(u"second")}, {}, "first", "first"},
        {"a foreign one, then the player's",
         {Raw(Bytes(kTerminatedX), fake::kActive), fake::TagAnswer(u"player")},
         {},
         "player",
         "player"},
        {"after the call", {}, {late}, "", ""},
        {"short, unterminated", {Raw(Bytes(u"Alb"))}, {}, "Alb", "Alb"},
        {"an odd size", {Raw(Bytes(u"Alb") + "u")}, {}, "Alb", "Alb"},
        {"one byte", {Raw("A")}, {}, "", ""},
        {"no data", {Raw("")}, {}, "", ""},
        {"a null block", {nullData}, {}, "", ""},
        {"a 0 inside", {Raw(Bytes(std::u16string(u"Al\0bum", 6)))}, {}, "Al", "Al"},
        {"a lone low surrogate", {fake::TagAnswer(u"a\xDC00z")}, {}, "a\xEF\xBF\xBDz", "a?z"},
        {"a high surrogate at the data's end", {Raw(Bytes(u"ab\xD83C"))}, {}, "ab\xEF\xBF\xBD", "ab?"},
        {"a pair", {fake::TagAnswer(u"\U0001F3B5")}, {}, "\xF0\x9F\x8E\xB5", "?"},
    };
    for (const auto& c : kCases) {
        for (const bool utf8 : {true, false}) {
            SetUp();
            Player().tagAnswers = c.answers;
            Player().lateAnswers = c.lateAnswers;
            EXPECT_EQ(Call(utf8 ? GetTagUtf8 : GetTag, "album"), utf8 ? c.utf8 : c.ansi) << c.name;
        }
    }
}

// No window, no request: the player would have nowhere to answer.
TEST_F(TagsTest, WithoutItsWindowTheCallAsksNothing) {
    Player().messageWindowOpens = false;
    EXPECT_EQ(Call(GetTagUtf8, "album"), "");
    const Sent kPathOnly[] = {{kMain, kWmUser, 0, 3031}, {}};
    EXPECT_SENT(kPathOnly);
}

// The results hold 2,047 bytes: the twin cuts at a UTF-8 character's end,
// GetTag at a character's end in the code page (here a UTF-8 one, where the
// cut shows). No more than 2,047 units are read of a longer block, and a
// pair that this limit splits loses its first half, unreplaced.
TEST_F(TagsTest, ALongValueIsCutAtAWholeCharacter) {
    const std::string kanji = "\xE6\x97\xA5";
    const std::string emoji = "\xF0\x9F\x8E\xB5";
    std::string kanji682;
    for (int i = 0; i < 682; ++i) kanji682 += kanji;
    const struct {
        const char* name;
        CopyDataAnswer answer;
        bool codePageUtf8;
        std::string result;  // both commands
    } kCases[] = {
        {"1,023 kanji", fake::TagAnswer(std::u16string(1023, u'\u65E5')), true, kanji682},
        {"1,023 ASCII", fake::TagAnswer(std::u16string(1023, u'a')), false, std::string(1023, 'a')},
        {"a pair that ends at 2,047 bytes", fake::TagAnswer(std::u16string(681, u'\u65E5') + u"\U0001F3B5"), true,
         kanji682.substr(0, 2043) + emoji},
        {"a pair over 2,047 bytes", fake::TagAnswer(std::u16string(682, u'\u65E5') + u"\U0001F3B5"), true, kanji682},
        {"4,000 units", Raw(Bytes(std::u16string(4000, u'a'))), false, std::string(2047, 'a')},
        {"a pair split by the read", Raw(Bytes(std::u16string(2046, u'a') + u"\U0001F3B5" + u"zz")), false,
         std::string(2046, 'a')},
    };
    for (const auto& c : kCases) {
        for (auto command : {GetTagUtf8, GetTag}) {
            SetUp();
            if (c.codePageUtf8) Player().codePage = fake::kUtf8;
            Player().tagAnswers = {c.answer};
            EXPECT_EQ(Call(command, "comment"), c.result) << c.name;
        }
    }
}

// In a double-byte code page a character that would leave its lead byte last
// is left out: 2,046 bytes, not 2,047.
TEST_F(TagsTest, GetTagCutsBetweenTheCodePagesCharacters) {
    std::string kanji1023;
    for (int i = 0; i < 1023; ++i) kanji1023 += "\x93\xFA";
    Player().codePage = fake::kJapanese;
    Player().tagAnswers = {Raw(Bytes(std::u16string(1500, u'\u65E5')))};
    EXPECT_EQ(Call(GetTag, "comment"), kanji1023);
    SetUp();
    Player().codePage = fake::kJapanese;
    Player().tagAnswers = {Raw(Bytes(u"a" + std::u16string(1500, u'\u65E5')))};
    EXPECT_EQ(Call(GetTag, "comment"), "a" + kanji1023);
}

}  // namespace
}  // namespace kelotra
