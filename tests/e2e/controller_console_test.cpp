// kelotra-call on a console of its own: its text arrives there as wide
// characters in one write, so an accented title shows as the letters it
// names, from a template, from JSON, and from the raw mode's commands.
#include <string>

#include "tests/e2e/controller_fixture.h"
#include "tests/e2e/process_start.h"
#include "tests/e2e/program_folder.h"
#include "tests/e2e/text_codes.h"

namespace e2e {
namespace {

constexpr DWORD kPollMs = 20;
constexpr DWORD kWaitMs = 30000;  // a generous bound, never a measure
constexpr SHORT kColumns = 80;

class ControllerConsoleTest : public ControllerTest {
protected:
    void SetUp() override {
        ControllerTest::SetUp();
        player().Add("C:\\music\\x.mp3", kTitle, 60);
        player().SetStatus("playing");
    }

    // The first row of the console of kelotra-call started with `arguments`
    // (in follow mode, or held by the player), once it shows anything. The test program leaves its
    // own console (none under scripts/wine-test.sh, whose output is a file)
    // to attach to that one.
    static std::wstring FirstRow(const std::string& arguments) {
        char path[MAX_PATH];
        const DWORD length = GetModuleFileNameA(nullptr, path, MAX_PATH);
        std::string commandLine(path, length);
        commandLine.erase(commandLine.find_last_of('\\') + 1);
        commandLine = "\"" + commandLine + "kelotra-call.exe\" " + arguments;
        STARTUPINFOW startup = {};
        startup.cb = sizeof startup;
        PROCESS_INFORMATION process = {};
        if (!StartProcess(commandLine, false, CREATE_NEW_CONSOLE, startup, process)) {
            ADD_FAILURE() << "cannot start " << commandLine;
            return L"";
        }
        FreeConsole();
        // The console takes the first attach once the program has started in it.
        bool attached = false;
        for (DWORD waited = 0; !attached && waited < kWaitMs; waited += kPollMs) {
            attached = AttachConsole(process.dwProcessId) != FALSE;
            if (!attached) Sleep(kPollMs);
        }
        std::wstring row;
        if (attached) {
            HANDLE screen = CreateFileA("CONOUT$", GENERIC_READ | GENERIC_WRITE, FILE_SHARE_READ | FILE_SHARE_WRITE,
                                        nullptr, OPEN_EXISTING, 0, nullptr);
            for (DWORD waited = 0; waited < kWaitMs && row.find_first_not_of(L' ') == std::wstring::npos;
                 waited += kPollMs) {
                Sleep(kPollMs);
                wchar_t text[kColumns] = {};
                DWORD read = 0;
                ReadConsoleOutputCharacterW(screen, text, kColumns, COORD{0, 0}, &read);
                row.assign(text, read);
            }
            CloseHandle(screen);
            FreeConsole();
        } else {
            ADD_FAILURE() << "cannot attach to the console of " << commandLine;
        }
        TerminateProcess(process.hProcess, 0);
        WaitForSingleObject(process.hProcess, INFINITE);
        CloseHandle(process.hThread);
        CloseHandle(process.hProcess);
        return row.erase(row.find_last_not_of(L' ') + 1);
    }

    static constexpr char kTitle[] = "Caf\xC3\xA9 - \xC3\x84\xC3\xA4ni";  // in UTF-8
};

TEST_F(ControllerConsoleTest, ATemplateLineShowsItsLetters) {
    const std::wstring row = FirstRow("now --follow --format {title}");
    EXPECT_EQ(row, L"Caf\u00E9 - \u00C4\u00E4ni");
}

TEST_F(ControllerConsoleTest, AJsonObjectShowsItsLetters) {
    const std::wstring row = FirstRow("now --follow --json");
    const std::wstring start = L"{\"status\":\"Playing\",\"title\":\"" + WideFrom(kTitle, CP_UTF8) + L"\",";
    EXPECT_EQ(row.compare(0, start.size(), start), 0);
}

// A twin's result is UTF-8: the console shows its letters, not its bytes.
// The player hangs once the title is out, which holds the program (and its
// console) until the row has been read.
TEST_F(ControllerConsoleTest, ARawResultShowsItsLetters) {
    player().After("213", {"hang", "5000"});
    EXPECT_EQ(FirstRow("GetListTitleUtf8 1 ; GetListLength"), L"Caf\u00E9 - \u00C4\u00E4ni");
}

// Alone, with a console for its standard input, it would wait for what a
// person types: it prints its usage instead, exit 1. The test program takes
// a console of its own for the program to share, its output to a file.
TEST_F(ControllerConsoleTest, AloneAtAConsoleItPrintsItsUsage) {
    FreeConsole();
    ASSERT_TRUE(AllocConsole());
    SECURITY_ATTRIBUTES inherited = {sizeof inherited, nullptr, TRUE};
    const HANDLE input = CreateFileA("CONIN$", GENERIC_READ | GENERIC_WRITE, FILE_SHARE_READ | FILE_SHARE_WRITE,
                                     &inherited, OPEN_EXISTING, 0, nullptr);
    char folder[MAX_PATH];
    char name[MAX_PATH];
    GetTempPathA(MAX_PATH, folder);
    GetTempFileNameA(folder, "kel", 0, name);
    const HANDLE output = CreateFileA(name, GENERIC_READ | GENERIC_WRITE, FILE_SHARE_READ | FILE_SHARE_WRITE,
                                      &inherited, CREATE_ALWAYS, FILE_FLAG_DELETE_ON_CLOSE, nullptr);
    const std::string commandLine = "\"" + ProgramFolder() + "kelotra-call.exe\"";
    STARTUPINFOW startup = {};
    startup.cb = sizeof startup;
    startup.dwFlags = STARTF_USESTDHANDLES;
    startup.hStdInput = input;
    startup.hStdOutput = output;
    startup.hStdError = output;
    PROCESS_INFORMATION process = {};
    const bool started = StartProcess(commandLine, true, 0, startup, process);
    DWORD exitCode = 0;
    if (started) {
        EXPECT_EQ(WaitForSingleObject(process.hProcess, kWaitMs), WAIT_OBJECT_0) << "it waited for input";
        TerminateProcess(process.hProcess, 0);
        GetExitCodeProcess(process.hProcess, &exitCode);
        CloseHandle(process.hThread);
        CloseHandle(process.hProcess);
    }
    std::string text;
    SetFilePointer(output, 0, nullptr, FILE_BEGIN);
    char chunk[4096];
    DWORD read = 0;
    while (ReadFile(output, chunk, sizeof chunk, &read, nullptr) && read > 0) text.append(chunk, read);
    CloseHandle(output);
    CloseHandle(input);
    FreeConsole();
    ASSERT_TRUE(started) << commandLine;
    EXPECT_EQ(exitCode, 1u);
    EXPECT_EQ(text.rfind("usage: kelotra-call [--encoding utf8|ansi] VERB [ARG...]\n", 0), 0u) << text;
    EXPECT_NE(text.find("\n  SetListAddUtf8\n"), std::string::npos) << text;
}

}  // namespace
}  // namespace e2e
