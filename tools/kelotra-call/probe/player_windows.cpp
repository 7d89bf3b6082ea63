/*
 * Surveys the player's windows on the desktop. An enumeration first collects the top-level windows
 * of the known classes; each then gets its process and a first caption, and after one pause a
 * second caption. Main windows are also sent the read-only requests, and their answer about the
 * editor is weighed against the full list to tell which playlist editor goes with them. The steps
 * build on each other: the list must be complete, and the process ids known, before any editor is
 * judged.
 */
#include "tools/kelotra-call/probe/player_windows.h"

#include "player/link.h"
#include "player/messages.h"
#include "tools/kelotra-call/probe/refusal.h"
#include "tools/kelotra-call/probe/text.h"
#include "tools/kelotra-call/unicode.h"

namespace controller {
namespace {

// Longer than any caption the library reads (2,048 bytes), so that the
// probe sees the whole of one that the library would cut.
constexpr int kCaptionBufferSize = 4096;
constexpr int kClassNameSize = 256;

struct ClassEntry {
    const char* name;
    WindowKind kind;
};

// The name given here is what a found window is recorded under, even if its own class name differs
// in letter case.
constexpr ClassEntry kClasses[] = {
    {kelotra::kMainWindowClass, WindowKind::Main},
    {kelotra::kPlaylistWindowClass, WindowKind::Playlist},
    {kelotra::kStudioWindowClass, WindowKind::Studio},
};

struct Request {
    std::int32_t argument;
    kelotra::PlayerRequest number;
};

// The position in this table is the slot under which the answer is kept. kVersionSlot and
// kEditorSlot index it here, and kLengthSlot and kRequestNames rely on the same order elsewhere,
// so a row cannot move alone.
constexpr Request kRequests[kRequestSlots] = {
    {0, kelotra::PlayerRequest::Version},
    {0, kelotra::PlayerRequest::PlaybackStatus},
    {0, kelotra::PlayerRequest::ListLength},
    {0, kelotra::PlayerRequest::ListPosition},
    {kelotra::kWindowPlaylistEditor, kelotra::PlayerRequest::WindowHandle},
};

// Class names, like the system's own lookup, ignore letter case.
BOOL CALLBACK CollectPlayerWindow(HWND window, LPARAM context) {
    // The vector belongs to SurveyWindows and outlives the callbacks, as EnumWindows makes them
    // all before it returns.
    auto* found = reinterpret_cast<std::vector<PlayerWindow>*>(context);
    char className[kClassNameSize] = {};
    // TRUE goes on to the next window: one whose class cannot be read is passed over, while FALSE
    // would end the whole enumeration.
    if (GetClassNameA(window, className, kClassNameSize) == 0) return TRUE;
    for (const ClassEntry& entry : kClasses) {
        if (!EqualsIgnoringCase(className, entry.name)) continue;
        PlayerWindow player;
        player.kind = entry.kind;
        player.className = entry.name;
        player.handle = window;
        found->push_back(player);
    }
    return TRUE;
}

// A 64-bit build runs only on a 64-bit system. A 32-bit build has to ask whether it is being
// emulated: if so, the system is 64-bit.
bool OperatingSystemIs64Bit() {
    if (sizeof(void*) == 8) return true;
    BOOL emulated = FALSE;
    return IsWow64Process(GetCurrentProcess(), &emulated) && emulated;
}

// Not being emulated proves nothing alone: on a 32-bit system a 32-bit process is not emulated
// either. So "64-bit" needs both a process that is not emulated and a 64-bit system.
std::string ProcessBitness(HANDLE process) {
    BOOL emulated = FALSE;
    if (!IsWow64Process(process, &emulated)) return "bitness unknown";
    return emulated || !OperatingSystemIs64Bit() ? "32-bit" : "64-bit";
}

ProcessInfo DescribeProcess(HWND window) {
    ProcessInfo info;
    GetWindowThreadProcessId(window, &info.id);
    HANDLE process = OpenProcess(PROCESS_QUERY_LIMITED_INFORMATION, FALSE, info.id);
    if (process == nullptr) {
        // Read at once, before another call can replace it. The process id is already in `info`
        // and is returned even when the process cannot be opened.
        info.error = GetLastError();
        return info;
    }
    wchar_t path[MAX_PATH * 4] = {};
    // In: the room in characters; out: the length of the path without its closing zero.
    DWORD size = MAX_PATH * 4;
    if (QueryFullProcessImageNameW(process, 0, path, &size)) {
        info.path = Utf8FromWide(path, size);
    } else {
        info.error = GetLastError();
    }
    info.bitness = ProcessBitness(process);
    CloseHandle(process);
    return info;
}

// Wide, as the controller's own titles are read: every letter as it is.
std::string ReadCaption(HWND window) {
    wchar_t caption[kCaptionBufferSize] = {};
    const int length = GetWindowTextW(window, caption, kCaptionBufferSize);
    return Utf8FromWide(caption, length > 0 ? static_cast<std::size_t>(length) : 0);
}

// The last error is cleared first: only then does error 5 tell a refusal
// from an answer of 0 or a time-out.
Answer Ask(HWND window, const Request& request) {
    DWORD_PTR reply = 0;
    SetLastError(0);
    const LRESULT sent =
        SendMessageTimeoutA(window, WM_USER, static_cast<WPARAM>(request.argument), static_cast<LPARAM>(request.number),
                            SMTO_ABORTIFHUNG | SMTO_BLOCK, kRequestTimeoutMs, &reply);
    // Taken before IsWindow runs, which could set an error of its own and blur the sign of a
    // refusal. Success is told by `sent` and not by `reply`, since 0 is a valid answer.
    const DWORD error = GetLastError();
    Answer answer;
    switch (JudgeRequest(sent != 0, error, IsWindow(window) != FALSE)) {
        case RequestOutcome::kAnswered:
            answer.state = Answer::Answered;
            answer.value = kelotra::ReplyNumber(static_cast<platform::Reply>(reply));
            break;
        case RequestOutcome::kRefused: answer.state = Answer::Refused; break;
        case RequestOutcome::kNoAnswer: answer.state = Answer::NoAnswer; break;
        case RequestOutcome::kGone: answer.state = Answer::Gone; break;
    }
    return answer;
}

// A window that lets one request go unanswered, or refuses it, is asked
// nothing more: each would only wait out the time-out again, or go nowhere.
void AskReadOnlyRequests(PlayerWindow& player) {
    for (int slot = 0; slot < kRequestSlots; ++slot) {
        player.answers[slot] = Ask(player.handle, kRequests[slot]);
        if (player.answers[slot].state != Answer::Answered) return;
    }
}

bool IsListed(const std::vector<PlayerWindow>& windows, HWND window) {
    for (const PlayerWindow& listed : windows) {
        if (listed.handle == window && listed.kind == WindowKind::Playlist) return true;
    }
    return false;
}

// What the editor's handle names, judged as the library judges it: a window
// whose class is exactly the editor's.
NamedEditor JudgeEditor(const Answer& answer, const std::vector<PlayerWindow>& windows) {
    NamedEditor editor;
    // No answer, or an answer of 0, names no window: the editor keeps its initial state.
    if (answer.state != Answer::Answered || answer.value == 0) return editor;
    const HWND window = ReplyWindow(answer.value);
    char className[kClassNameSize] = {};
    if (GetClassNameA(window, className, kClassNameSize) != 0) editor.className = className;
    // Exact, unlike the collection above: a window whose class differs only in letter case is
    // listed, yet judged Other here. A class that could not be read stays empty and ends as Other
    // too.
    if (editor.className != kelotra::kPlaylistWindowClass) {
        editor.state = NamedEditor::Other;
    } else {
        // Embedded has the right class but is not among the top-level windows collected, as with
        // an editor that is a child of another window.
        editor.state = IsListed(windows, window) ? NamedEditor::Listed : NamedEditor::Embedded;
    }
    return editor;
}

const PlayerWindow* FirstEditor(const std::vector<PlayerWindow>& windows) {
    for (const PlayerWindow& window : windows) {
        if (window.kind == WindowKind::Playlist) return &window;
    }
    return nullptr;
}

// Listed editors of the main window's own process come first, then the handle the player names.
// With editors of processes 100 and 200 listed in that order, a main window of process 200 gets
// the second, as OtherListed. Needs `main.editor` and the process ids of all windows filled in.
UsedEditor EditorUsedWith(const PlayerWindow& main, const std::vector<PlayerWindow>& windows) {
    UsedEditor used;
    const PlayerWindow* first = FirstEditor(windows);
    if (first != nullptr && first->process.id == main.process.id) return {UsedEditor::FirstListed, first->handle};
    for (const PlayerWindow& window : windows) {
        if (window.kind == WindowKind::Playlist && window.process.id == main.process.id) {
            return {UsedEditor::OtherListed, window.handle};
        }
    }
    const bool named = main.editor.state == NamedEditor::Listed || main.editor.state == NamedEditor::Embedded;
    if (named) used = {UsedEditor::Named, ReplyWindow(main.answers[kEditorSlot].value)};
    return used;
}

}  // namespace

Answer AskVersion(HWND main) { return Ask(main, kRequests[kVersionSlot]); }

HWND ReplyWindow(std::int32_t reply) {
    // Through unsigned, so that the upper half of a 64-bit handle becomes zeros: a reply of
    // 0x80001234 is negative as a signed number and would otherwise widen to 0xFFFFFFFF80001234.
    return reinterpret_cast<HWND>(static_cast<std::uintptr_t>(static_cast<std::uint32_t>(reply)));
}

std::vector<PlayerWindow> SurveyWindows() {
    std::vector<PlayerWindow> windows;
    // EnumWindows lists the top-level windows from the top, as FindWindowA
    // searches them, from a snapshot that windows coming and going cannot upset.
    EnumWindows(CollectPlayerWindow, reinterpret_cast<LPARAM>(&windows));
    for (PlayerWindow& player : windows) {
        player.process = DescribeProcess(player.handle);
        player.caption = ReadCaption(player.handle);
    }
    // One pause serves all windows, so the wait does not grow with their number; with none found
    // there is no wait.
    if (!windows.empty()) Sleep(kCaptionPauseMs);
    for (PlayerWindow& player : windows) {
        player.captionLater = ReadCaption(player.handle);
        if (player.kind != WindowKind::Main) continue;
        AskReadOnlyRequests(player);
        // Must precede EditorUsedWith, which reads this verdict.
        player.editor = JudgeEditor(player.answers[kEditorSlot], windows);
        player.used = EditorUsedWith(player, windows);
    }
    return windows;
}

std::string HandleText(HWND window) {
    return Hex(static_cast<std::uint32_t>(reinterpret_cast<std::uintptr_t>(window)), 8);
}

// FindLibraryFaults compares this text with that of MachineBitness, so the wording of the two must
// stay the same.
std::string OwnBitness() { return sizeof(void*) == 8 ? "64-bit" : "32-bit"; }

}  // namespace controller
