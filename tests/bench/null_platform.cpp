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

constexpr ReplyTable MakeReplyTable() {
    ReplyTable table{};
    for (const NullReply& reply : kNullReplies) table.byRequest[static_cast<std::size_t>(reply.request)] = reply.value;
    return table;
}

constexpr ReplyTable kReplies = MakeReplyTable();

// The answers with their lengths, measured when they are set.
struct Prepared {
    NullAnswers answers;
    std::size_t captionLength;
    std::size_t folderSize;  // with its NUL, as the registry stores a string
    std::size_t chosenFileSize;
    char processBytes[kelotra::kPlayerTextSize];  // the entry text, NUL-padded
};

Prepared current;

// Distinct, never-dereferenced handle values.
template <typename Handle>
Handle Fixed() {
    return reinterpret_cast<Handle>(static_cast<std::uintptr_t>(0x1000));
}

}  // namespace

void SetNullAnswers(const NullAnswers& answers) {
    current.answers = answers;
    current.captionLength = std::strlen(answers.caption);
    current.folderSize = std::strlen(answers.folder) + 1;
    current.chosenFileSize = std::strlen(answers.chosenFile) + 1;
    std::memset(current.processBytes, 0, sizeof current.processBytes);
    const std::size_t entryLength = std::strlen(answers.entryText);
    std::memcpy(current.processBytes, answers.entryText,
                entryLength < sizeof current.processBytes ? entryLength : sizeof current.processBytes);
}

}  // namespace bench

// The platform binding of the native bench.
namespace platform {

// The sizes of the x86 platform, as the fake gives them.
const std::uint32_t kLaunchRequestSize = 60;
const std::uint32_t kOpenFileRequestSize = 76;

using bench::current;

Window FindWindowA(const char*) { return current.answers.playerRuns ? bench::Fixed<Window>() : nullptr; }

Reply SendMessageA(Window, std::uint32_t message, WParam, LParam lParam) {
    if (message == kelotra::kWmUser && lParam >= 0 && static_cast<std::size_t>(lParam) < bench::kRequestSlots) {
        return bench::kReplies.byRequest[lParam];
    }
    return bench::kNullOtherReply;
}

void GetWindowTextA(Window, char* buffer, int size) {
    if (size <= 0) return;
    const std::size_t count = current.captionLength < static_cast<std::size_t>(size) ? current.captionLength : size - 1;
    std::memcpy(buffer, current.answers.caption, count);
    buffer[count] = '\0';
}

// Every window the null platform finds is the one it was asked for, so no
// command asks it for a class.
int GetClassNameA(Window, char* buffer, int size) {
    if (size > 0) buffer[0] = '\0';
    return 0;
}

std::uint32_t GetWindowThreadProcessId(Window) { return bench::kProcessId; }

Process OpenProcess(std::uint32_t, std::uint32_t) { return bench::Fixed<Process>(); }

bool ReadProcessMemory(Process, std::uint32_t, void* buffer, std::size_t size, std::size_t* bytesRead) {
    const std::size_t count = size < sizeof current.processBytes ? size : sizeof current.processBytes;
    std::memcpy(buffer, current.processBytes, count);
    *bytesRead = count;
    return true;
}

void CloseHandle(Process) {}

bool RegOpenCurrentUserKey(const char*, std::uint32_t, RegistryKey* key) {
    *key = bench::Fixed<RegistryKey>();
    return true;
}

bool RegQueryValueExA(RegistryKey, const char*, std::uint32_t* type, unsigned char* data, std::uint32_t* size) {
    if (current.folderSize > *size) return false;
    std::memcpy(data, current.answers.folder, current.folderSize);
    *size = static_cast<std::uint32_t>(current.folderSize);
    *type = bench::kRegSz;
    return true;
}

void RegCloseKey(RegistryKey) {}

void ShellExecuteExA(const LaunchRequest&) {}

bool GetOpenFileNameA(const OpenFileRequest& request) {
    if (request.lpstrFile == nullptr || current.chosenFileSize > request.nMaxFile) return false;
    std::memcpy(request.lpstrFile, current.answers.chosenFile, current.chosenFileSize);
    return true;
}

Window GetActiveWindow() { return bench::Fixed<Window>(); }

}  // namespace platform
