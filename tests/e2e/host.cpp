#include "tests/e2e/host.h"

#include <windows.h>

#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>

#include "frame/command_entry.h"

namespace e2e {
namespace {

using kelotra::CommandEntry;

// Bytes behind the buffer that no command may touch.
constexpr std::size_t kGuardSize = 64;
constexpr unsigned char kGuardByte = 0xA5;

HMODULE Library() {
    static HMODULE library = [] {
        char path[MAX_PATH];
        const DWORD length = GetModuleFileNameA(nullptr, path, MAX_PATH);
        std::string folder(path, length);
        folder.erase(folder.find_last_of('\\') + 1);
        return LoadLibraryA((folder + "kelotra.dll").c_str());
    }();
    return library;
}

// Pushes the six arguments itself, junk around the buffer, and measures ESP
// on both sides of the call; ESP is put back whatever the callee did, so a
// wrong convention shows as a number instead of a crash.
int CallMeasured(CommandEntry entry, char* ioText, std::int32_t* stackChange) {
    int returned;
    std::int32_t change;
    std::uint32_t before;
    asm volatile(
        "movl %%esp, %%edi\n\t"
        "pushl $0x66666666\n\t"
        "pushl $0x55555555\n\t"
        "pushl $0x44444444\n\t"
        "pushl %%esi\n\t"
        "pushl $0x22222222\n\t"
        "pushl $0x11111111\n\t"
        "call *%%ebx\n\t"
        "movl %%esp, %%ecx\n\t"
        "subl %%edi, %%ecx\n\t"
        "movl %%edi, %%esp\n\t"
        : "=a"(returned), "=c"(change), "=&D"(before)
        : "b"(entry), "S"(ioText)
        : "edx", "memory", "cc");
    (void)before;
    *stackChange = change;
    return returned;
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
    outcome.returned = CallMeasured(entry, buffer, &outcome.stackChange);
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
    outcome.returned = CallMeasured(entry, nullptr, &outcome.stackChange);
    return outcome;
}

std::string Call(const char* name, const std::string& argument) {
    const Outcome outcome = CallExport(name, argument);
    EXPECT_TRUE(outcome.bound) << "kelotra.dll has no export " << name;
    EXPECT_EQ(outcome.returned, 3) << name;
    EXPECT_EQ(outcome.stackChange, 0) << name << " left the stack unbalanced";
    EXPECT_TRUE(outcome.bufferEndIntact) << name << " wrote past the 2,048-byte buffer";
    return outcome.text;
}

}  // namespace e2e
