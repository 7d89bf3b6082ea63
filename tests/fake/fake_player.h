// A scripted player behind the platform seam, for the native unit tests.
//
// It owns the three windows, answers each request from a script, records
// every message that reached a window (in order) and every other platform
// call, and stands in for the process memory, the registry, the shell and
// the open-file dialog. Tests call Reset() before acting; a reset keeps the
// storage of the records and the reply lists, so that the fuzzer, which
// resets for every input, does not allocate for it.
#pragma once

#include <cstddef>
#include <cstdint>
#include <functional>
#include <map>
#include <optional>
#include <string>
#include <vector>

#include "platform/platform.h"
#include "player/messages.h"
#include "tests/fake/code_page.h"

namespace fake {

// kMessage: the message window a command makes for a copy-data answer.
enum Target : int { kNoWindow = 0, kMain, kPlaylist, kStudio, kActive, kMessage };

// Marks a table entry whose lParam is a pointer (WM_COPYDATA).
inline constexpr std::int64_t kAnyLParam = INT64_MIN;

struct CopyData {
    std::uint64_t dwData = 0;
    std::uint32_t cbData = 0;
    std::int32_t position = 0;
    // The path field up to its NUL (the whole field if none): the bytes of an
    // ANSI record; of a wide record (524 bytes) the units in UTF-8, a lone
    // surrogate as U+FFFD, and the units themselves in `widePath`.
    std::string path;
    std::u16string widePath;
    // A tag request's second string, in UTF-8 ("path\0field\0": the first
    // is `path`).
    std::string field;
};

// One message as it reached a window. wParam and lParam are kept as the
// 32-bit values a 32-bit player sees.
struct Message {
    Target window = kNoWindow;
    std::uint32_t message = 0;
    std::int64_t wParam = 0;
    std::int64_t lParam = 0;
    std::optional<CopyData> copyData;
};

// An expected message, in a table ended by an empty entry. For WM_COPYDATA
// give kAnyLParam and the record's fields.
struct Sent {
    Target window = kNoWindow;
    std::uint32_t message = 0;
    std::int64_t wParam = 0;
    std::int64_t lParam = 0;
    std::uint64_t dwData = 0;
    std::uint32_t cbData = 0;
    std::int32_t position = 0;
    const char* path = nullptr;
    const char* field = nullptr;
};

// A WM_COPYDATA the player sends back to the window a request named in its
// wParam, while that request is being handled; the block's data exactly
// `data`, in memory of exactly its size, so that a read past cbData shows.
struct CopyDataAnswer {
    Target sender = kMain;  // the wParam it carries
    std::uint64_t dwData = kelotra::kTagValueCode;
    std::string data;
    bool nullData = false;  // lpData null, cbData still data's size
};

// The player's own tag answer: the value's units, a 0, zeros up to 2,048
// bytes (a value of more than 1,024 units cut there).
CopyDataAnswer TagAnswer(const std::u16string& value);

struct Launch {
    std::uint32_t cbSize, fMask;
    platform::Window hwnd;
    std::optional<std::string> verb, file, parameters, directory;
    int nShow;
};

struct Dialog {
    bool wide;  // GetOpenFileNameW
    std::uint32_t lStructSize;
    platform::Window owner;
    std::string filter;  // every unit up to and including the double NUL (a wide one cut to its low byte)
    bool fileBufferZeroed;
    std::uint32_t nMaxFile;
    std::uint32_t flags;
};

class FakePlayer {
public:
    void Reset();

    // Windows that FindWindowA finds.
    bool mainWindow = true;
    bool playlistWindow = true;
    bool studioWindow = false;
    // The editor as a modern skin holds it: a child window, there and
    // answering, but not found by FindWindowA.
    bool playlistEmbedded = false;
    // The class GetClassNameA gives for the editor's window.
    std::string playlistClass = "Winamp PE";

    // Replies to WM_USER requests to the main window, by request number: the
    // values are used in turn and the last one repeats. Unscripted: 0.
    void Reply(kelotra::PlayerRequest request, const std::vector<std::int32_t>& values);
    // Replies to WM_COPYDATA (insert) and to DeleteEntry, the same way.
    void ReplyToInsert(const std::vector<std::int32_t>& values);

