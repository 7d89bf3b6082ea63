// The stand-in's tags, copy-data answers and song-change signal, spoken to
// directly as a client of the player would: the tag answer exactly as the
// player's (cbData 2,048, the value terminated, zeros after it), the current
// item's path, the rating per entry, and "WinampSongChange" broadcast at
// every caption written; the winamp2 and emulation profiles know none of it.
#include <windows.h>

#include <cstring>
#include <string>
#include <vector>

#include "tests/e2e/direct.h"
#include "tests/e2e/fixture.h"

namespace e2e {
namespace {

using direct::Main;
using direct::Request;

// What reached the client's window by WM_COPYDATA.
struct Received {
    WPARAM sender = 0;
    ULONG_PTR dwData = 0;
    std::vector<unsigned char> data;
};

std::vector<Received>* gReceived = nullptr;
UINT gSongChange = 0;
int gSignals = 0;

LRESULT CALLBACK ClientProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
    if (message == WM_COPYDATA && gReceived != nullptr) {
        const auto* block = reinterpret_cast<const COPYDATASTRUCT*>(lParam);
        const auto* bytes = static_cast<const unsigned char*>(block->lpData);
        gReceived->push_back({wParam, block->dwData, std::vector<unsigned char>(bytes, bytes + block->cbData)});
        return TRUE;
    }
    if (gSongChange != 0 && message == gSongChange) ++gSignals;
    return DefWindowProcW(window, message, wParam, lParam);
}

// A client window of this thread: top-level (hidden), so that broadcasts
// reach it too.
class ClientWindow {
public:
    ClientWindow() {
        WNDCLASSW windowClass = {};
        windowClass.lpfnWndProc = ClientProc;
        windowClass.hInstance = GetModuleHandleW(nullptr);
        windowClass.lpszClassName = L"Kelotra Tags Test Client";
        RegisterClassW(&windowClass);
        window_ = CreateWindowExW(0, windowClass.lpszClassName, L"", WS_POPUP, 0, 0, 0, 0, nullptr, nullptr,
                                  windowClass.hInstance, nullptr);
        gReceived = &received;
        gSongChange = RegisterWindowMessageW(L"WinampSongChange");
        gSignals = 0;
    }
    ~ClientWindow() {
        DestroyWindow(window_);
        gReceived = nullptr;
    }
    ClientWindow(const ClientWindow&) = delete;
    ClientWindow& operator=(const ClientWindow&) = delete;

    HWND handle() const { return window_; }

    // Copy-data to the main window naming this window; what the send returned.
    LRESULT Ask(ULONG_PTR code, const std::wstring& text) {
        COPYDATASTRUCT block = {code, static_cast<DWORD>(text.size() * sizeof(wchar_t)),
                                const_cast<wchar_t*>(text.data())};
        return SendMessageW(Main(), WM_COPYDATA, reinterpret_cast<WPARAM>(window_), reinterpret_cast<LPARAM>(&block));
    }
    // The broadcasts that came within `milliseconds`.
    static int SignalsWithin(DWORD milliseconds) {
        const DWORD start = GetTickCount();
        MSG message;
        while (GetTickCount() - start < milliseconds) {
            while (PeekMessageW(&message, nullptr, 0, 0, PM_REMOVE)) DispatchMessageW(&message);
            Sleep(10);
        }
        const int count = gSignals;
        gSignals = 0;
        return count;
    }

