// The cuts of texts through the real DLL, at their exact limits, in whatever
// ANSI code page the prefix runs: GetListTitle and GetFile at 255 bytes,
// GetTitle's caption at 2,047, the twins' fallback to the player's ANSI
// texts, the twin's caption at 2,047 units, and arguments without their NUL
// at the end of the host's buffer. Every expectation comes from the code
// page in force (GetACP, WideCharToMultiByte); the cases of a multi-byte code
// page skip under a single-byte one.
#include <cstring>
#include <string>
#include <vector>

#include "frame/command_entry.h"
#include "tests/e2e/fixture.h"
#include "tests/e2e/program_folder.h"
#include "tests/e2e/text_codes.h"
#include "tests/e2e/watched_call.h"

namespace e2e {
namespace {

constexpr std::size_t kEntryTextLimit = 255;
constexpr std::size_t kCaptionLimit = 2047;
constexpr std::size_t kPlayerTitleLimit = 399;  // the bytes the player's ANSI title request gives

bool MultiByteCodePage() {
    CPINFO info{};
    return GetCPInfo(CP_ACP, &info) != FALSE && info.MaxCharSize > 1;
}

std::string Utf8(const std::wstring& wide) { return NarrowTo(wide, CP_UTF8); }

// A letter of more than one byte that the ANSI code page holds, found by
// asking it; empty when it holds none of the candidates.
std::wstring LongLetter() {
    for (const wchar_t letter : std::wstring(L"\u65E5\u30BD\u4E2D\uAC00\u0416")) {
        std::wstring candidate(1, letter);
        const std::string bytes = NarrowTo(candidate, CP_ACP);
        if (bytes.size() > 1 && WideFrom(bytes, CP_ACP) == candidate) return candidate;
    }
    return std::wstring();
}

std::wstring Repeated(const std::wstring& text, std::size_t count) {
    std::wstring out;
    for (std::size_t i = 0; i < count; ++i) out += text;
    return out;
}

// Texts of a long letter after 0, 1 and 2 ASCII letters, so that a limit
// falls at every place inside a character of up to three bytes.
std::vector<std::wstring> Alignments(const std::wstring& letter, std::size_t count) {
    return {Repeated(letter, count), L"a" + Repeated(letter, count), L"ab" + Repeated(letter, count)};
}

class CodePageCutTest : public E2eTest {
protected:
    void SetUp() override {
        E2eTest::SetUp();
        if (!MultiByteCodePage()) GTEST_SKIP() << "the ANSI code page " << GetACP() << " is single-byte";
        RecordProperty("ansi_code_page", static_cast<int>(GetACP()));
        letter_ = LongLetter();
        ASSERT_FALSE(letter_.empty()) << "no letter of several bytes in the code page " << GetACP();
    }
    // One entry, playing: its title and its path.
    static void PlayOne(const char* profile, const std::wstring& file, const std::wstring& title) {
        player().SetProfile(profile);
        player().Add(Utf8(file), Utf8(title), 200);
        player().SetStatus("playing");
        player().ClearLog();
    }
    std::wstring letter_;
};

// The ANSI commands read 256 bytes: a longer text ends before the first
// character that 255 bytes do not hold whole.
TEST_F(CodePageCutTest, GetListTitleAndGetFileCutAtAWholeCharacter) {
    for (const std::wstring& text : Alignments(letter_, 200)) {
        player().Reset();
        const std::wstring file = L"C:\\" + text;
        PlayOne("winamp", file, text);
        const std::string title = Call("GetListTitle", "1");
        EXPECT_EQ(title, WholePrefix(text, CP_ACP, kEntryTextLimit)) << text.size();
        EXPECT_EQ(Call("GetFile", ""), WholePrefix(file, CP_ACP, kEntryTextLimit)) << text.size();
        EXPECT_LE(title.size(), kEntryTextLimit);
        EXPECT_GE(title.size() + NarrowTo(letter_, CP_ACP).size(), kEntryTextLimit + 1) << "cut short";
    }
}

// Against a player without the wide requests the twins read the player's
// whole ANSI buffer: a path of more than 255 bytes comes whole, and a title
// that the player itself cut inside a character ends before that character,
// with nothing in its place.
TEST_F(CodePageCutTest, TheTwinsFallBackToWholeCharacters) {
    for (const std::wstring& text : Alignments(letter_, 300)) {
        player().Reset();
        const std::wstring file = L"C:\\" + text.substr(0, 150) + L".mp3";
        ASSERT_GT(NarrowTo(file, CP_ACP).size(), kEntryTextLimit);
        PlayOne("winamp2", file, text);
        EXPECT_EQ(Call("GetListTitleUtf8", "1"), Utf8FromAnsi(WholePrefix(text, CP_ACP, kPlayerTitleLimit)))
            << text.size();
        EXPECT_EQ(Call("GetFileUtf8", ""), Utf8(file)) << text.size();
    }
}

// The system cuts a caption of more than 2,047 bytes, possibly inside a
// character: GetTitle leaves that half out, and the stale bytes of its
// buffer never come with it; the twin cuts the same caption at 2,047 units
// and then at 2,047 bytes, each at a whole character.
TEST_F(CodePageCutTest, ALongCaptionEndsAtAWholeCharacter) {
    for (const std::wstring& text : Alignments(letter_, 2100)) {
        player().Reset();
        const std::wstring caption = L"1. " + text + L" - Winamp";
        player().Add("C:\\music\\a.mp3", "Artist A - Song A", 200);
        player().SetCaption(Utf8(caption));
        player().SetStatus("playing");
        const std::string read = WholePrefix(caption, CP_ACP, kCaptionLimit);
        EXPECT_EQ(Call("GetTitle", "force"), read) << text.size();
        // No marker within what was read: all after the first word.
        EXPECT_EQ(Call("GetTitle", ""), read.substr(3)) << text.size();
        const std::wstring units = caption.substr(0, kCaptionLimit);
        EXPECT_EQ(Call("GetTitleUtf8", "force"), WholePrefix(units, CP_UTF8, kCaptionLimit)) << text.size();
    }
}

// Whatever the code page.
class TextLimitTest : public E2eTest {};

// GetFileUtf8 of a player without the wide requests: a path longer than the
// 256 bytes the original reads comes whole; one without its NUL in the
// player's 1,040 bytes is known to be cut and gives the failure text.
TEST_F(TextLimitTest, TheTwinsGiveAPathWholeOrNotAtAll) {
    const struct {
        std::size_t length;
        const char* expected;  // null: the path itself
    } kCases[] = {{262, nullptr}, {1039, nullptr}, {1040, "0"}, {1200, "0"}};
    for (const auto& c : kCases) {
        player().Reset();
        const std::string path = "C:\\" + std::string(c.length - 7, 'p') + ".mp3";
        player().SetProfile("winamp2");
        player().Add(path, "Title", 200);
        player().SetStatus("playing");
        EXPECT_EQ(Call("GetFileUtf8", ""), c.expected != nullptr ? c.expected : path) << c.length;
        EXPECT_EQ(Call("GetFile", ""), path.substr(0, kEntryTextLimit)) << c.length;
    }
}

// The twin reads 2,047 units of the caption: a pair that limit splits loses
// its high half instead of becoming U+FFFD.
TEST_F(TextLimitTest, GetTitleUtf8DropsAPairItsReadSplits) {
    const std::string x2043(2043, 'x');
    player().Add("C:\\music\\a.mp3", "Artist A - Song A", 200);
    player().SetCaption("1. " + x2043 + "\xF0\x9F\x8E\xB5 - Winamp");
    player().SetStatus("playing");
    EXPECT_EQ(Call("GetTitleUtf8", "force"), "1. " + x2043);
    EXPECT_EQ(Call("GetTitleUtf8", ""), x2043);
}

// A host's buffer of 2,048 bytes without a NUL, directly before a page that
// cannot be read: every command that reads its argument reads it as cut
// where the buffer ends, as the same bytes followed by a NUL, and touches
// nothing past it (a touch would end this program).
class GuardedBuffer {
public:
    explicit GuardedBuffer(std::size_t size) {
        SYSTEM_INFO system{};
        GetSystemInfo(&system);
        page_ = system.dwPageSize;
        base_ = static_cast<char*>(VirtualAlloc(nullptr, 2 * page_, MEM_RESERVE | MEM_COMMIT, PAGE_READWRITE));
        DWORD old = 0;
        guarded_ = base_ != nullptr && VirtualProtect(base_ + page_, page_, PAGE_NOACCESS, &old) != FALSE;
        text_ = base_ + page_ - size;
    }
    ~GuardedBuffer() {
        if (base_ != nullptr) VirtualFree(base_, 0, MEM_RELEASE);
    }
    GuardedBuffer(const GuardedBuffer&) = delete;
    GuardedBuffer& operator=(const GuardedBuffer&) = delete;
    bool guarded() const { return guarded_; }
    char* text() const { return text_; }

private:
    std::size_t page_ = 0;
    char* base_ = nullptr;
    char* text_ = nullptr;
    bool guarded_ = false;
};

kelotra::CommandEntry Bind(const char* name) {
    static const HMODULE library = LoadLibraryA((ProgramFolder() + "kelotra.dll").c_str());
    return reinterpret_cast<kelotra::CommandEntry>(
        library != nullptr ? reinterpret_cast<void*>(GetProcAddress(library, name)) : nullptr);
}

// The buffer's 2,048 bytes after the call, and what reached the player.
struct CallRecord {
    std::string bytes;
    std::vector<LoggedMessage> log;
};

CallRecord RunOn(const char* name, const std::string& fill, std::size_t bufferSize) {
    Standin& player = SharedStandin();
    player.Reset();
    player.Add("C:\\music\\a.mp3", "Artist A - Song A", 200);
    player.Add("C:\\music\\b.mp3", "Artist B - Song B", 180);
    player.Add("C:\\music\\c.mp3", "Artist C - Song C", 240);
    player.SetStatus("playing");
    player.ClearLog();
    const GuardedBuffer buffer(bufferSize);
    EXPECT_TRUE(buffer.guarded());
    std::memcpy(buffer.text(), fill.data(), fill.size());
    if (bufferSize > fill.size()) buffer.text()[fill.size()] = '\0';
    const kelotra::CommandEntry entry = Bind(name);
    EXPECT_NE(entry, nullptr) << name;
    if (entry == nullptr) return {};
    const WatchedCall call = CallWatched(entry, buffer.text());
    EXPECT_EQ(call.returned, 3) << name;
    return {std::string(buffer.text(), fill.size()), player.Log()};
}

std::string Describe(const std::vector<LoggedMessage>& log) {
    std::string text;
    for (const LoggedMessage& m : log) {
        text += std::to_string(m.window) + " " + std::to_string(m.message) + " " + std::to_string(m.wParam) + " " +
                std::to_string(m.lParam) + " " + m.path + "\n";
    }
    return text;
}

TEST_F(TextLimitTest, AnArgumentWithoutItsNulEndsWithTheBuffer) {
    // The commands that fold, parse or take their argument as a path; those
    // that ignore it, show a dialog or start a program are left out.
    static const char* const kReaders[] = {
        "Control",       "GetMode",    "GetTitle",        "GetTitleUtf8",   "GetWinampVersion",
        "SetPosition",   "SetVolume",  "SetListPosition", "GetListTitle",   "GetListTitleUtf8",
        "SetListRemove", "SetListAdd", "SetListFile",     "SetListAddUtf8", "SetListFileUtf8",
    };
    const std::string kFills[] = {std::string(kBufferSize, 'A'), std::string(kBufferSize - 1, ' ') + "2",
                                  std::string(kBufferSize, '7')};
    for (const char* name : kReaders) {
        for (const std::string& fill : kFills) {
            const CallRecord exact = RunOn(name, fill, kBufferSize);
            const CallRecord terminated = RunOn(name, fill, kBufferSize + 1);
            EXPECT_EQ(exact.bytes, terminated.bytes) << name << " with " << fill.substr(kBufferSize - 4);
            EXPECT_EQ(Describe(exact.log), Describe(terminated.log))
                << name << " with " << fill.substr(kBufferSize - 4);
        }
    }
}

}  // namespace
}  // namespace e2e
