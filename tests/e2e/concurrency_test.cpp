// Many host threads calling the real DLL at once against one player that
// holds still: every call gives the text it gives alone, in its own buffer,
// and exactly the messages of all the calls reach the player, none lost,
// none doubled.
#include <windows.h>

#include <cstring>
#include <map>
#include <memory>
#include <string>
#include <tuple>

#include "frame/command_entry.h"
#include "tests/e2e/fixture.h"

namespace e2e {
namespace {

using kelotra::CommandEntry;

constexpr int kThreads = 8;
constexpr int kCallsPerThread = 504;  // 21 rounds of the table below
constexpr DWORD kRunTimeoutMs = 120000;
constexpr std::size_t kGuardSize = 64;
constexpr unsigned char kGuardByte = 0xA5;

constexpr char kInstallKey[] = "Software\\Winamp";
constexpr char kInstallFolder[] = "C:\\Program Files\\Winamp";

// A read-only call and what it gives in the fixed state of the case, with
// the requests it sends to the main window (wParam, request number).
struct ReadCall {
    const char* command;
    const char* argument;
    const char* result;
    int requestCount;
    std::int64_t requests[3][2];
    // It reads the player's one text buffer, which the next text request
    // of any client overwrites: as with the real player, two such reads at
    // once may see each other's text, so one thread alone makes them.
    bool playerText = false;
};

const ReadCall kReadCalls[] = {
    {"GetTitle", "", "Artist B - Song B", 2, {{0, 104}, {0, 104}}},
    {"GetTitle", "FI", "Artist B - Song B", 2, {{0, 104}, {0, 104}}},
    {"GetTitle", "num", "Artist B - Song B", 2, {{0, 104}, {0, 104}}},
    {"GetTitle", "check", "2", 2, {{0, 104}, {0, 104}}},
    {"GetTitle", "Force", "2. Artist B - Song B - Winamp", 0, {}},
    {"GetTime", "", "180", 3, {{1, 105}, {0, 105}, {0, 104}}},
    {"GetPosition", "", "61", 2, {{0, 105}, {0, 104}}},
    {"GetKhz", "", "44", 2, {{0, 126}, {0, 104}}},
    {"GetBitrate", "", "128", 2, {{1, 126}, {0, 104}}},
    {"GetChannels", "", "2", 2, {{2, 126}, {0, 104}}},
    {"GetVolume", "", "200", 1, {{-666, 122}}},
    {"GetWinampVersion", "dec", "20626", 1, {{0, 0}}},
    {"GetWinampVersion", "OCT", "50222", 1, {{0, 0}}},
    {"GetWinampVersion", "", "5.02", 1, {{0, 0}}},
    {"GetListLength", "", "3", 1, {{0, 124}}},
    {"GetListPosition", "", "2", 1, {{0, 125}}},
    {"GetListTitle", "1", "Artist A - Song A", 2, {{0, 124}, {0, 212}}, true},
    {"GetListTitle", "3", "Artist C - Song C", 2, {{0, 124}, {2, 212}}, true},
    {"GetListTitle", "4", "0", 1, {{0, 124}}},
    {"GetFile", "", "C:\\music\\b.mp3", 3, {{0, 104}, {0, 125}, {1, 211}}, true},
    {"GetMode", "shuffle", "1", 1, {{0, 250}}},
    {"GetMode", "Repeat", "0", 1, {{0, 251}}},
    {"GetVersio", "", "2.6", 0, {}},
    {"GetWinampDir", "", kInstallFolder, 0, {}},
};
constexpr int kReadCallCount = sizeof kReadCalls / sizeof kReadCalls[0];

// One host thread: its own buffer, its own share of the calls, and the first
// call that went wrong, told in words for the main thread to report.
struct Worker {
    int number = 0;
    HANDLE start = nullptr;
    const CommandEntry* entries = nullptr;  // one per row of kReadCalls
    char buffer[kBufferSize + kGuardSize];
    int failures = 0;
    std::string firstFailure;

    // Each thread begins at another row, so that different commands overlap;
    // the texts of the player's buffer are read by thread 0 alone.
    int RowAt(int i) const {
        int row = (number * 5 + i) % kReadCallCount;
        while (number != 0 && kReadCalls[row].playerText) row = (row + 1) % kReadCallCount;
        return row;
    }

    void Check(const ReadCall& call, int returned) {
        std::string problem;
        if (returned != 3) problem = "returned " + std::to_string(returned);
        for (std::size_t i = kBufferSize; i < sizeof buffer; ++i) {
            if (static_cast<unsigned char>(buffer[i]) != kGuardByte) problem = "wrote past the buffer";
        }
        const std::string text(buffer, strnlen(buffer, kBufferSize));
        if (problem.empty() && text != call.result) problem = "gave \"" + text + "\"";
        if (problem.empty()) return;
        if (failures++ == 0) {
            firstFailure = std::string(call.command) + " \"" + call.argument + "\" " + problem + ", expected \"" +
                           call.result + "\"";
        }
    }

    void Run() {
        WaitForSingleObject(start, INFINITE);
        for (int i = 0; i < kCallsPerThread; ++i) {
            const ReadCall& call = kReadCalls[RowAt(i)];
            std::memset(buffer, kGuardByte, sizeof buffer);
            std::memcpy(buffer, call.argument, std::strlen(call.argument) + 1);
            const int returned = entries[RowAt(i)](0x11111111, 0x22222222, buffer, 0x44444444, 0x55555555, 0x66666666);
            Check(call, returned);
        }
    }

