/* kelotra-example: the smallest C host of kelotra.dll. It loads the library by
 * its file name, finds each command by name and calls it with a 2,048-byte
 * buffer, then prints "Name(argument) = result" lines in UTF-8.
 *
 *   kelotra-example [--yes]
 *
 * It drives the player that runs (and starts it when none does, waiting up to
 * 10 seconds for it to answer): it seeks, pauses and stops the song, changes
 * the volume and the shuffle switch, adds two entries, and at the end closes
 * the player. It says so and asks first (--yes: without asking), and before it
 * closes the player it puts back what it changed of what the player keeps: the
 * volume, the shuffle switch, the playlist and its position.
 *
 * The program's own bitness decides which DLL it can load: build it 32-bit and
 * copy the package's x86\kelotra.dll into the folder of the program, or build
 * it 64-bit and copy x64\kelotra.dll there.
 *
 * This file is UTF-8 (MSVC: compile with /utf-8); a console shows the output
 * after `chcp 65001`. */
#include <windows.h>

#include <stdint.h>
#include <stdio.h>
#include <stdlib.h>
#include <string.h>

/* Every result fits in 2,048 bytes with its NUL: give each call that much. */
#define KELOTRA_BUFFER_SIZE 2048

/* StartWinamp returns at once; the player takes a moment to come up. */
#define KELOTRA_STARTUP_MS 10000
#define KELOTRA_POLL_MS 100

/* The form of every command. Only the third argument is used; the other five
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

/* The library and the last result. Once a command is missing nothing more is
 * called, and the program ends with 1. */
typedef struct {
    HMODULE library;
    char text[KELOTRA_BUFFER_SIZE];
    int failed;
} Session;

/* Calls NAME with ARGUMENT and prints "NAME(ARGUMENT) = result"; the result
 * stays in session->text. */
static void Report(Session* session, const char* name, const char* argument) {
    if (session->failed) return;
    if (!Kelotra(session->library, name, argument, session->text)) {
        fprintf(stderr, "kelotra.dll has no command %s\n", name);
        session->text[0] = '\0';
        session->failed = 1;
        return;
    }
    const UINT codePage = IsUtf8Command(name) ? CP_UTF8 : CP_ACP;
    printf("%s(", name);
    PrintUtf8(argument, codePage);
    fputs(") = ", stdout);
    PrintUtf8(session->text, codePage);
    putchar('\n');
}

/* Report, for a command that answers a number; -1 for any other answer. */
static long ReportNumber(Session* session, const char* name, const char* argument) {
    Report(session, name, argument);
    char* end = NULL;
    const long number = strtol(session->text, &end, 10);
    return end == session->text || *end != '\0' ? -1 : number;
}

/* Whether a player answers, quietly: GetWinampVersion gives "0" only when
 * none runs. True also when the command is missing, for Report to say. */
static int PlayerAnswers(Session* session) {
    char text[KELOTRA_BUFFER_SIZE];
    return !Kelotra(session->library, "GetWinampVersion", "", text) || strcmp(text, "0") != 0;
}

/* After StartWinamp: until the player answers, at most KELOTRA_STARTUP_MS.
 * Without it every later command would find no player. */
static int WaitForPlayer(Session* session) {
    for (DWORD waited = 0; !PlayerAnswers(session); waited += KELOTRA_POLL_MS) {
        if (waited >= KELOTRA_STARTUP_MS) return 0;
        Sleep(KELOTRA_POLL_MS);
    }
    return 1;
}

/* What was read before a change, and may be put back: a volume level 0 to
 * 255 and a switch 0 or 1, never a failure text ("900"), nor -1. */
static int IsVolumeLevel(long level) { return level >= 0 && level <= 255; }
static int IsSwitch(long state) { return state == 0 || state == 1; }

/* An entry number or a volume level as a command's argument. */
typedef struct {
    char text[24];
} Number;

static Number NumberText(long number) {
    Number result;
    snprintf(result.text, sizeof result.text, "%ld", number);
    return result;
}

/* The commands that add an entry and read it back: the originals, in the ANSI
 * code page, or the twins, in UTF-8. */
typedef struct {
    const char* add;
    const char* getTitle;
    const char* getFile;
} EntryCommands;

static const EntryCommands kAnsiEntry = {"SetListAdd", "GetListTitle", "GetFile"};
static const EntryCommands kUtf8Entry = {"SetListAddUtf8", "GetListTitleUtf8", "GetFileUtf8"};

/* Adds PATH to a list of LENGTH entries, reads the new entry back by the
 * number it got, removes it and selects POSITION again. Nothing is removed
 * unless the list grew by exactly one entry: an entry of the user's is never
 * taken. */
