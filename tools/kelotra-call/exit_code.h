// The exit codes a script branches on, for every verb.
#pragma once

namespace controller {

enum class ExitCode : int {
    kDone = 0,
    kUsage = 1,          // unknown verb or field, bad number or time, entry out of range
    kNoLibrary = 2,      // kelotra.dll missing beside the program, or unusable
    kPlayerMissing = 3,  // the player is not running
    kPlayerRefuses = 4,  // the player runs with higher rights, and Windows refuses every message to it
    // STATUS_CONTROL_C_EXIT (0xC000013A), what a console program ended by
    // Ctrl+C or Ctrl+Break gives: here the follower ended by one.
    kInterrupted = -1073741510,
};

}  // namespace controller
