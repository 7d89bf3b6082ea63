// The DLL's face towards its host: each export binds the real platform to
// its command. Six stdcall arguments, only the third used, 3 on every path.
#include <windows.h>

#include "frame/commands.h"

// A null buffer has nowhere to put a result: nothing is touched.
#define KELOTRA_EXPORT_COMMAND(name)                                                 \
    extern "C" int __stdcall name(DWORD, DWORD, char* ioText, DWORD, DWORD, DWORD) { \
        if (ioText != nullptr) kelotra::name(ioText);                                \
        return 3;                                                                    \
    }
KELOTRA_COMMANDS(KELOTRA_EXPORT_COMMAND)
#undef KELOTRA_EXPORT_COMMAND

// Loading and unloading run nothing of the library's own.
extern "C" BOOL WINAPI DllMain(HINSTANCE, DWORD, LPVOID) { return TRUE; }
