// The calls that the bench times: each command with one argument, on the
// bench's player (five entries, the first current, playing, 30 s in, the
// clock frozen), beside the Win32 calls that the command is required to make
// on that path, written out directly in the same order.
#pragma once

#include <cstdint>
#include <vector>

namespace bench {

struct Case {
    const char* command;
    const char* argument;
    // The required calls, made straight to the platform; null when the
    // command is not timed, and then `note` says why.
    void (*requiredCalls)();
    // The call changes the player (closes it, edits the playlist), so the
    // bench sets its player up again after each one, outside the timing.
    bool changesPlayer;
    const char* note;
};

const std::vector<Case>& Cases();

// The required calls of GetListTitle and GetListFile for entry `entry`
// (1-based), and of FindListEntry when its match is the last entry: for any
// list, as the scale bench times them.
void RequiredListTitle(std::int32_t entry);
void RequiredListFile(std::int32_t entry);
void RequiredSearchToTheLast();
void RequiredWideSearchToTheLast();

}  // namespace bench
