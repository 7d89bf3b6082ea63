#include <cinttypes>
#include <cstddef>
#include <cstdint>
#include <cstdio>

#include "tests/e2e/watched_call.h"

namespace {

// What the thunk below loads before the call and finds after it; the
// offsets are written into its text, and checked here.
struct Watch {
    std::uint64_t unused[5];     // arguments 1, 2, 4, 5 and 6
    std::uint64_t kept[7];       // rbx rsi rdi r12 r13 r14 r15 before the call
    std::uint64_t keptXmm[10];   // xmm6 to xmm15 before the call, both halves alike
    std::uint64_t after[7];      // the same registers after it
    std::uint64_t afterXmm[20];  // xmm6 to xmm15 after it, low half first
    std::int64_t rspLessRbp;     // rbp held rsp before the call: 0 when both were kept
};
static_assert(offsetof(Watch, kept) == 40 && offsetof(Watch, keptXmm) == 96 && offsetof(Watch, after) == 176 &&
                  offsetof(Watch, afterXmm) == 232 && offsetof(Watch, rspLessRbp) == 392,
              "the thunk's offsets");

}  // namespace

// int WatchedThunk(CommandEntry entry, char* ioText, Watch* watch), in the
// platform's x86-64 convention. Frame: 32 bytes of shadow space and two stack
// arguments, the host's xmm6..xmm15 at 48, the watch at 208, the entry at 216.
extern "C" int WatchedThunk(kelotra::CommandEntry entry, char* ioText, Watch* watch);
asm(R"(
    .text
    .globl WatchedThunk
WatchedThunk:
    pushq %rbx
    pushq %rbp
    pushq %rdi
    pushq %rsi
    pushq %r12
    pushq %r13
    pushq %r14
    pushq %r15
    subq $232, %rsp
    movdqu %xmm6, 48(%rsp)
    movdqu %xmm7, 64(%rsp)
    movdqu %xmm8, 80(%rsp)
    movdqu %xmm9, 96(%rsp)
    movdqu %xmm10, 112(%rsp)
    movdqu %xmm11, 128(%rsp)
    movdqu %xmm12, 144(%rsp)
    movdqu %xmm13, 160(%rsp)
    movdqu %xmm14, 176(%rsp)
    movdqu %xmm15, 192(%rsp)
    movq %r8, 208(%rsp)
    movq %rcx, 216(%rsp)
    movq %rdx, %r10
    movq %r8, %rax
    movq 40(%rax), %rbx
    movq 48(%rax), %rsi
    movq 56(%rax), %rdi
    movq 64(%rax), %r12
    movq 72(%rax), %r13
    movq 80(%rax), %r14
    movq 88(%rax), %r15
    movq 96(%rax), %xmm6
    punpcklqdq %xmm6, %xmm6
    movq 104(%rax), %xmm7
    punpcklqdq %xmm7, %xmm7
    movq 112(%rax), %xmm8
    punpcklqdq %xmm8, %xmm8
    movq 120(%rax), %xmm9
    punpcklqdq %xmm9, %xmm9
    movq 128(%rax), %xmm10
    punpcklqdq %xmm10, %xmm10
    movq 136(%rax), %xmm11
    punpcklqdq %xmm11, %xmm11
    movq 144(%rax), %xmm12
    punpcklqdq %xmm12, %xmm12
    movq 152(%rax), %xmm13
    punpcklqdq %xmm13, %xmm13
    movq 160(%rax), %xmm14
    punpcklqdq %xmm14, %xmm14
    movq 168(%rax), %xmm15
    punpcklqdq %xmm15, %xmm15
    movq 0(%rax), %rcx
    movq 8(%rax), %rdx
    movq %r10, %r8
    movq 16(%rax), %r9
    movq 24(%rax), %r10
    movq %r10, 32(%rsp)
    movq 32(%rax), %r10
    movq %r10, 40(%rsp)
    movq 216(%rsp), %rax
    movq %rsp, %rbp
    call *%rax
    movq 208(%rsp), %r10
    movq %rsp, %r11
    subq %rbp, %r11
    movq %r11, 392(%r10)
    movq %rbx, 176(%r10)
    movq %rsi, 184(%r10)
    movq %rdi, 192(%r10)
    movq %r12, 200(%r10)
    movq %r13, 208(%r10)
    movq %r14, 216(%r10)
    movq %r15, 224(%r10)
    movdqu %xmm6, 232(%r10)
    movdqu %xmm7, 248(%r10)
    movdqu %xmm8, 264(%r10)
    movdqu %xmm9, 280(%r10)
    movdqu %xmm10, 296(%r10)
    movdqu %xmm11, 312(%r10)
    movdqu %xmm12, 328(%r10)
    movdqu %xmm13, 344(%r10)
    movdqu %xmm14, 360(%r10)
    movdqu %xmm15, 376(%r10)
    movdqu 48(%rsp), %xmm6
    movdqu 64(%rsp), %xmm7
    movdqu 80(%rsp), %xmm8
    movdqu 96(%rsp), %xmm9
    movdqu 112(%rsp), %xmm10
    movdqu 128(%rsp), %xmm11
    movdqu 144(%rsp), %xmm12
    movdqu 160(%rsp), %xmm13
    movdqu 176(%rsp), %xmm14
    movdqu 192(%rsp), %xmm15
    addq $232, %rsp
    popq %r15
    popq %r14
    popq %r13
    popq %r12
    popq %rsi
    popq %rdi
    popq %rbp
    popq %rbx
    ret
)");

namespace e2e {
namespace {

constexpr const char* kKeptNames[] = {"rbx", "rsi", "rdi", "r12", "r13", "r14", "r15"};

// Full 64-bit patterns: a value that a 32-bit read would cut is seen whole.
Watch Loaded() {
    Watch watch{};
    for (std::uint64_t i = 0; i < 5; ++i) watch.unused[i] = 0x1111111111111111ULL * (i < 2 ? i + 1 : i + 2);
    for (std::uint64_t i = 0; i < 7; ++i) watch.kept[i] = 0xA5A5000000000000ULL | (0x0101 * (i + 1));
    for (std::uint64_t i = 0; i < 10; ++i) watch.keptXmm[i] = 0x5A5A000000000000ULL | (0x0101 * (i + 1));
    return watch;
}

std::string Hex(std::uint64_t value) {
    char text[19];
    std::snprintf(text, sizeof text, "0x%016" PRIx64, value);
    return text;
}

std::string Changed(const Watch& watch) {
    std::string broken;
    const auto note = [&broken](const std::string& what) { broken += (broken.empty() ? "" : ", ") + what; };
    if (watch.rspLessRbp != 0) note("rsp or rbp moved by " + std::to_string(watch.rspLessRbp) + " bytes");
    for (std::size_t i = 0; i < 7; ++i) {
        if (watch.after[i] != watch.kept[i]) note(std::string(kKeptNames[i]) + " became " + Hex(watch.after[i]));
    }
    for (std::size_t i = 0; i < 10; ++i) {
        if (watch.afterXmm[2 * i] != watch.keptXmm[i] || watch.afterXmm[2 * i + 1] != watch.keptXmm[i]) {
            note("xmm" + std::to_string(i + 6) + " changed");
        }
    }
    return broken;
}

}  // namespace

WatchedCall CallWatched(kelotra::CommandEntry entry, char* ioText) {
    Watch watch = Loaded();
    WatchedCall call;
    call.returned = WatchedThunk(entry, ioText, &watch);
    call.broken = Changed(watch);
    return call;
}

}  // namespace e2e
