// The form in which a host calls every export: six arguments, only the third
// (ioText) used, 3 returned. On x86 they are 32-bit and removed by the
// command (stdcall); x86-64 has the platform's one convention, and the five
// unused arguments are pointer-sized there so that whatever a 64-bit host
// puts in them is taken as it was passed. For the Windows programs only.
#pragma once

#include <cstdint>

namespace kelotra {

using UnusedArgument = std::uintptr_t;
using CommandEntry = int(__stdcall*)(UnusedArgument, UnusedArgument, char* ioText, UnusedArgument, UnusedArgument,
                                     UnusedArgument);

}  // namespace kelotra
