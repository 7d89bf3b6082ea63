// One call of an export in the form a host makes it, with junk in the five
// unused arguments, watched for what a wrong calling convention breaks: on
// x86 the stack pointer (the command removes its 24 bytes of arguments), on
// x86-64 the stack pointer and every register the callee must preserve. One
// source file per target, chosen by the build.
#pragma once

#include <string>

#include "frame/command_entry.h"

namespace e2e {

struct WatchedCall {
    int returned = 0;
    std::string broken;  // what the call failed to keep, empty when it kept everything
};

WatchedCall CallWatched(kelotra::CommandEntry entry, char* ioText);

}  // namespace e2e
