// Which processor a program or DLL is built for, read from its PE headers:
// the bitness of the library this program loaded, or of the one beside it
// that it could not load.
#pragma once

#include <windows.h>

#include <string>

namespace controller {

// The headers' IMAGE_FILE_HEADER Machine, 0 when they are not a PE image's.
WORD LoadedImageMachine(HMODULE module);
WORD FileImageMachine(const std::string& path);  // UTF-8

// "32-bit", "64-bit", or what else the machine number says.
std::string MachineBitness(WORD machine);

}  // namespace controller
