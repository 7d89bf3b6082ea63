// GetTag, GetTagUtf8, GetRating and SetRating against the stand-in: the path
// by the wide requests, the tag asked by copy-data and answered to the
// call's own window, the value in UTF-8 or the ANSI code page; the rating of
// the entry at the list position; "" or "0" where a player answers none.
#include <windows.h>

#include <cstring>
#include <memory>
#include <string>
#include <vector>

#include "frame/command_entry.h"
#include "tests/e2e/fixture.h"
#include "tests/e2e/text_codes.h"

namespace e2e {
namespace {

constexpr char kFileA[] = "C:\\music\\a.mp3";
constexpr char kFileB[] = "C:\\music\\\xD0\x9A\xD0\xB8\xD1\x80.mp3";  // Cyrillic: outside code page 1252
// Japanese, Cyrillic and an emoji (a surrogate pair), in UTF-8 and UTF-16.
constexpr char kAlbum[] = "\xE6\x97\xA5\xE6\x9C\xAC\xE8\xAA\x9E\xE3\x81\xAE\xE6\xAD\x8C";
const std::wstring kWideAlbum = L"\u65E5\u672C\u8A9E\u306E\u6B4C";
constexpr char kArtist[] = "\xD0\x9A\xD0\xB8\xD0\xBD\xD0\xBE";
const std::wstring kWideArtist = L"\u041A\u0438\u043D\u043E";
constexpr char kComment[] = "live \xF0\x9F\x8E\xB5";
const std::wstring kWideComment = L"live \U0001F3B5";

constexpr std::size_t kResultRoom = 2047;
constexpr std::size_t kPlayerValueUnits = 1023;  // what the player's 2,048-byte answer holds

// The value as GetTag (the ANSI code page, by the system's conversion) or
// GetTagUtf8 (UTF-8) gives it: cut before the first character that does not
// fit the 2,047 bytes.
std::string Result(const std::wstring& value, UINT codePage) { return WholePrefix(value, codePage, kResultRoom); }
std::string AnsiResult(const std::wstring& value) { return Result(value, CP_ACP); }

// "path\0field\0" as the stand-in's log shows it: the two strings in UTF-8
// with a 0 between them, and the block's size in bytes.
std::string RequestText(const std::string& path, const std::string& field) { return path + '\0' + field; }
std::uint32_t RequestSize(const std::string& path, const std::string& field) {
    return static_cast<std::uint32_t>((WideFrom(path, CP_UTF8).size() + 1 + field.size() + 1) * sizeof(wchar_t));
}

class TagsTest : public E2eTest {
protected:
    // Two tagged songs, the first playing.
    static void AddTaggedSongs() {
        player().Do({"add", kFileA, "Artist A - Song A", "200", std::string("album=") + kAlbum,
                     std::string("artist=") + kArtist, "year=2004", std::string("comment=") + kComment});
        player().Do({"add", kFileB, "Artist B - Song B", "180", "album=Second", "year=1999-05-03", "track=3/12"});
        player().SetStatus("playing");
        player().ClearLog();
    }
    // The one copy-data message of a tag request, with its text and size.
    static void ExpectTagRequest(const LoggedMessage& m, const std::string& path, const std::string& field) {
        EXPECT_EQ(m.window, kMain);
        EXPECT_EQ(m.message, static_cast<std::uint32_t>(WM_COPYDATA));
        EXPECT_EQ(m.dwData, 3027u);
        EXPECT_EQ(m.cbData, RequestSize(path, field));
        EXPECT_EQ(m.path, RequestText(path, field));
        // The call's own window: gone once the call has returned.
        EXPECT_NE(m.wParam, 0);
        EXPECT_FALSE(IsWindow(reinterpret_cast<HWND>(static_cast<std::intptr_t>(m.wParam))));
    }
};

TEST_F(TagsTest, TheCurrentItemsTagsInEveryScript) {
    AddTaggedSongs();
    const struct {
        const char* field;
        std::wstring value;
    } kCases[] = {{"album", kWideAlbum}, {"artist", kWideArtist}, {"comment", kWideComment}, {"year", L"2004"}};
    for (const auto& c : kCases) {
        EXPECT_EQ(Call("GetTagUtf8", c.field), NarrowTo(c.value, CP_UTF8)) << c.field;
        EXPECT_EQ(Call("GetTag", c.field), AnsiResult(c.value)) << c.field;
    }
    player().ClearLog();
    Call("GetTagUtf8", "album");
    const std::vector<LoggedMessage> log = player().Log();
    ASSERT_EQ(log.size(), 2u);
    EXPECT_EQ(log[0].message, static_cast<std::uint32_t>(WM_USER));
    EXPECT_EQ(log[0].lParam, 3031);
    ExpectTagRequest(log[1], kFileA, "album");
}

// The current item, not the list position: after a select the song that
// plays is still the one asked about.
TEST_F(TagsTest, AnEntryByNumberAndTheCurrentItemAfterASelect) {
    AddTaggedSongs();
    EXPECT_EQ(Call("GetTagUtf8", "album 2"), "Second");
    EXPECT_EQ(Call("GetTagUtf8", "track\t2"), "3/12");
    EXPECT_EQ(Call("GetTag", "year 2"), "1999-05-03");
    player().ClearLog();
    EXPECT_EQ(Call("GetTag", "album 2"), "Second");
    const std::vector<LoggedMessage> log = player().Log();
    ASSERT_EQ(log.size(), 3u);
    EXPECT_EQ(log[0].lParam, 124);
    EXPECT_EQ(log[1].lParam, 214);
    EXPECT_EQ(log[1].wParam, 1);
    ExpectTagRequest(log[2], kFileB, "album");

    player().Select(1);
    EXPECT_EQ(Call("GetTagUtf8", "album"), kAlbum);
    EXPECT_EQ(Call("GetTagUtf8", "album 3"), "");
    EXPECT_EQ(Call("GetTagUtf8", "album 0"), "");
}

TEST_F(TagsTest, AFieldTheFileLacksAndAFileWithoutTagsGiveTheEmptyText) {
    AddTaggedSongs();
    player().Add("C:\\music\\plain.mp3", "Plain", 100);
    EXPECT_EQ(Call("GetTagUtf8", "genre"), "");
    EXPECT_EQ(Call("GetTag", "Album"), "");  // names go to the player as written
    EXPECT_EQ(Call("GetTagUtf8", "album 3"), "");
}

// Not a field name: nothing reaches the player.
TEST_F(TagsTest, AnArgumentThatIsNoFieldNameSendsNothing) {
    AddTaggedSongs();
    const std::string tooLong(64, 'a');
    for (const char* argument : {"", " album", "album!", "album,2", "al\xE9", tooLong.c_str()}) {
        EXPECT_EQ(Call("GetTag", argument), "") << argument;
        EXPECT_EQ(Call("GetTagUtf8", argument), "") << argument;
    }
    EXPECT_NOTHING_LOGGED();
    EXPECT_EQ(Call("GetTagUtf8", std::string(63, 'a')), "");
    EXPECT_EQ(player().Log().size(), 2u);  // 3031 and the tag request
    // A field, then an entry number that names no entry: the length alone.
    player().ClearLog();
    EXPECT_EQ(Call("GetTag", "al bum"), "");
    const Logged kLengthOnly[] = {{kMain, WM_USER, 0, 124}, {}};
    EXPECT_LOGGED(kLengthOnly);
}

// The player answers at most 1,023 units; the results are cut at a whole
// character within 2,047 bytes.
TEST_F(TagsTest, ALongValueIsCutAtAWholeCharacter) {
    std::wstring longValue;
    while (longValue.size() < 1500) longValue += L"\u65E5a\U0001F3B5\u00E9";
    const std::string longUtf8 = NarrowTo(longValue, CP_UTF8);
    player().Do({"add", kFileA, "Song", "200", "comment=" + longUtf8});
    player().SetStatus("playing");
    // The player's 1,023 units end in the first half of a pair here: a lone
    // surrogate in its answer, given as U+FFFD.
    std::wstring answered = longValue.substr(0, kPlayerValueUnits);
    ASSERT_TRUE(IS_HIGH_SURROGATE(answered.back()));
    answered.back() = L'\uFFFD';
    EXPECT_EQ(Call("GetTagUtf8", "comment"), Result(answered, CP_UTF8));
    EXPECT_EQ(Call("GetTag", "comment"), AnsiResult(answered));
    EXPECT_LE(Call("GetTagUtf8", "comment").size(), kResultRoom);
}

TEST_F(TagsTest, PlayersWithoutTagRequestsGiveTheEmptyText) {
    for (const char* profile : {"winamp2", "emulation"}) {
        player().Reset();
        player().SetProfile(profile);
        AddTaggedSongs();
        EXPECT_EQ(Call("GetTag", "album"), "") << profile;
        EXPECT_EQ(Call("GetTagUtf8", "album 2"), "") << profile;
        EXPECT_EQ(Call("GetRating"), "0") << profile;
        EXPECT_EQ(Call("SetRating", "3"), "0") << profile;
    }
    // winamp2: no 3031, so the ANSI path of the entry at the list position.
    player().Reset();
    player().SetProfile("winamp2");
    AddTaggedSongs();
    Call("GetTag", "album");
    const std::vector<LoggedMessage> log = player().Log();
    ASSERT_EQ(log.size(), 4u);
    EXPECT_EQ(log[0].lParam, 3031);
    EXPECT_EQ(log[1].lParam, 125);
    EXPECT_EQ(log[2].lParam, 211);
    ExpectTagRequest(log[3], kFileA, "album");
}

TEST_F(TagsTest, WithoutAPlayerNothingIsSent) {
    player().SetWindows("none");
    EXPECT_EQ(Call("GetTag", "album"), "");
    EXPECT_EQ(Call("GetTagUtf8", "album 1"), "");
    EXPECT_EQ(Call("GetRating"), "0");
    EXPECT_EQ(Call("SetRating", "2"), "0");
    EXPECT_NOTHING_LOGGED();
}

// The rating is the entry's at the list position, not the playing song's.
TEST_F(TagsTest, TheRatingBothWays) {
    AddTaggedSongs();
    EXPECT_EQ(Call("GetRating"), "0");
    EXPECT_EQ(Call("SetRating", "4"), "1");
    EXPECT_EQ(Call("GetRating"), "4");
    EXPECT_EQ(Call("GetTagUtf8", "rating"), "4");
    player().Select(1);
    EXPECT_EQ(Call("GetRating"), "0");
    EXPECT_EQ(Call("SetRating", " +2"), "1");
    EXPECT_EQ(Call("GetTagUtf8", "rating 2"), "2");
    EXPECT_EQ(Call("GetTagUtf8", "rating"), "4");  // the song that plays
    player().ClearLog();
    const Logged kSetAndGet[] = {{kMain, WM_USER, 0, 639}, {kMain, WM_USER, 0, 640}, {}};
    EXPECT_EQ(Call("SetRating", "0"), "1");
    EXPECT_EQ(Call("GetRating"), "0");
    EXPECT_LOGGED(kSetAndGet);
    player().ClearLog();
    for (const char* outOfRange : {"6", "-1", "2147483648"}) {
        EXPECT_EQ(Call("SetRating", outOfRange), "0") << outOfRange;
    }
    EXPECT_NOTHING_LOGGED();
    EXPECT_EQ(Call("SetRating", "x"), "1");  // parsed as numbers are: 0
    const Logged kZero[] = {{kMain, WM_USER, 0, 639}, {}};
    EXPECT_LOGGED(kZero);
}

constexpr int kThreads = 8;
constexpr int kCallsPerThread = 40;
constexpr DWORD kRunTimeoutMs = 120000;

// Each thread asks for its own field of the current item: every answer
// reaches the thread that asked, and only it.
struct TagWorker {
    kelotra::CommandEntry getTag = nullptr;
    HANDLE start = nullptr;
    std::string field;
    std::string expected;
    int failures = 0;
    std::string firstFailure;

