// The command logic behind each export: it reads its argument from the
// host's buffer and leaves its result there.
#pragma once

#include "frame/command_list.h"

namespace kelotra {

#define KELOTRA_DECLARE_COMMAND(name) void name(char* ioText);
KELOTRA_COMMANDS(KELOTRA_DECLARE_COMMAND)
#undef KELOTRA_DECLARE_COMMAND

// Every command by name, for the programs that pick one at run time.
struct NamedCommand {
    const char* name;
    void (*run)(char* ioText);
};

#define KELOTRA_NAMED_COMMAND(name) {#name, name},
inline constexpr NamedCommand kCommandTable[] = {KELOTRA_COMMANDS(KELOTRA_NAMED_COMMAND)};
#undef KELOTRA_NAMED_COMMAND

}  // namespace kelotra
