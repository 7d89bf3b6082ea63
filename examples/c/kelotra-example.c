/* kelotra-example: the smallest C host of kelotra.dll. It loads the library by
 * its file name, finds each command by name and calls it with a 2,048-byte
 * buffer, then prints "Name(argument) = result" lines in UTF-8.
 *
 * The program's own bitness decides which DLL it can load: build it 32-bit and
 * put x86\kelotra.dll beside it, or 64-bit with x64\kelotra.dll.
 *
 * This file is UTF-8 (MSVC: compile with /utf-8); a console shows the output
 * after `chcp 65001`. */
#include <windows.h>

#include <stdint.h>
#include <stdio.h>
#include <string.h>

/* Every result fits in 2,048 bytes with its NUL: give each call that much. */
#define KELOTRA_BUFFER_SIZE 2048

/* The form of all 34 commands. Only the third argument is used; the other five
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

/* Whether NAME is one of the UTF-8 twins, whose names end in "Utf8": their
 * argument and result are UTF-8, the other commands' are in the ANSI code page. */
static int IsUtf8Command(const char* name) {
    size_t length = strlen(name);
    return length > 4 && strcmp(name + length - 4, "Utf8") == 0;
}

/* Writes TEXT, in code page FROM (CP_UTF8 or CP_ACP), to standard output as
 * UTF-8, through UTF-16: the form in which a program hands a text to Windows'
 * wide functions. */
static void PrintUtf8(const char* text, UINT from) {
    wchar_t wide[KELOTRA_BUFFER_SIZE];  /* 2,047 bytes are at most 2,047 UTF-16 units */
    char utf8[3 * KELOTRA_BUFFER_SIZE]; /* and each unit at most 3 bytes of UTF-8 */
    if (MultiByteToWideChar(from, 0, text, -1, wide, KELOTRA_BUFFER_SIZE) == 0 ||
        WideCharToMultiByte(CP_UTF8, 0, wide, -1, utf8, (int)sizeof utf8, NULL, NULL) == 0)
        lstrcpynA(utf8, "(cannot convert)", (int)sizeof utf8);
    fputs(utf8, stdout);
}

/* Several commands of each family, each with its argument: UTF-8 literals for
 * the twins. */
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
    /* Unicode: the twins read and add what the ANSI code page cannot spell */
    {"GetListTitle", "3"},
    {"GetListTitleUtf8", "3"},
    {"SetListAddUtf8", u8"C:\\Music\\Кино\\Группа крови.mp3"},
    {"SetListPosition", "4"},
    {"GetListTitleUtf8", "4"},
    {"GetFileUtf8", ""},
    {"SetListRemove", "4"},
    /* stop, the state in Finnish, and close the player */
    {"Control", "stop"},
    {"GetTitle", "fi"},
    {"GetTitleUtf8", "fi"},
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
        const UINT codePage = IsUtf8Command(kCalls[i][0]) ? CP_UTF8 : CP_ACP;
        printf("%s(", kCalls[i][0]);
        PrintUtf8(kCalls[i][1], codePage);
        fputs(") = ", stdout);
        PrintUtf8(text, codePage);
        putchar('\n');
    }
    FreeLibrary(library);
    /* Results that could not be written are a failure too. */
    if (fflush(stdout) != 0 || ferror(stdout)) status = 1;
    return status;
}
