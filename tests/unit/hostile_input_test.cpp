// Every command with hostile arguments and hostile player data. Each call
// gets a host buffer of exactly 2,048 bytes on the heap, stale bytes behind
// the argument, so a write past it fails under the address sanitizer; every
// result must end inside it and every handle must be closed again.
#include <gtest/gtest.h>

#include <array>
#include <cstdint>
#include <cstring>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "frame/commands.h"
#include "tests/fake/call_command.h"
#include "tests/fake/expect_sent.h"

namespace kelotra {
namespace {

using fake::kMain;
using fake::kPlaylist;
using fake::Player;
using fake::Sent;

using fake::kHostBufferSize;
constexpr char kStaleByte = '\xA5';

// The player that the main table runs against: both windows and no Studio,
// playing the third of five entries. OutputTime answers 200000 to both of its
// questions (a length of 200,000 s, a position of 200 s), StreamInfo 44 to
// all three, the volume is 200, the version 0x5001, a clear and an insert
// answer 1. The registry holds a folder and the dialog's user picks a file.
constexpr char kCaption[] = "12. Some Artist - Some Song - Winamp";
constexpr char kTitle[] = "Some Artist - Some Song";
constexpr char kEntryTitle[] = "Entry Title";
constexpr char kEntryFile[] = "C:\\Music\\current.mp3";
constexpr char kFolder[] = "C:\\Program Files\\Winamp";
constexpr char kChosenFile[] = "C:\\Music\\chosen.mp3";
constexpr char kTagValue[] = "Tag Value";
constexpr std::int32_t kTitleAddress = 0x1000;
constexpr std::int32_t kFileAddress = 0x2000;

// The 256 bytes the player's memory holds at a text's address.
std::string InMemory(const std::string& text) {
    std::string bytes = text;
    bytes.resize(256, '\0');
    return bytes;
}

void ArrangePlayingPlayer() {
    Player().Reset();
    Player().Reply(PlayerRequest::PlaybackStatus, {1});
    Player().Reply(PlayerRequest::ListLength, {5});
    Player().Reply(PlayerRequest::ListPosition, {2});
    Player().Reply(PlayerRequest::OutputTime, {200000});
    Player().Reply(PlayerRequest::StreamInfo, {44});
    Player().Reply(PlayerRequest::Volume, {200});
    Player().Reply(PlayerRequest::Version, {0x5001});
    Player().Reply(PlayerRequest::ClearList, {1});
    Player().Reply(PlayerRequest::EntryTitleAddress, {kTitleAddress});
    Player().Reply(PlayerRequest::EntryFileAddress, {kFileAddress});
    Player().ReplyToInsert({1});
    Player().PutText(kTitleAddress, InMemory(kEntryTitle));
    Player().PutText(kFileAddress, InMemory(kEntryFile));
    Player().captions = {kCaption};
    Player().defaultValue = std::string(kFolder) + '\0';
    Player().chosenFile = kChosenFile;
    Player().Reply(PlayerRequest::QueryRating, {4});
    Player().Reply(PlayerRequest::ChangeRating, {1});
    Player().tagAnswers = {fake::TagAnswer(u"Tag Value")};
}

// Runs the command as a host would and gives the text it left.
std::string Call(void (*command)(char*), const std::string& argument) {
    const std::unique_ptr<char[]> buffer(new char[kHostBufferSize]);
    std::memset(buffer.get(), kStaleByte, kHostBufferSize);
    std::memcpy(buffer.get(), argument.c_str(), argument.size() + 1);
    command(buffer.get());
    EXPECT_EQ(Player().openProcesses, 0);
    EXPECT_EQ(Player().openKeys, 0);
    if (std::memchr(buffer.get(), '\0', kHostBufferSize) == nullptr) return "<no NUL within 2,048 bytes>";
    return buffer.get();
}

// "C:\ddd...d\a.MP3", `length` characters long.
std::string Path(std::size_t length) { return "C:\\" + std::string(length - 9, 'd') + "\\a.MP3"; }

enum Column {
    kEmpty,
    kHighBytes,
    kControls,
    kPast32,
    kPast32Negative,
    kTwoTo32,
    kWrapsTo3,
    kPath259,
    kPath260,
    kPath2000
};
constexpr std::size_t kColumns = kPath2000 + 1;

const std::string kArguments[kColumns] = {
    "",
    std::string(2047, '\xFF'),
    "\x01\x1b\x7f",
    "99999999999",   // 1,215,752,191 once wrapped
    "-99999999999",  // -1,215,752,191
    "4294967296",    // 0
    "4294967299",    // 3
    Path(259),
    Path(260),
    Path(2000),
};

// Marks a case whose result is the argument, left in the buffer untouched.
constexpr const char* kArgument = nullptr;

using Results = std::array<const char*, kColumns>;

constexpr Results Every(const char* result) {
    Results results{};
    for (const char*& r : results) r = result;
    return results;
}

struct Row {
    const char* command;
    Results results;  // by column of kArguments
};

// Only the commands that parse their argument or take it as a path tell the
// columns apart; every other one gives the same text whatever it is passed.
const Row kTable[] = {
    {"CloseWinamp", Every("1")},
    {"Control", Every("0")},
    {"GetBitrate", Every("44")},
    {"GetChannels", Every("44")},
    {"GetFile", Every(kEntryFile)},
    {"GetFileNameDialog", Every(kChosenFile)},
    {"GetKhz", Every("44")},
    {"GetListLength", Every("5")},
    {"GetListPosition", Every("3")},
    {"GetListTitle", {"0", "0", "0", "0", "0", "0", kEntryTitle, "0", "0", "0"}},
    {"GetMode", Every("900")},
    {"GetPosition", Every("200")},
    {"GetTime", Every("200000")},
    {"GetTitle", Every(kTitle)},
    {"GetVersio", Every("2.6")},
    {"GetVolume", Every("200")},
    {"GetWinampDir", Every(kFolder)},
    {"GetWinampVersion", Every("5.01")},
    {"RestartWinamp", Every("1")},
    {"SetListAdd", {"1", "900", "1", "1", "1", "1", "1", "1", "900", "900"}},
    {"SetListClear", Every("1")},
    {"SetListFile", {"1", "900", "1", "1", "1", "1", "1", "1", "900", "900"}},
    {"SetListPosition", {"0", "0", "0", "0", "0", "0", "1", "0", "0", "0"}},
    {"SetListRemove", {"0", "0", "0", "0", "0", "0", kArgument, "0", "0", "0"}},
    // 99999999999 s wraps to 276,446,232 ms, beyond the length; the negative
    // one wraps below 0 and is refused before any request.
    {"SetPosition", {"1", "1", "1", "0", "0", "1", "1", "1", "1", "1"}},
    {"SetVolume", {"0", "0", "0", "900", "900", "0", "3", "0", "0", "0"}},
    {"StartWinamp", Every("0")},
    // The twins, against a player without the wide requests and with ANSI
    // windows: the same texts, all ASCII, through the code page; 2,047 bytes
    // of 0xFF are no UTF-8.
    {"GetFileNameDialogUtf8", Every(kChosenFile)},
    {"GetFileUtf8", Every(kEntryFile)},
    {"GetListTitleUtf8", {"0", "0", "0", "0", "0", "0", kEntryTitle, "0", "0", "0"}},
    {"GetTitleUtf8", Every(kTitle)},
    {"GetWinampDirUtf8", Every(kFolder)},
    {"SetListAddUtf8", {"1", "900", "1", "1", "1", "1", "1", "1", "900", "900"}},
    {"SetListFileUtf8", {"1", "900", "1", "1", "1", "1", "1", "1", "900", "900"}},
    // Digits and '-' are field characters; a path's ':' and the high bytes
    // are not, and nothing is asked.
    {"GetRating", Every("4")},
    {"GetTag", {"", "", "", kTagValue, kTagValue, kTagValue, kTagValue, "", "", ""}},
    {"GetTagUtf8", {"", "", "", kTagValue, kTagValue, kTagValue, kTagValue, "", "", ""}},
    {"SetRating", {"1", "1", "1", "0", "0", "1", "1", "1", "1", "1"}},
    // No column is a number, a blank and a word: nothing is searched.
    {"FindListEntry", Every("0")},
    {"FindListEntryUtf8", Every("0")},
    {"GetListFile", {"0", "0", "0", "0", "0", "0", kEntryFile, "0", "0", "0"}},
    {"GetListFileUtf8", {"0", "0", "0", "0", "0", "0", kEntryFile, "0", "0", "0"}},
};

const Row* RowOf(const char* command) {
    for (const Row& row : kTable) {
        if (std::strcmp(row.command, command) == 0) return &row;
    }
    return nullptr;
}

using Command = kelotra::NamedCommand;
constexpr auto& kCommands = kelotra::kCommandTable;

TEST(HostileInput, EveryCommandGivesItsResultForEveryHostileArgument) {
    for (const Command& command : kCommands) {
        const Row* row = RowOf(command.name);
        if (row == nullptr) {
            ADD_FAILURE() << command.name << " has no row in the hostile-input table";
            continue;
        }
        for (std::size_t column = 0; column < kColumns; ++column) {
            ArrangePlayingPlayer();
            const std::string& argument = kArguments[column];
            const char* expected = row->results[column] == kArgument ? argument.c_str() : row->results[column];
            EXPECT_EQ(Call(command.run, argument), expected)
                << command.name << " with argument " << column << " (" << argument.size() << " bytes)";
        }
    }
}

// What reached the player, one line a message, for comparing two runs.
std::string Record(const std::vector<fake::Message>& sent) {
    std::string record;
    for (const fake::Message& m : sent) {
        record += std::to_string(m.window) + " " + std::to_string(m.message) + " " + std::to_string(m.wParam) + " " +
                  std::to_string(m.lParam);
        if (m.copyData) record += " " + std::to_string(m.copyData->position) + " " + m.copyData->path;
        record += "\n";
    }
    return record;
}

// A host's buffer of 2,048 bytes without a NUL among them: each command takes
// its argument as cut where the buffer ends, so it gives the bytes and sends
// the messages that the same 2,048 bytes followed by a NUL give, and reads
// and writes nothing past them (the address sanitizer stops a read there).
// One fill for each way an argument is read: folded, parsed, as a path, as
// a number and words.
TEST(HostileInput, AnArgumentWithoutItsNulEndsWithTheBuffer) {
    std::string kanji;
    while (kanji.size() + 3 <= kHostBufferSize) kanji += "\xE6\x97\xA5";
    const std::string kFills[] = {
        std::string(kHostBufferSize, 'A'),
        std::string(kHostBufferSize, '7'),
        std::string(kHostBufferSize - 1, ' ') + "3",
        "-" + std::string(kHostBufferSize - 1, '0'),
        "+" + std::string(kHostBufferSize - 2, '0') + "3",
        kanji + std::string(kHostBufferSize - kanji.size(), 'b'),
        "dock" + std::string(kHostBufferSize - 4, 'k'),
        "2 " + std::string(kHostBufferSize - 2, 'e'),  // a search: entries 2 to 5 asked for
    };
    for (const Command& command : kCommands) {
        for (const std::string& fill : kFills) {
            ArrangePlayingPlayer();
            const std::unique_ptr<char[]> exact(new char[kHostBufferSize]);
            std::memcpy(exact.get(), fill.data(), kHostBufferSize);
            command.run(exact.get());
            const std::string sent = Record(Player().sent);

            ArrangePlayingPlayer();
            const std::unique_ptr<char[]> terminated(new char[kHostBufferSize + 1]);
            std::memcpy(terminated.get(), fill.data(), kHostBufferSize);
            terminated[kHostBufferSize] = '\0';
            command.run(terminated.get());
            EXPECT_EQ(std::string(exact.get(), kHostBufferSize), std::string(terminated.get(), kHostBufferSize))
                << command.name << " with " << fill.substr(0, 8);
            EXPECT_EQ(sent, Record(Player().sent)) << command.name << " with " << fill.substr(0, 8);
        }
    }
}

// The record's field holds 259 characters and the NUL: a longer path is
// refused before any request, never cut to name another file.
TEST(HostileInput, APathIsSentWholeOrNotAtAll) {
    const std::string fits = kArguments[kPath259];
    const Sent kAppend[] = {
        {kMain, kWmUser, 0, 124},
        {kPlaylist, kWmCopyData, 0, fake::kAnyLParam, kInsertFileCode, 264, 5, fits.c_str()},
        {},
    };
    const Sent kReplace[] = {
        {kMain, kWmUser, 0, 124},
        {kMain, kWmUser, 0, 101},
        {kPlaylist, kWmCopyData, 0, fake::kAnyLParam, kInsertFileCode, 264, 5, fits.c_str()},
        {},
    };
    const struct {
        void (*command)(char*);
        const Sent* whole;
    } kCommandsTakingPaths[] = {{SetListAdd, kAppend}, {SetListFile, kReplace}};
    for (const auto& c : kCommandsTakingPaths) {
        ArrangePlayingPlayer();
        EXPECT_EQ(Call(c.command, fits), "1");
        EXPECT_SENT(c.whole);
        for (const Column tooLong : {kPath260, kPath2000, kHighBytes}) {
            ArrangePlayingPlayer();
            EXPECT_EQ(Call(c.command, kArguments[tooLong]), "900") << tooLong;
            EXPECT_NOTHING_SENT();
        }
    }
}

// The executable's path buffer holds 1,023 characters and the NUL, which
// leaves 1,012 for the folder; the value buffer holds 1,024 bytes, its NUL
// included. The player is not running, so that a launch can happen.
TEST(HostileInput, AFolderIsUsedWholeOrNotAtAll) {
    const std::string k1012(1012, 'f');
    const std::string k1013(1013, 'f');
    const struct {
        const char* name;
        std::string value;
        std::string folder;  // what GetWinampDir gives
        const char* start;   // what StartWinamp gives
        std::optional<std::string> launched;
    } kCases[] = {
        {"1,012 characters", k1012 + '\0', k1012, "1", k1012 + "\\winamp.exe"},
        {"1,013 characters", k1013 + '\0', k1013, "3", std::nullopt},
        {"1,024 bytes, no NUL", std::string(1024, 'f'), "1", "3", std::nullopt},
        {"2,000 bytes", std::string(1999, 'f') + '\0', "1", "3", std::nullopt},
    };
    for (const auto& c : kCases) {
        ArrangePlayingPlayer();
        Player().mainWindow = false;
        Player().staleBytes = 'X';  // a text ended in the wrong place shows them
        Player().defaultValue = c.value;
        EXPECT_EQ(Call(GetWinampDir, ""), c.folder) << c.name;
        EXPECT_EQ(Call(StartWinamp, ""), c.start) << c.name;
        ASSERT_LE(Player().launches.size(), 1u) << c.name;
        const auto launched = Player().launches.empty() ? std::nullopt : Player().launches[0].file;
        EXPECT_EQ(launched, c.launched) << c.name;
    }
}

// What the player could not give reads as the empty text; a text without its
// NUL in the 256 bytes read is cut to 255 characters.
TEST(HostileInput, TextsThePlayerCannotGiveAreEmpty) {
    const struct {
        const char* name;
        void (*command)(char*);
        const char* argument;
        std::function<void()> spoil;
        std::string result;
    } kCases[] = {
        {"process not opened", GetListTitle, "1", [] { Player().processOpens = false; }, ""},
        {"no process id", GetFile, "", [] { Player().processId = 0; }, ""},
        {"nothing at the address", GetListTitle, "1", [] { Player().memory.clear(); }, ""},
        {"a partial read", GetFile, "", [] { Player().PutText(kFileAddress, "short"); }, ""},
        {"no NUL in 256 bytes", GetListTitle, "1", [] { Player().PutText(kTitleAddress, std::string(256, 't')); },
         std::string(255, 't')},
        {"caption gone before the title read", GetTitle, "",
         [] {
             Player().afterMessage = [](const fake::Message&) {
                 if (Player().sent.size() == 2) Player().mainWindow = false;
             };
         },
         ""},
    };
    for (const auto& c : kCases) {
        ArrangePlayingPlayer();
        c.spoil();
        EXPECT_EQ(Call(c.command, c.argument), c.result) << c.name;
    }
}

}  // namespace
}  // namespace kelotra