    std::vector<Received> received;

private:
    HWND window_ = nullptr;
};

// "file\0field\0".
std::wstring TagRequest(const std::wstring& file, const std::wstring& field) { return file + L'\0' + field + L'\0'; }

std::vector<unsigned char> AnswerBlock(const std::wstring& value) {
    std::vector<unsigned char> block(2048, 0);
    std::memcpy(block.data(), value.data(), value.size() * sizeof(wchar_t));
    return block;
}

class StandinTagsTest : public E2eTest {
protected:
    void SetUp() override {
        E2eTest::SetUp();
        player().Do({"add", "C:\\music\\a.mp3", "Song A", "200",
                     "album=\xD0\x90\xD0\xBB\xD1\x8C\xD0\xB1\xD0\xBE\xD0\xBC", "year=2004"});
        player().Add("C:\\music\\b.mp3", "Song B", 180);
    }
};

TEST_F(StandinTagsTest, TheTagAnswerIsThePlayers) {
    ClientWindow client;
    EXPECT_EQ(client.Ask(3027, TagRequest(L"C:\\music\\a.mp3", L"album")), TRUE);
    // Paths compare as the file system does; an unknown field or file and an
    // empty request all give the empty answer.
    client.Ask(3027, TagRequest(L"c:\\MUSIC\\a.mp3", L"year"));
    client.Ask(3027, TagRequest(L"C:\\music\\a.mp3", L"genre"));
    client.Ask(3027, TagRequest(L"C:\\music\\none.mp3", L"album"));
    ASSERT_EQ(client.received.size(), 4u);
    const std::vector<unsigned char> kAnswers[] = {AnswerBlock(L"\u0410\u043B\u044C\u0431\u043E\u043C"),
                                                   AnswerBlock(L"2004"), AnswerBlock(L""), AnswerBlock(L"")};
    for (std::size_t i = 0; i < client.received.size(); ++i) {
        EXPECT_EQ(client.received[i].sender, reinterpret_cast<WPARAM>(Main())) << i;
        EXPECT_EQ(client.received[i].dwData, 3027u) << i;
        EXPECT_EQ(client.received[i].data, kAnswers[i]) << i;
    }
    // A block whose strings are not both terminated inside it: no answer.
    client.received.clear();
    EXPECT_EQ(client.Ask(3027, L"C:\\music\\a.mp3"), 0);
    EXPECT_TRUE(client.received.empty());
    player().Do({"tag", "C:\\music\\a.mp3", "album"});
    client.Ask(3027, TagRequest(L"C:\\music\\a.mp3", L"album"));
    ASSERT_EQ(client.received.size(), 1u);
    EXPECT_EQ(client.received[0].data, AnswerBlock(L""));
    std::string tags;
    player().Do({"tags", "C:\\music\\A.MP3"}, &tags);
    EXPECT_EQ(tags, "year\t2004\n");
}

TEST_F(StandinTagsTest, TheCurrentItemsPathByCopyData) {
    ClientWindow client;
    client.Ask(3031, L"");
    player().Select(1);
    player().SetStatus("playing");
    client.Ask(3031, L"ignored");
    player().Do({"clear"});
    player().SetStatus("stopped");
    client.Ask(3031, L"");
    ASSERT_EQ(client.received.size(), 3u);
    const std::wstring kPaths[] = {L"C:\\music\\a.mp3", L"C:\\music\\b.mp3", L""};
    for (std::size_t i = 0; i < 3; ++i) {
        EXPECT_EQ(client.received[i].dwData, 3031u) << i;
        const std::wstring path = kPaths[i] + L'\0';
        const auto* bytes = reinterpret_cast<const unsigned char*>(path.data());
        EXPECT_EQ(client.received[i].data, std::vector<unsigned char>(bytes, bytes + path.size() * sizeof(wchar_t)))
            << i;
    }
}

TEST_F(StandinTagsTest, TheRatingIsTheEntrysAtTheListPosition) {
    player().Select(0);
    EXPECT_EQ(Request(640), 0);
    EXPECT_EQ(Request(639, 5), 1);
    EXPECT_EQ(Request(640), 5);
    EXPECT_EQ(Request(639, 6), 0);
    EXPECT_EQ(Request(640), 5);
    player().Select(1);
    EXPECT_EQ(Request(640), 0);
    std::string tags;
    player().Do({"tags", "C:\\music\\a.mp3"}, &tags);
    EXPECT_NE(tags.find("rating\t5\n"), std::string::npos);
}

TEST_F(StandinTagsTest, EveryCaptionWrittenIsSignalled) {
    ClientWindow client;
    ClientWindow::SignalsWithin(100);
    player().SetStatus("playing");
    EXPECT_EQ(ClientWindow::SignalsWithin(300), 1);
    player().SetStatus("paused");
    player().SetStatus("playing");
    direct::Press(40048);  // next: a song start
    EXPECT_EQ(ClientWindow::SignalsWithin(300), 3);
    Request(122, 100);  // a volume change: the title update comes a second later
    player().Select(0);
    EXPECT_EQ(ClientWindow::SignalsWithin(300), 0);
    player().Do({"advance", "1000"});
    EXPECT_EQ(ClientWindow::SignalsWithin(300), 1);
}

// The new player's command line carries the tags, of files in the list or not.
TEST_F(StandinTagsTest, ARestartKeepsTheTags) {
    player().Do({"tag", "C:\\elsewhere\\x.mp3", "genre", "Jazz \"Live\" \\"});
    EXPECT_EQ(Request(135), 0);
    ASSERT_TRUE(player().AdoptSuccessor());
    std::string tags;
    player().Do({"tags", "C:\\music\\a.mp3"}, &tags);
    EXPECT_EQ(tags, "album\t\xD0\x90\xD0\xBB\xD1\x8C\xD0\xB1\xD0\xBE\xD0\xBC\nyear\t2004\n");
    player().Do({"tags", "C:\\elsewhere\\x.mp3"}, &tags);
    EXPECT_EQ(tags, "genre\tJazz \"Live\" \\\n");
}

TEST_F(StandinTagsTest, OtherProfilesKnowNoneOfIt) {
    for (const char* profile : {"winamp2", "emulation"}) {
        player().SetProfile(profile);
        ClientWindow client;
        EXPECT_EQ(client.Ask(3027, TagRequest(L"C:\\music\\a.mp3", L"album")), 0) << profile;
        EXPECT_EQ(client.Ask(3031, L""), 0) << profile;
        EXPECT_TRUE(client.received.empty()) << profile;
        EXPECT_EQ(Request(639, 3), 0) << profile;
        EXPECT_EQ(Request(640), 0) << profile;
        player().SetStatus("playing");
        player().SetStatus("stopped");
        EXPECT_EQ(ClientWindow::SignalsWithin(300), 0) << profile;
    }
}

}  // namespace
}  // namespace e2e