    void Run() {
        WaitForSingleObject(start, INFINITE);
        for (int i = 0; i < kCallsPerThread; ++i) {
            char buffer[kBufferSize] = {};
            std::memcpy(buffer, field.c_str(), field.size() + 1);
            getTag(1, 2, buffer, 4, 5, 6);
            if (expected != buffer && failures++ == 0) firstFailure = field + " gave \"" + buffer + "\"";
        }
    }
    static DWORD WINAPI Main(void* worker) {
        static_cast<TagWorker*>(worker)->Run();
        return 0;
    }
};

TEST_F(TagsTest, EightThreadsAskingAtOnceEachGetTheirOwnAnswer) {
    std::vector<std::string> add = {"add", kFileA, "Song", "200"};
    for (int t = 0; t < kThreads; ++t)
        add.push_back("field" + std::to_string(t) + "=value of thread " + std::to_string(t));
    player().Do(add);
    player().SetStatus("playing");
    HMODULE library = LoadLibraryA("kelotra.dll");
    ASSERT_NE(library, nullptr);
    auto* getTag =
        reinterpret_cast<kelotra::CommandEntry>(reinterpret_cast<void*>(GetProcAddress(library, "GetTagUtf8")));
    ASSERT_NE(getTag, nullptr);
    const HANDLE start = CreateEventA(nullptr, TRUE, FALSE, nullptr);
    auto workers = std::make_unique<TagWorker[]>(kThreads);
    HANDLE threads[kThreads];
    for (int t = 0; t < kThreads; ++t) {
        workers[t].getTag = getTag;
        workers[t].start = start;
        workers[t].field = "field" + std::to_string(t);
        workers[t].expected = "value of thread " + std::to_string(t);
        threads[t] = CreateThread(nullptr, 0, TagWorker::Main, &workers[t], 0, nullptr);
        ASSERT_NE(threads[t], nullptr);
    }
    SetEvent(start);
    if (WaitForMultipleObjects(kThreads, threads, TRUE, kRunTimeoutMs) == WAIT_TIMEOUT) {
        workers.release();
        FAIL() << "the threads did not finish: a call hangs";
    }
    for (int t = 0; t < kThreads; ++t) {
        CloseHandle(threads[t]);
        EXPECT_EQ(workers[t].failures, 0) << workers[t].firstFailure;
    }
    CloseHandle(start);
    EXPECT_EQ(player().Log().size(), static_cast<std::size_t>(kThreads * kCallsPerThread * 2));
}

}  // namespace
}  // namespace e2e
