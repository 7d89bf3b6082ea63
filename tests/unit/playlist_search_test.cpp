// FindListEntry and FindListEntryUtf8 against the fake player: the argument,
// the range, one title request and read per entry from N on until a title
// holds every word, the case rule, and the player's process opened once.
#include <gtest/gtest.h>

#include <algorithm>
#include <climits>
#include <cstdint>
#include <string>
#include <vector>

#include "frame/commands.h"
#include "frame/text.h"
#include "tests/fake/call_command.h"
#include "tests/fake/expect_sent.h"

namespace kelotra {
namespace {

using fake::kMain;
using fake::Player;
using fake::Sent;

constexpr std::uint32_t kAnsiBase = 0x10000;
constexpr std::uint32_t kWideBase = 0x20000;
constexpr std::uint32_t kStep = 0x1000;

// The player's 1,040-unit wide buffer, 0-padded.
std::u16string WideBuffer(const std::u16string& units) {
    std::u16string buffer = units;
    buffer.resize(1040, u'\0');
    return buffer;
}

class PlaylistSearchTest : public ::testing::Test {
protected:
    void SetUp() override { Player().Reset(); }

    // A playlist of these titles, each in the player's memory as the ANSI
    // and the wide request name it; both requests answered from entry
    // `first` on, as a search from there asks for them.
    static void Arrange(const std::vector<std::u16string>& titles, std::size_t first = 1) {
        Player().Reply(PlayerRequest::ListLength, {static_cast<std::int32_t>(titles.size())});
        std::vector<std::int32_t> ansi;
        std::vector<std::int32_t> wide;
        for (std::size_t i = 0; i < titles.size(); ++i) {
            const auto ansiAddress = static_cast<std::uint32_t>(kAnsiBase + kStep * i);
            const auto wideAddress = static_cast<std::uint32_t>(kWideBase + kStep * i);
            std::string bytes = fake::InCodePage(titles[i]);
            bytes.resize(1040, '\0');
            Player().PutText(ansiAddress, bytes);
            Player().PutWideText(wideAddress, WideBuffer(titles[i]));
            if (i + 1 < first) continue;
            ansi.push_back(static_cast<std::int32_t>(ansiAddress));
            wide.push_back(static_cast<std::int32_t>(wideAddress));
        }
        Player().Reply(PlayerRequest::EntryTitleAddress, ansi.empty() ? std::vector<std::int32_t>{0} : ansi);
        Player().Reply(PlayerRequest::EntryTitleWideAddress, wide.empty() ? std::vector<std::int32_t>{0} : wide);
    }
    static std::string Call(void (*command)(char*), const std::string& argument) {
        return fake::CallCommand(command, argument);
    }
    static long Count(const std::string& call) {
        return std::count(Player().calls.begin(), Player().calls.end(), call);
    }
};

const std::vector<std::u16string> kPlaylist = {u"Alpha - One", u"Beta - Two", u"Gamma - Three", u"Beta - Four",
                                               u"Delta - Five"};

struct SearchCommand {
    const char* name;
    void (*run)(char*);
    std::int64_t titleRequest;
};
const SearchCommand kSearchCommands[] = {{"FindListEntry", FindListEntry, 212},
                                         {"FindListEntryUtf8", FindListEntryUtf8, 213}};

// The length request, then one title request for each entry from `first`
// (1-based) to `last`.
std::vector<Sent> Searched(std::int64_t titleRequest, std::int32_t first, std::int32_t last) {
    std::vector<Sent> sent = {{kMain, kWmUser, 0, 124}};
    for (std::int32_t n = first; n <= last; ++n) sent.push_back({kMain, kWmUser, n - 1, titleRequest});
    sent.push_back({});
    return sent;
}

// No number, a number below 1, no blank after it or no word after the blank:
// "0", before anything is sent. The number is parsed as ParseInt parses it.
TEST_F(PlaylistSearchTest, TheArgumentIsANumberABlankAndWords) {
    constexpr std::int32_t kRefused = 0;
    const struct {
        const char* argument;
        std::int32_t from;  // the first entry searched
    } kCases[] = {
        {"", kRefused},
        {"beta", kRefused},
        {" beta", kRefused},
        {"- beta", kRefused},
        {"0 beta", kRefused},
        {"-1 beta", kRefused},
        {"-2147483648 beta", kRefused},
        {"1", kRefused},
        {"1 ", kRefused},
        {"1 \t\r\n\v\f ", kRefused},
        {"1beta", kRefused},
        {"1.5 beta", kRefused},
        {"1 beta", 1},
        {"  +1\tbeta", 1},
        {"1\t\tbeta  ", 1},
        {"4294967297 beta", 1},  // wraps to 1
        {"3 beta", 3},
        {"2147483647 beta", 2147483647},
    };
    for (const SearchCommand& command : kSearchCommands) {
        for (const auto& c : kCases) {
            Player().Reset();
            Arrange(kPlaylist, c.from == kRefused ? 1 : static_cast<std::size_t>(c.from));
            const std::string result = Call(command.run, c.argument);
            const std::string trace = std::string(command.name) + " \"" + c.argument + '"';
            if (c.from == kRefused) {
                EXPECT_EQ(result, "0") << trace;
                EXPECT_NOTHING_SENT() << trace;
                EXPECT_EQ(Count("FindWindowA Winamp v1.x"), 0) << trace;
                continue;
            }
            const std::int32_t found = c.from <= 2 ? 2 : c.from <= 4 ? 4 : 0;
            EXPECT_EQ(result, std::to_string(found)) << trace;
            const std::int32_t last = found != 0 ? found : std::min<std::int32_t>(5, c.from - 1);
            EXPECT_SENT(Searched(command.titleRequest, c.from, last).data()) << trace;
        }
    }
}

// From entry N on, the first title that holds every word, in any order; the
// length bounds the search; nothing else is asked, nothing is selected.
TEST_F(PlaylistSearchTest, FindsTheFirstEntryFromNWhoseTitleHoldsEveryWord) {
    const struct {
        const char* argument;
        const char* result;
        std::int32_t lastAsked;  // 0: the length request alone
    } kCases[] = {
        {"1 beta", "2", 2},        {"2 beta", "2", 2},  // a match at N
        {"3 beta", "4", 4},                             // after N
        {"5 beta", "0", 5},                             // none from N on
        {"6 beta", "0", 0},                             // N above the length
        {"1 zeta", "0", 5},        {"1 four beta", "4", 4},
        {"1 beta   four", "4", 4}, {"1 one two", "0", 5},  // the words of two entries
        {"1 a - fi", "5", 5},                              // words are found inside words, "-" among them
        {"1 t t", "2", 2},                                 // a word given twice needs it once
        {"1 ETA", "2", 2},
    };
    for (const SearchCommand& command : kSearchCommands) {
        for (const auto& c : kCases) {
            Player().Reset();
            const std::int32_t from = ParseInt(c.argument);
            Arrange(kPlaylist, static_cast<std::size_t>(from));
            const std::string trace = std::string(command.name) + " \"" + c.argument + '"';
            EXPECT_EQ(Call(command.run, c.argument), c.result) << trace;
            EXPECT_SENT(Searched(command.titleRequest, from, c.lastAsked).data()) << trace;
            EXPECT_EQ(Count("GetWindowThreadProcessId"), c.lastAsked != 0 ? 1 : 0) << trace;
            EXPECT_EQ(Count("OpenProcess 2035711 4242"), c.lastAsked != 0 ? 1 : 0) << trace;
            EXPECT_EQ(Player().openProcesses, 0) << trace;
        }
    }
}

TEST_F(PlaylistSearchTest, WithoutThePlayerOrWithAnEmptyListNothingIsFound) {
    for (const SearchCommand& command : kSearchCommands) {
        Player().Reset();
        Player().mainWindow = false;
        Arrange(kPlaylist);
        EXPECT_EQ(Call(command.run, "1 beta"), "0") << command.name;
        EXPECT_NOTHING_SENT() << command.name;
        Player().Reset();
        Arrange({});
        EXPECT_EQ(Call(command.run, "1 beta"), "0") << command.name;
        EXPECT_SENT(Searched(command.titleRequest, 1, 0).data()) << command.name;
    }
}

// Windows' own capitals, not A to Z alone: for the ANSI command after the
// text and the titles are read from the code page.
TEST_F(PlaylistSearchTest, CaseIsIgnoredInEveryScriptThatHasIt) {
    const struct {
        const char* name;
        std::u16string title;
        std::u16string words;
        bool found;
    } kCases[] = {
        {"Latin", u"\u00C4\u00E4ni ja vesi", u"\u00C4\u00C4NI", true},
        {"Latin, the other way", u"\u00C4\u00C4NI", u"\u00E4\u00E4ni", true},
        {"Latin, another letter", u"\u00C4\u00E4ni", u"aani", false},
        {"Greek, both sigmas", u"\u03A6\u03A9\u03A3 \u039A\u0391\u0399", u"\u03C6\u03C9\u03C2 \u03BA\u03B1\u03B9",
         true},
        {"Greek, the final sigma in the title", u"\u03C6\u03C9\u03C2", u"\u03A6\u03A9\u03A3", true},
        {"Cyrillic", u"\u041A\u0430\u043B\u0438\u043D\u043A\u0430", u"\u041A\u0410\u041B\u0418\u041D\u041A\u0410",
         true},
        {"Cyrillic, beyond \u044F", u"\u0401\u043B\u043A\u0430", u"\u0451\u041B\u041A\u0410", true},
        {"Cyrillic is not Latin", u"\u0421\u0410\u0420", u"cap", false},
    };
    for (const auto& c : kCases) {
        Player().Reset();
        Arrange({u"Other", c.title});
        const std::string words = fake::Utf8Of(c.words);
        EXPECT_EQ(Call(FindListEntryUtf8, "1 " + words), c.found ? "2" : "0") << c.name;
        // The ANSI command, where the code page holds the letters.
        for (const std::uint32_t codePage : {fake::kWestern, fake::kUtf8}) {
            if (codePage == fake::kWestern && c.title[0] > 0xFF) continue;
            Player().Reset();
            Player().codePage = codePage;
            Arrange({u"Other", c.title});
            EXPECT_EQ(Call(FindListEntry, "1 " + fake::InCodePage(c.words)), c.found ? "2" : "0")
                << c.name << " in " << codePage;
        }
    }
}

// A title too long for the read is searched in what was read: the ANSI
// command's 255 bytes, the twin's 1,039 units.
TEST_F(PlaylistSearchTest, ACutTitleIsSearchedAsItWasRead) {
    const struct {
        const char* name;
        void (*command)(char*);
        std::size_t padding;  // units before "WORD", no end in the buffer
        const char* result;
    } kCases[] = {
        {"ANSI, within 255", FindListEntry, 251, "1"},
        {"ANSI, past 255", FindListEntry, 252, "0"},
        {"twin, within 1,039", FindListEntryUtf8, 1035, "1"},
        {"twin, past 1,039", FindListEntryUtf8, 1036, "0"},
    };
    for (const auto& c : kCases) {
        Player().Reset();
        Arrange({u"placeholder"});
        const std::u16string title = std::u16string(c.padding, u'x') + u"WORD" + std::u16string(1040, u'y');
        Player().PutText(kAnsiBase, fake::InCodePage(title.substr(0, 1040)));
        Player().PutWideText(kWideBase, title.substr(0, 1040));
        EXPECT_EQ(Call(c.command, "1 word"), c.result) << c.name;
    }
}

// An entry whose text cannot be read holds no word, and the search goes on;
// the twin falls back to the ANSI request entry by entry, through the one
// process it opened.
TEST_F(PlaylistSearchTest, AnEntryThatCannotBeReadIsPassedOver) {
    for (const SearchCommand& command : kSearchCommands) {
        Player().Reset();
        Arrange({u"Beta", u"Beta", u"Beta"});
        Player().memory.erase(kAnsiBase);
        Player().memory.erase(kWideBase);
        Player().Reply(PlayerRequest::EntryTitleAddress,
                       {static_cast<std::int32_t>(kAnsiBase), static_cast<std::int32_t>(kAnsiBase + kStep)});
        Player().Reply(PlayerRequest::EntryTitleWideAddress, {static_cast<std::int32_t>(kWideBase), 0});
        EXPECT_EQ(Call(command.run, "1 beta"), "2") << command.name;
        static const Sent kAnsi[] = {{kMain, kWmUser, 0, 124}, {kMain, kWmUser, 0, 212}, {kMain, kWmUser, 1, 212}, {}};
        // The wide text of entry 1 is not there, so is its ANSI one; entry 2
        // has no wide text, its ANSI one is read.
        static const Sent kTwin[] = {{kMain, kWmUser, 0, 124}, {kMain, kWmUser, 0, 213}, {kMain, kWmUser, 0, 212},
                                     {kMain, kWmUser, 1, 213}, {kMain, kWmUser, 1, 212}, {}};
        EXPECT_SENT(command.run == FindListEntry ? kAnsi : kTwin) << command.name;
        EXPECT_EQ(Count("OpenProcess 2035711 4242"), 1) << command.name;
        EXPECT_EQ(Count("CloseHandle"), 1) << command.name;
        EXPECT_EQ(Player().openProcesses, 0) << command.name;
    }
}

// The player names no title past the list's end: a list shorter than its
// length said (cleared meanwhile, or a wrong length) ends the search there.
TEST_F(PlaylistSearchTest, AnEntryThePlayerNamesNoTitleForEndsTheSearch) {
    for (const SearchCommand& command : kSearchCommands) {
        Player().Reset();
        Arrange({u"Alpha", u"Beta"});
        Player().Reply(PlayerRequest::ListLength, {INT32_MAX});
        Player().Reply(PlayerRequest::EntryTitleAddress,
                       {static_cast<std::int32_t>(kAnsiBase), static_cast<std::int32_t>(kAnsiBase + kStep), 0});
        Player().Reply(PlayerRequest::EntryTitleWideAddress, {0});
        EXPECT_EQ(Call(command.run, "1 gamma"), "0") << command.name;
        static const Sent kAnsi[] = {
            {kMain, kWmUser, 0, 124}, {kMain, kWmUser, 0, 212}, {kMain, kWmUser, 1, 212}, {kMain, kWmUser, 2, 212}, {}};
        static const Sent kTwin[] = {
            {kMain, kWmUser, 0, 124}, {kMain, kWmUser, 0, 213}, {kMain, kWmUser, 0, 212}, {kMain, kWmUser, 1, 213},
            {kMain, kWmUser, 1, 212}, {kMain, kWmUser, 2, 213}, {kMain, kWmUser, 2, 212}, {}};
        EXPECT_SENT(command.run == FindListEntry ? kAnsi : kTwin) << command.name;
    }
}

// Where the player's process cannot be opened no title can be read: the
// search ends after the first entry's request instead of asking for all.
TEST_F(PlaylistSearchTest, AProcessThatCannotBeOpenedEndsTheSearch) {
    for (const SearchCommand& command : kSearchCommands) {
        Player().Reset();
        Arrange(kPlaylist);
        Player().Reply(PlayerRequest::EntryTitleWideAddress, {0});
        Player().processOpens = false;
        EXPECT_EQ(Call(command.run, "1 delta"), "0") << command.name;
        static const Sent kAnsi[] = {{kMain, kWmUser, 0, 124}, {kMain, kWmUser, 0, 212}, {}};
        static const Sent kTwin[] = {{kMain, kWmUser, 0, 124}, {kMain, kWmUser, 0, 213}, {kMain, kWmUser, 0, 212}, {}};
        EXPECT_SENT(command.run == FindListEntry ? kAnsi : kTwin) << command.name;
        EXPECT_EQ(Count("OpenProcess 2035711 4242"), 1) << command.name;
    }
}

// The twin's text is UTF-8: one that is not well-formed is refused before
// anything is sent; the ANSI command takes any bytes of its code page.
TEST_F(PlaylistSearchTest, TheTwinRefusesATextThatIsNotUtf8) {
    Arrange({u"Caf\u00E9"});
    EXPECT_EQ(Call(FindListEntryUtf8, "1 caf\xE9"), "0");
    EXPECT_NOTHING_SENT();
    EXPECT_EQ(Call(FindListEntryUtf8, "1 CAF\xC3\x89"), "1");
    EXPECT_EQ(Call(FindListEntry, "1 CAF\xC9"), "1");
}

}  // namespace
}  // namespace kelotra
