#include "tests/e2e/host.h"

#include <windows.h>

#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>

#include "frame/command_entry.h"
#include "tests/e2e/program_folder.h"
#include "tests/e2e/watched_call.h"

namespace e2e {
namespace {

using kelotra::CommandEntry;

// Bytes behind the buffer that no command may touch.
constexpr std::size_t kGuardSize = 64;
constexpr unsigned char kGuardByte = 0xA5;

// The buffer and its guard at the top of the address space: above 4 GiB in a
// 64-bit host, where a library that cut ioText to 32 bits would miss it (the
// stack and the heap of a 64-bit program may all lie below). Per call, so
// threads may share the host.
class TopBuffer {
public:
    TopBuffer()
        : bytes_(static_cast<char*>(VirtualAlloc(nullptr, kBufferSize + kGuardSize,
                                                 MEM_RESERVE | MEM_COMMIT | MEM_TOP_DOWN, PAGE_READWRITE))) {}
    ~TopBuffer() {
        if (bytes_ != nullptr) VirtualFree(bytes_, 0, MEM_RELEASE);
    }
    TopBuffer(const TopBuffer&) = delete;
    TopBuffer& operator=(const TopBuffer&) = delete;
    char* get() const { return bytes_; }

private:
    char* bytes_;
};

HMODULE Library() {
    static HMODULE library = LoadLibraryA((ProgramFolder() + "kelotra.dll").c_str());
    return library;
}

CommandEntry Bind(const char* name) {
    HMODULE library = Library();
    // Through void*: the platform hands out every export as one function type.
    void* address = library ? reinterpret_cast<void*>(GetProcAddress(library, name)) : nullptr;
    return reinterpret_cast<CommandEntry>(address);
}

}  // namespace

Outcome CallExport(const char* name, const std::string& argument) {
    Outcome outcome;
    const CommandEntry entry = Bind(name);
    if (entry == nullptr) return outcome;
    outcome.bound = true;
    const TopBuffer top;
    char* buffer = top.get();
    if (buffer == nullptr) return outcome;
    outcome.bufferAddress = reinterpret_cast<std::uintptr_t>(buffer);
    std::memset(buffer, kGuardByte, kBufferSize + kGuardSize);
    std::memcpy(buffer, argument.c_str(), std::min(argument.size() + 1, kBufferSize));
    buffer[kBufferSize - 1] = '\0';
    const WatchedCall call = CallWatched(entry, buffer);
    outcome.returned = call.returned;
    outcome.conventionBroken = call.broken;
    for (std::size_t i = kBufferSize; i < kBufferSize + kGuardSize; ++i) {
        if (static_cast<unsigned char>(buffer[i]) != kGuardByte) outcome.bufferEndIntact = false;
    }
    outcome.text.assign(buffer, strnlen(buffer, kBufferSize));
    return outcome;
}

Outcome CallExportWithoutBuffer(const char* name) {
    Outcome outcome;
    const CommandEntry entry = Bind(name);
    if (entry == nullptr) return outcome;
    outcome.bound = true;
    const WatchedCall call = CallWatched(entry, nullptr);
    outcome.returned = call.returned;
    outcome.conventionBroken = call.broken;
    return outcome;
}

std::string Call(const char* name, const std::string& argument) {
    const Outcome outcome = CallExport(name, argument);
    EXPECT_TRUE(outcome.bound) << "kelotra.dll has no export " << name;
    EXPECT_NE(outcome.bufferAddress, 0u) << "no buffer for " << name;
    EXPECT_EQ(outcome.returned, 3) << name;
    EXPECT_EQ(outcome.conventionBroken, "") << name << " broke the calling convention";
    EXPECT_TRUE(outcome.bufferEndIntact) << name << " wrote past the 2,048-byte buffer";
    return outcome.text;
}

}  // namespace e2e
