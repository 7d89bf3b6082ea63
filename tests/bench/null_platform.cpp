#include "tests/bench/null_platform.h"

#include <cstddef>
#include <cstring>

#include "platform/platform.h"
#include "player/link.h"

namespace bench {
namespace {

// Every request number is below this, so a reply is one array read.
constexpr std::size_t kRequestSlots = 256;
constexpr std::uint32_t kProcessId = 4242;
constexpr std::uint32_t kRegSz = 1;

struct ReplyTable {
    std::int32_t byRequest[kRequestSlots];
};

// Runs at compile time, so a request number in kNullReplies beyond the last slot stops the build
// instead of writing past the array. A request listed twice keeps its later value, and an unlisted
// one below 256 answers 0, not kNullOtherReply.
constexpr ReplyTable MakeReplyTable() {
    ReplyTable table{};
    for (const NullReply& reply : kNullReplies) table.byRequest[static_cast<std::size_t>(reply.request)] = reply.value;
    return table;
}

constexpr ReplyTable kReplies = MakeReplyTable();

// The answers with their lengths, measured when they are set.
struct Prepared {
    // Holds the caller's pointers, not copies: GetWindowTextA, RegQueryValueExA and
    // GetOpenFileNameA still read the texts through them.
    NullAnswers answers;
    // Without the NUL, unlike the folder and file sizes below.
    std::size_t captionLength;
    std::size_t folderSize;  // with its NUL, as the registry stores a string
    std::size_t chosenFileSize;
    char processBytes[kelotra::kPlayerTextBufferSize];  // the entry text, NUL-padded
    std::size_t wideCaptionLength;
    char16_t wideCaption[2048];
    char16_t wideProcessUnits[kelotra::kPlayerTextBufferSize];  // the wide entry text, 0-padded
    char16_t wideFolder[1024];
    std::size_t wideFolderSize;  // in bytes, with its 0
    char16_t wideChosenFile[2048];
    std::size_t wideChosenFileUnits;                  // with its 0
    char16_t tagAnswer[kelotra::kTagAnswerSize / 2];  // the value, 0-padded, as the player sends it
};

Prepared current;

// The wide text, or the ANSI one widened byte by byte, 0-padded to the
// buffer's end; the units before the 0.
template <std::size_t size>
std::size_t Widen(const char16_t* wide, const char* narrow, char16_t (&out)[size]) {
    std::size_t length = 0;
    // The last unit is kept for the 0: with a size of 4, "abcdef" gives a, b, c, 0 and the result
    // 3.
    for (; length + 1 < size && (wide != nullptr ? wide[length] : narrow[length]) != 0; ++length) {
        // The step through unsigned char keeps byte 0xE9 at 0x00E9; a signed char would extend it
        // to 0xFFE9.
        out[length] =
            wide != nullptr ? wide[length] : static_cast<char16_t>(static_cast<unsigned char>(narrow[length]));
    }
    // Clears to the end, not just one unit, because ReadProcessMemory and the tag answer hand out
    // whole buffers and an earlier, longer text would show through.
    for (std::size_t i = length; i < size; ++i) out[i] = 0;
    return length;
}

// Distinct, never-dereferenced handle values.
template <typename Handle>
Handle Fixed() {
    return reinterpret_cast<Handle>(static_cast<std::uintptr_t>(0x1000));
}

}  // namespace

// The four narrow texts must not be null, since strlen reads each; a null wide caption or entry
// text selects the widened narrow one.
void SetNullAnswers(const NullAnswers& answers) {
    current.answers = answers;
    current.captionLength = std::strlen(answers.caption);
    current.folderSize = std::strlen(answers.folder) + 1;
    current.chosenFileSize = std::strlen(answers.chosenFile) + 1;
    std::memset(current.processBytes, 0, sizeof current.processBytes);
    const std::size_t entryLength = std::strlen(answers.entryText);
    // A text as long as the buffer or longer is cut and leaves no NUL, while the wide copy always
    // ends in a 0.
    std::memcpy(current.processBytes, answers.entryText,
                entryLength < sizeof current.processBytes ? entryLength : sizeof current.processBytes);
    current.wideCaptionLength = Widen(answers.wideCaption, answers.caption, current.wideCaption);
    Widen(answers.wideEntryText, answers.entryText, current.wideProcessUnits);
    // Widen leaves the 0 out of its count, so it is added before turning units into bytes: a
    // folder of 9 letters gives (9 + 1) * 2 = 20.
    current.wideFolderSize = (Widen(nullptr, answers.folder, current.wideFolder) + 1) * sizeof(char16_t);
    current.wideChosenFileUnits = Widen(nullptr, answers.chosenFile, current.wideChosenFile) + 1;
    Widen(answers.tagValue, "", current.tagAnswer);
}

}  // namespace bench

