/* kelotra-example: the smallest C host of kelotra.dll. It loads the library by
 * its file name, finds each command by name and calls it with a 2,048-byte
 * buffer, then prints "Name(argument) = result" lines.
 *
 * The program's own bitness decides which DLL it can load: build it 32-bit and
 * put x86\kelotra.dll beside it, or 64-bit with x64\kelotra.dll. */
#include <windows.h>

#include <stdint.h>
#include <stdio.h>

/* Every result fits in 2,048 bytes with its NUL: give each call that much. */
#define KELOTRA_BUFFER_SIZE 2048

/* The form of all 27 commands. Only the third argument is used; the other five
 * are pointer-sized, which fits both bitnesses (32 bits on x86). */
typedef int(__stdcall* KelotraCommand)(uintptr_t, uintptr_t, char*, uintptr_t, uintptr_t, uintptr_t);

/* Calls NAME with ARGUMENT, leaving the result in TEXT; 0 when the library has
 * no such command. An argument too long for the buffer is cut, never overrun. */
static int Kelotra(HMODULE library, const char* name, const char* argument, char text[KELOTRA_BUFFER_SIZE]) {
    KelotraCommand command = (KelotraCommand)(void (*)(void))GetProcAddress(library, name);
    if (command == NULL) return 0;
    lstrcpynA(text, argument, KELOTRA_BUFFER_SIZE);
    command(0, 0, text, 0, 0, 0);
    return 1;
}

/* Several commands of each family, each with its argument. */
static const char* const kCalls[][2] = {
    /* the library, the player's folder and version */
    {"GetVersio", ""},
    {"GetWinampDir", ""},
    {"StartWinamp", ""},
    {"GetWinampVersion", ""},
    {"GetWinampVersion", "dec"},
    /* title and status */
    {"GetTitle", ""},
    {"GetTitle", "check"},
    {"GetTitle", "force"},
    /* time and stream */
    {"GetTime", ""},
    {"GetPosition", ""},
    {"SetPosition", "30"},
    {"GetPosition", ""},
    {"GetKhz", ""},
    {"GetBitrate", ""},
    {"GetChannels", ""},
    /* volume */
    {"GetVolume", ""},
    {"SetVolume", "128"},
    {"GetVolume", ""},
    /* transport and modes */
    {"Control", "pause"},
    {"GetTitle", "check"},
    {"GetMode", "shuffle"},
    {"Control", "Shuffle"},
    {"GetMode", "shuffle"},
    /* playlist */
    {"GetListLength", ""},
    {"GetListPosition", ""},
    {"GetListTitle", "1"},
    {"GetFile", ""},
    {"SetListAdd", "C:\\Music\\Encore.mp3"},
    {"GetListLength", ""},
    {"SetListPosition", "4"},
    {"GetListTitle", "4"},
    {"SetListRemove", "4"},
    {"GetListLength", ""},
    /* stop, the state in Finnish, and close the player */
    {"Control", "stop"},
    {"GetTitle", "fi"},
    {"CloseWinamp", ""},
};

int main(void) {
    char text[KELOTRA_BUFFER_SIZE];
    HMODULE library = LoadLibraryA("kelotra.dll");
    if (library == NULL) {
        /* 193 (ERROR_BAD_EXE_FORMAT): the DLL is built for the other bitness. */
        fprintf(stderr, "cannot load kelotra.dll: error %lu\n", GetLastError());
        return 1;
    }
    int status = 0;
    for (size_t i = 0; i < sizeof kCalls / sizeof kCalls[0]; ++i) {
        if (!Kelotra(library, kCalls[i][0], kCalls[i][1], text)) {
            fprintf(stderr, "kelotra.dll has no command %s\n", kCalls[i][0]);
            status = 1;
            break;
        }
        printf("%s(%s) = %s\n", kCalls[i][0], kCalls[i][1], text);
    }
    FreeLibrary(library);
    /* Results that could not be written are a failure too. */
    if (fflush(stdout) != 0 || ferror(stdout)) status = 1;
    return status;
}