static void AddAndRemove(Session* session, const EntryCommands* commands, const char* path, long length,
                         long position) {
    Report(session, commands->add, path);
    const long added = ReportNumber(session, "GetListLength", "");
    if (length < 0 || added != length + 1) {
        if (!session->failed) puts("(the list did not grow by one entry: nothing is removed)");
        return;
    }
    const Number entry = NumberText(added);
    Report(session, "SetListPosition", entry.text);
    Report(session, commands->getTitle, entry.text);
    Report(session, commands->getFile, "");
    Report(session, "SetListRemove", entry.text);
    if (position > 0) Report(session, "SetListPosition", NumberText(position).text);
}

/* Says what the program does to the player; true when the user agrees, or
 * when the command line says --yes. */
static int Agreed(int argc, char** argv) {
    fputs(
        "kelotra-example drives the player that runs, and starts it if none does: it seeks, pauses and\n"
        "stops the song, changes the volume and the shuffle switch, adds two entries and removes them,\n"
        "and closes the player at the end, after putting back what it changed of the volume, the switch\n"
        "and the playlist.\n",
        stderr);
    if (argc > 1 && strcmp(argv[1], "--yes") == 0) return 1;
    fputs("Go on? [y/N] ", stderr);
    const int answer = getchar();
    return answer == 'y' || answer == 'Y';
}

static void Run(Session* session) {
    /* the library, the player's folder and version */
    Report(session, "GetVersio", "");
    Report(session, "GetWinampDir", "");
    Report(session, "StartWinamp", "");
    if (!session->failed && !WaitForPlayer(session)) {
        fprintf(stderr, "the player did not answer within %d seconds of StartWinamp\n", KELOTRA_STARTUP_MS / 1000);
        session->failed = 1;
        return;
    }
    Report(session, "GetWinampVersion", "");
    Report(session, "GetWinampVersion", "dec");
    /* title and status */
    Report(session, "GetTitle", "");
    Report(session, "GetTitle", "check");
    Report(session, "GetTitle", "force");
    /* time and stream */
    Report(session, "GetTime", "");
    Report(session, "GetPosition", "");
    Report(session, "SetPosition", "30");
    Report(session, "GetPosition", "");
    Report(session, "GetKhz", "");
    Report(session, "GetBitrate", "");
    Report(session, "GetChannels", "");
    /* volume, put back below */
    const long volume = ReportNumber(session, "GetVolume", "");
    Report(session, "SetVolume", "128");
    Report(session, "GetVolume", "");
    /* transport and modes */
    Report(session, "Control", "pause");
    Report(session, "GetTitle", "check");
    const long shuffle = ReportNumber(session, "GetMode", "shuffle");
    Report(session, "Control", "Shuffle");
    const long shuffled = ReportNumber(session, "GetMode", "shuffle");
    /* playlist: an entry added, read back and removed, the position put back */
    const long length = ReportNumber(session, "GetListLength", "");
    const long position = ReportNumber(session, "GetListPosition", "");
    Report(session, "GetListTitle", "1");
    Report(session, "GetFile", "");
    AddAndRemove(session, &kAnsiEntry, "C:\\Music\\Encore.mp3", length, position);
    /* Unicode: the twins read and add what the ANSI code page cannot spell;
     * the last entry's title, in both */
    const long lengthNow = ReportNumber(session, "GetListLength", "");
    if (lengthNow > 0) {
        const Number last = NumberText(lengthNow);
        Report(session, "GetListTitle", last.text);
        Report(session, "GetListTitleUtf8", last.text);
    }
    AddAndRemove(session, &kUtf8Entry, u8"C:\\Music\\Кино\\Группа крови.mp3", lengthNow, position);
    Report(session, "GetListLength", "");
    /* what the player keeps: the volume and the shuffle switch as they were,
     * where they were read and changed */
    if (IsVolumeLevel(volume)) Report(session, "SetVolume", NumberText(volume).text);
    if (IsSwitch(shuffle) && IsSwitch(shuffled) && shuffle != shuffled) {
        Report(session, "Control", "Shuffle");
        Report(session, "GetMode", "shuffle");
    }
    /* stop, the state in Finnish, and close the player */
    Report(session, "Control", "stop");
    Report(session, "GetTitle", "fi");
    Report(session, "GetTitleUtf8", "fi");
    Report(session, "CloseWinamp", "");
}

int main(int argc, char** argv) {
    static Session session; /* the buffer is large for a stack */
    session.library = LoadLibraryA("kelotra.dll");
    if (session.library == NULL) {
        /* 193 (ERROR_BAD_EXE_FORMAT): the DLL is built for the other bitness. */
        fprintf(stderr, "cannot load kelotra.dll: error %lu\n", GetLastError());
        return 1;
    }
    int status = 0;
    if (Agreed(argc, argv)) {
        Run(&session);
        status = session.failed;
    }
    FreeLibrary(session.library);
    /* Results that could not be written are a failure too. */
    if (fflush(stdout) != 0 || ferror(stdout)) status = 1;
    return status;
}
