#include <cstdint>

#include "tests/e2e/watched_call.h"

namespace e2e {
namespace {

// Pushes the six arguments itself, junk around the buffer, and measures ESP
// on both sides of the call; ESP is put back whatever the callee did, so a
// wrong convention shows as a number instead of a crash.
int CallMeasured(kelotra::CommandEntry entry, char* ioText, std::int32_t* stackChange) {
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

}  // namespace

WatchedCall CallWatched(kelotra::CommandEntry entry, char* ioText) {
    WatchedCall call;
    std::int32_t stackChange = 0;
    call.returned = CallMeasured(entry, ioText, &stackChange);
    if (stackChange != 0) call.broken = "ESP moved by " + std::to_string(stackChange) + " bytes";
    return call;
}

}  // namespace e2e