    static DWORD WINAPI Main(void* worker) {
        static_cast<Worker*>(worker)->Run();
        return 0;
    }
};

using RequestKey = std::tuple<Kind, std::uint32_t, std::int64_t, std::int64_t>;

// The installation folder that GetWinampDir reports, written for the case
// and taken out again afterwards.
class InstallFolderEntry {
public:
    InstallFolderEntry() {
        DWORD disposition = 0;
        if (RegCreateKeyExA(HKEY_CURRENT_USER, kInstallKey, 0, nullptr, 0, KEY_ALL_ACCESS, nullptr, &key_,
                            &disposition) != ERROR_SUCCESS) {
            ADD_FAILURE() << "cannot create HKCU\\" << kInstallKey;
            return;
        }
        created_ = disposition == REG_CREATED_NEW_KEY;
        DWORD size = sizeof old_;
        hadValue_ =
            RegQueryValueExA(key_, "", nullptr, &oldType_, reinterpret_cast<BYTE*>(old_), &size) == ERROR_SUCCESS;
        oldSize_ = size;
        RegSetValueExA(key_, "", 0, REG_SZ, reinterpret_cast<const BYTE*>(kInstallFolder), sizeof kInstallFolder);
    }
    ~InstallFolderEntry() {
        if (key_ == nullptr) return;
        if (hadValue_) {
            RegSetValueExA(key_, "", 0, oldType_, reinterpret_cast<const BYTE*>(old_), oldSize_);
        } else {
            RegDeleteValueA(key_, "");
        }
        RegCloseKey(key_);
        if (created_) RegDeleteKeyA(HKEY_CURRENT_USER, kInstallKey);
    }
    InstallFolderEntry(const InstallFolderEntry&) = delete;
    InstallFolderEntry& operator=(const InstallFolderEntry&) = delete;

private:
    HKEY key_ = nullptr;
    bool created_ = false;
    bool hadValue_ = false;
    DWORD oldType_ = 0;
    DWORD oldSize_ = 0;
    char old_[1024] = {};
};

class ConcurrencyTest : public E2eTest {
protected:
    void SetUp() override {
        E2eTest::SetUp();
        PlaySecondOfThreeSongs();
        player().SetShuffle(true);
    }
};

TEST_F(ConcurrencyTest, EightThreadsReadingAtOnceEachGetTheirOwnExactResults) {
    const InstallFolderEntry folder;
    HMODULE library = LoadLibraryA("kelotra.dll");
    ASSERT_NE(library, nullptr);
    static CommandEntry entries[kReadCallCount];
    for (int i = 0; i < kReadCallCount; ++i) {
        // Through void*: the platform hands out every export as one function type.
        void* address = reinterpret_cast<void*>(GetProcAddress(library, kReadCalls[i].command));
        ASSERT_NE(address, nullptr) << kReadCalls[i].command;
        entries[i] = reinterpret_cast<CommandEntry>(address);
    }
    const HANDLE start = CreateEventA(nullptr, TRUE, FALSE, nullptr);
    // Kept on the heap and let go if a thread never ends: it still uses them.
    auto workers = std::make_unique<Worker[]>(kThreads);
    HANDLE threads[kThreads];
    for (int t = 0; t < kThreads; ++t) {
        Worker& worker = workers[t];
        worker.number = t;
        worker.start = start;
        worker.entries = entries;
        threads[t] = CreateThread(nullptr, 0, Worker::Main, &worker, 0, nullptr);
        ASSERT_NE(threads[t], nullptr);
    }
    SetEvent(start);
    const DWORD waited = WaitForMultipleObjects(kThreads, threads, TRUE, kRunTimeoutMs);
    if (waited == WAIT_TIMEOUT) {
        workers.release();
        FAIL() << "the threads did not finish: a call hangs";
    }
    for (int t = 0; t < kThreads; ++t) {
        CloseHandle(threads[t]);
        EXPECT_EQ(workers[t].failures, 0) << "thread " << t << ": " << workers[t].firstFailure;
    }
    CloseHandle(start);
    FreeLibrary(library);

    std::map<RequestKey, int> expected;
    for (int t = 0; t < kThreads; ++t) {
        for (int i = 0; i < kCallsPerThread; ++i) {
            const ReadCall& call = kReadCalls[workers[t].RowAt(i)];
            for (int r = 0; r < call.requestCount; ++r) {
                ++expected[RequestKey{kMain, WM_USER, call.requests[r][0], call.requests[r][1]}];
            }
        }
    }
    std::map<RequestKey, int> reached;
    for (const LoggedMessage& m : player().Log()) ++reached[RequestKey{m.window, m.message, m.wParam, m.lParam}];
    EXPECT_EQ(reached, expected) << "the requests that reached the player, counted by kind";

    // The player is as it was: reading changed nothing.
    const PlayerState state = player().State();
    EXPECT_EQ(state.status, "playing");
    EXPECT_EQ(state.index, 1);
    EXPECT_EQ(state.count, 3);
    EXPECT_EQ(state.position, 61500);
    EXPECT_EQ(state.volume, 200);
}

}  // namespace
}  // namespace e2e
