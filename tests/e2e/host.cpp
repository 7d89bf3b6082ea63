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
    char buffer[kBufferSize + kGuardSize];  // per call, so threads may share the host
    std::memset(buffer, kGuardByte, sizeof buffer);
    std::memcpy(buffer, argument.c_str(), std::min(argument.size() + 1, kBufferSize));
    buffer[kBufferSize - 1] = '\0';
    const WatchedCall call = CallWatched(entry, buffer);
    outcome.returned = call.returned;
    outcome.conventionBroken = call.broken;
    for (std::size_t i = kBufferSize; i < sizeof buffer; ++i) {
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
    EXPECT_EQ(outcome.returned, 3) << name;
    EXPECT_EQ(outcome.conventionBroken, "") << name << " broke the calling convention";
    EXPECT_TRUE(outcome.bufferEndIntact) << name << " wrote past the 2,048-byte buffer";
    return outcome.text;
}

}  // namespace e2e
