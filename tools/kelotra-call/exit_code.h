// The exit codes a script branches on, for every verb.
#pragma once

namespace controller {

enum class ExitCode : int {
    kDone = 0,
    kUsage = 1,          // unknown verb or field, bad number or time, entry out of range
    kNoLibrary = 2,      // kelotra.dll missing beside the program, or unusable
    kPlayerMissing = 3,  // the player is not running
};

}  // namespace controller