// The platform binding of the native bench.
namespace platform {

// The sizes of the x86 platform, as the fake gives them.
const std::uint32_t kLaunchRequestSize = 60;
const std::uint32_t kOpenFileRequestSize = 76;

using bench::current;

Window FindWindowA(const char*) { return current.answers.playerRuns ? bench::Fixed<Window>() : nullptr; }

// One player: no second window of any class.
Window FindWindowExA(Window, const char*) { return nullptr; }

// A player of the host's own level: nothing is refused.
void SetLastError(std::uint32_t) {}
std::uint32_t GetLastError() { return 0; }
bool IsWindow(Window) { return true; }
void ChangeWindowMessageFilterEx(Window, std::uint32_t, std::uint32_t) {}

Reply SendMessageA(Window, std::uint32_t message, WParam, LParam lParam) {
    // Must come before the table lookup: the table has a fixed Version entry too, which would hide
    // the version set in the answers.
    if (message == kelotra::kWmUser && lParam == static_cast<LParam>(kelotra::PlayerRequest::Version)) {
        return current.answers.version;
    }
    // wParam plays no part, so OutputTime gives 60000 both as a position and as a length.
    if (message == kelotra::kWmUser && lParam >= 0 && static_cast<std::size_t>(lParam) < bench::kRequestSlots) {
        return bench::kReplies.byRequest[lParam];
    }
    if (message == kelotra::kWmUser && lParam == static_cast<LParam>(kelotra::PlayerRequest::QueryRating)) {
        return bench::kNullRating;
    }
    if (message == kelotra::kWmUser && lParam == static_cast<LParam>(kelotra::PlayerRequest::CurrentFileWideAddress)) {
        return bench::kNullWideAddress;
    }
    return bench::kNullOtherReply;
}

int GetWindowTextA(Window, char* buffer, int size) {
    // Without room for the NUL nothing is written; this also keeps `size - 1` below from going
    // negative and turning into a huge count.
    if (size <= 0) return 0;
    // With a size of 4, a caption of 10 bytes gives 3 bytes, a NUL and the result 3.
    const std::size_t count = current.captionLength < static_cast<std::size_t>(size) ? current.captionLength : size - 1;
    std::memcpy(buffer, current.answers.caption, count);
    buffer[count] = '\0';
    return static_cast<int>(count);
}

int GetWindowTextW(Window, char16_t* buffer, int size) {
    if (size <= 0) return 0;
    const std::size_t count =
        current.wideCaptionLength < static_cast<std::size_t>(size) ? current.wideCaptionLength : size - 1;
    std::memcpy(buffer, current.wideCaption, count * sizeof(char16_t));
    buffer[count] = 0;
    return static_cast<int>(count);
}

// Every window the null platform finds is the one it was asked for, so no
// command asks it for a class.
int GetClassNameA(Window, char* buffer, int size) {
    if (size > 0) buffer[0] = '\0';
    return 0;
}

std::uint32_t GetWindowThreadProcessId(Window) { return bench::kProcessId; }

Process OpenProcess(std::uint32_t, std::uint32_t) { return bench::Fixed<Process>(); }

bool ReadProcessMemory(Process, std::uint32_t address, void* buffer, std::size_t size, std::size_t* bytesRead) {
    // Only this exact address selects the wide text. A read always starts at the beginning of its
    // text, so an address a few bytes further on does not skip any of it.
    const bool wide = address == static_cast<std::uint32_t>(bench::kNullWideAddress);
    const void* bytes = wide ? static_cast<const void*>(current.wideProcessUnits) : current.processBytes;
    const std::size_t available = wide ? sizeof current.wideProcessUnits : sizeof current.processBytes;
    // A request larger than the buffer is shortened and still succeeds; the caller learns the true
    // count from bytesRead.
    const std::size_t count = size < available ? size : available;
    std::memcpy(buffer, bytes, count);
    *bytesRead = count;
    return true;
}

void CloseHandle(Process) {}

bool RegOpenCurrentUserKey(const char*, std::uint32_t, RegistryKey* key) {
    *key = bench::Fixed<RegistryKey>();
    return true;
}

bool RegQueryValueExA(RegistryKey, const char*, std::uint32_t* type, unsigned char* data, std::uint32_t* size) {
    // `*size` is the capacity on entry and the stored size on success. If the value does not fit,
    // data, size and type all stay untouched.
    if (current.folderSize > *size) return false;
    std::memcpy(data, current.answers.folder, current.folderSize);
    *size = static_cast<std::uint32_t>(current.folderSize);
    *type = bench::kRegSz;
    return true;
}

bool RegQueryValueExW(RegistryKey, const char16_t*, std::uint32_t* type, unsigned char* data, std::uint32_t* size) {
    // Both sides are in bytes here, although the data is UTF-16.
    if (current.wideFolderSize > *size) return false;
    std::memcpy(data, current.wideFolder, current.wideFolderSize);
    *size = static_cast<std::uint32_t>(current.wideFolderSize);
    *type = bench::kRegSz;
    return true;
}

void RegCloseKey(RegistryKey) {}

// The code page of the null platform is Latin-1: a byte is its unit.
int MultiByteToWideChar(const char* text, char16_t* out, int capacity) {
    // The count returned includes the NUL: "ab" needs a capacity of 3. With 2 the result is 0, and
    // both units have already been written.
    for (int i = 0; i < capacity; ++i) {
        out[i] = static_cast<char16_t>(static_cast<unsigned char>(text[i]));
        if (text[i] == '\0') return i + 1;
    }
    return 0;
}

int WideCharToMultiByte(const char16_t* text, char* out, int capacity, bool* usedDefault) {
    *usedDefault = false;
    for (int i = 0; i < capacity; ++i) {
        *usedDefault = *usedDefault || text[i] > 0xFF;
        // A unit above 0xFF has no Latin-1 byte and becomes '?'; usedDefault then stays true for
        // the rest of the text.
        out[i] = static_cast<char>(text[i] > 0xFF ? '?' : text[i]);
        if (text[i] == 0) return i + 1;
    }
    return 0;
}

CodePageInfo GetCPInfoExA() { return {1252, {}}; }

// Capitals of ASCII and Latin-1, as a case mapping runs unit by unit.
int LCMapStringW(const char16_t* text, int units, char16_t* out, int capacity) {
    if (units <= 0 || units > capacity) return 0;
    for (int i = 0; i < units; ++i) {
        const char16_t c = text[i];
        const bool small = (c >= u'a' && c <= u'z') || (c >= 0xE0 && c <= 0xFE && c != 0xF7);
        out[i] = small ? static_cast<char16_t>(c - 0x20) : c;
    }
    return units;
}

void ShellExecuteExA(const LaunchRequest&) {}

bool GetOpenFileNameA(const OpenFileRequest& request) {
    if (request.lpstrFile == nullptr || current.chosenFileSize > request.nMaxFile) return false;
    std::memcpy(request.lpstrFile, current.answers.chosenFile, current.chosenFileSize);
    return true;
}

bool GetOpenFileNameW(const OpenFileRequestW& request) {
    // nMaxFile is compared in units, with the 0, and only the copy below turns them into bytes.
    if (request.lpstrFile == nullptr || current.wideChosenFileUnits > request.nMaxFile) return false;
    std::memcpy(request.lpstrFile, current.wideChosenFile, current.wideChosenFileUnits * sizeof(char16_t));
    return true;
}

Window GetActiveWindow() { return bench::Fixed<Window>(); }

namespace {

// Borrowed, not owned: the receiver must live until DestroyWindow. There is one slot, so a second
// window replaces the first one's receiver.
CopyDataReceiver* gReceiver = nullptr;

}  // namespace

Window CreateMessageWindow(CopyDataReceiver* receiver) {
    gReceiver = receiver;
    // Differs from the 0x1000 that Fixed gives, so the message window and the player's window can
    // be told apart.
    return reinterpret_cast<Window>(static_cast<std::uintptr_t>(0x2000));
}

void DestroyWindow(Window) { gReceiver = nullptr; }

// Every tag request is answered at once, as the player answers it, from the
// main window that FindWindowA gives.
Reply SendCopyDataW(Window, Window, std::uintptr_t dwData, std::uint32_t, const void*) {
    // The callback runs before this call returns, so the receiver must be ready for its answer
    // before it sends the request. Other codes only get the 1 below.
    if (dwData == kelotra::kTagValueCode && gReceiver != nullptr) {
        gReceiver->receive(*gReceiver, bench::Fixed<Window>(), kelotra::kTagValueCode, kelotra::kTagAnswerSize,
                           current.tagAnswer);
    }
    return 1;
}

// Latin-1, as for the other conversions.
int WideCharToMultiByte(const char16_t* text, int units, char* out, int capacity) {
    // A null buffer asks for the size needed, which is one byte per unit.
    if (out == nullptr) return units;
    if (units > capacity) return 0;
    // Goes by the count alone: a 0 unit does not end it, and no NUL is added unless `units`
    // includes one.
    for (int i = 0; i < units; ++i) out[i] = static_cast<char>(text[i] > 0xFF ? '?' : text[i]);
    return units;
}

}  // namespace platform
