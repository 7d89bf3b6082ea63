// The call frame of every export the library lists: found by its plain name,
// the calling convention kept (x86: six stdcall arguments removed by the callee;
// x86-64: the callee-saved registers), 3 returned, the buffer kept.
// No player runs, so no command reaches anything beyond its lookup.
// StartWinamp is left out: it would launch whatever the registry names.
#include "frame/command_list.h"
#include "tests/e2e/fixture.h"

namespace e2e {
namespace {

class FrameTest : public E2eTest {};

TEST_F(FrameTest, EveryExportTakesSixArgumentsAndReturnsThree) {
    player().SetWindows("none");
#define KELOTRA_CALL_COMMAND(name) \
    if (std::string(#name) != "StartWinamp") Call(#name, "");
    KELOTRA_COMMANDS(KELOTRA_CALL_COMMAND)
#undef KELOTRA_CALL_COMMAND
    EXPECT_NOTHING_LOGGED();
}

// A null buffer has nowhere to take an argument from or put a result: every
// export touches nothing, not even the player, and still returns 3.
TEST_F(FrameTest, EveryExportLeavesANullBufferAlone) {
    player().Add("C:\\music\\a.mp3", "Artist A - Song A", 200);
    player().SetStatus("playing");
    player().ClearLog();
    for (const char* name : kelotra::kCommandNames) {
        const Outcome outcome = CallExportWithoutBuffer(name);
        EXPECT_TRUE(outcome.bound) << name;
        EXPECT_EQ(outcome.returned, 3) << name;
        EXPECT_EQ(outcome.conventionBroken, "") << name;
    }
    EXPECT_NOTHING_LOGGED();
}

// A 64-bit host's buffer may lie anywhere: the host puts it above 4 GiB, so
// that an ioText cut to 32 bits misses it (and the argument it holds).
TEST_F(FrameTest, ABufferAboveFourGiBIsReadAndWrittenWhole) {
    if (sizeof(void*) == 4) GTEST_SKIP() << "a 32-bit host has no address above 4 GiB";
    player().Add("C:\\music\\a.mp3", "Artist A - Song A", 200);
    player().SetStatus("playing");
    const Outcome outcome = CallExport("GetTitle", "check");
    EXPECT_GT(outcome.bufferAddress, std::uintptr_t{0xFFFFFFFF});
    EXPECT_EQ(outcome.text, "2");
    EXPECT_EQ(outcome.returned, 3);
    EXPECT_TRUE(outcome.bufferEndIntact);
}

}  // namespace
}  // namespace e2e