    // The ANSI code page: kWestern, kJapanese or kUtf8 (tests/fake/code_page.h).
    std::uint32_t codePage = kWestern;

    // Captions read with GetWindowTextA, in turn, the last one repeating.
    std::vector<std::string> captions;
    // Captions read with GetWindowTextW, the same way. Left empty, the
    // window is an ANSI one: GetWindowTextW reads `captions`, converted
    // from the code page.
    std::vector<std::u16string> wideCaptions;

    // The player's process and its memory.
    std::uint32_t processId = 4242;
    bool processOpens = true;
    std::map<std::uint32_t, std::string> memory;  // address -> bytes readable there
    void PutText(std::uint32_t address, const std::string& bytes) { memory[address] = bytes; }
    void PutWideText(std::uint32_t address, const std::u16string& units);

    // The registry: HKCU\Software\Winamp and its default value.
    bool keyExists = true;
    std::optional<std::string> defaultValue;  // bytes; refused when over the size offered
    std::uint32_t valueType = 1;              // the type a successful read reports
    // What RegQueryValueExW reads, when set: these units (a terminating 0
    // only if given). Unset, the units of `defaultValue`, converted from the
    // code page.
    std::optional<std::u16string> wideDefaultValue;
    // When set, a read also fills the rest of the buffer offered with this
    // byte, as stale memory would hold it, so that bytes past the value show.
    std::optional<char> staleBytes;

    // The open-file dialog: the file the user picks, or none for cancel.
    std::optional<std::string> chosenFile;
    // What GetOpenFileNameW gives, when set; unset, `chosenFile` converted.
    std::optional<std::u16string> chosenWideFile;
    bool activeWindow = true;

    // The answers the player sends while a tag request (copy-data 3027 to
    // the main window) is handled, in order; none: a player that does not
    // answer it. `lateAnswers` come when the command destroys its window,
    // after the request has been answered.
    std::vector<CopyDataAnswer> tagAnswers;
    std::vector<CopyDataAnswer> lateAnswers;
    bool messageWindowOpens = true;
    int openMessageWindows = 0;  // made and not yet destroyed

    // Runs after each message that reached a window, so a test can change the
    // player mid-command (a window vanishes, a caption changes...).
    std::function<void(const Message&)> afterMessage;

    // What happened, in order.
    std::vector<Message> sent;
    std::vector<std::string> calls;  // every platform call, as "Name args"
    bool recordCalls = true;         // off for the fuzzer, which never reads `calls`
    std::vector<Launch> launches;
    std::vector<Dialog> dialogs;
    int openProcesses = 0;  // opened and not yet closed
    int openKeys = 0;

    // Implementation for the platform binding.
    platform::Reply Deliver(platform::Window window, std::uint32_t message, platform::WParam wParam,
                            platform::LParam lParam);
    std::int32_t NextReply(std::uint32_t selector, bool insertOrDelete);
    const std::string& NextCaption();
    std::u16string NextWideCaption();

private:
    // One scripted list of replies: its values in replyValues_, used in turn.
    struct ReplyList {
        std::int64_t selector;
        std::size_t first;
        std::size_t count;
        std::size_t next;
    };
    void Script(std::int64_t selector, const std::vector<std::int32_t>& values);

    std::vector<ReplyList> replyLists_;
    std::vector<std::int32_t> replyValues_;
    std::size_t captionIndex_ = 0;

public:
    // Implementation for the platform binding: the receiver of the one
    // message window, and the sending of scripted answers to it.
    platform::CopyDataReceiver* messageReceiver = nullptr;
    void SendAnswers(platform::Window to, const std::vector<CopyDataAnswer>& answers);
};

FakePlayer& Player();

// How many of the fake's platform functions are running on this thread: their
// bookkeeping allocates, and a count of the commands' own allocations leaves
// it out.
int PlatformCallDepth();

platform::Window WindowOf(Target target);
Target TargetOf(platform::Window window);
// A window's handle as the player names it in a 32-bit reply.
std::int32_t HandleValue(Target target);

}  // namespace fake
