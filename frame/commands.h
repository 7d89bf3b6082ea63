// The command logic behind each export: it reads its argument from the
// host's buffer and leaves its result there.
#pragma once

#include "frame/command_list.h"

namespace kelotra {

#define KELOTRA_DECLARE_COMMAND(name) void name(char* ioText);
KELOTRA_COMMANDS(KELOTRA_DECLARE_COMMAND)
#undef KELOTRA_DECLARE_COMMAND

}  // namespace kelotra
