// The DLL's face towards its host: each export binds the real platform to
// its command. Six arguments, only the third used, 3 on every path.
#include <windows.h>

#include <type_traits>

#include "frame/command_entry.h"
#include "frame/commands.h"

using kelotra::UnusedArgument;

// A null buffer has nowhere to put a result: nothing is touched.
#define KELOTRA_EXPORT_COMMAND(name)                                                                            \
    extern "C" int __stdcall name(UnusedArgument, UnusedArgument, char* ioText, UnusedArgument, UnusedArgument, \
                                  UnusedArgument) {                                                             \
        if (ioText != nullptr) kelotra::name(ioText);                                                           \
        return 3;                                                                                               \
    }                                                                                                           \
    static_assert(std::is_same_v<decltype(&name), kelotra::CommandEntry>, "the form hosts call");
KELOTRA_COMMANDS(KELOTRA_EXPORT_COMMAND)
#undef KELOTRA_EXPORT_COMMAND

// Loading and unloading run nothing of the library's own.
extern "C" BOOL WINAPI DllMain(HINSTANCE, DWORD, LPVOID) { return TRUE; }
