// The stand-in's screenshot of its shown windows, and `--send`, through which
// a shell hands a running stand-in one command (the demo asks for its
// screenshot that way).
#include <cstdint>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "tests/e2e/desktop.h"
#include "tests/e2e/fixture.h"

namespace e2e {
namespace {

// Tests two behaviours of player-standin.exe from outside the process. The screenshot cases set
// which windows are shown, ask for a picture and pass the file to ReadPng, which reads just enough
// of it to tell its size and whether it is complete. The command cases go through Send, which
// starts a child process with both output streams on pipes, drains them with ReadAll and returns
// the exit status and text in a Sent. They then read the state of player(), and of a second
// Standin where one runs, to see which of them obeyed.
constexpr DWORD kSendTimeoutMs = 30000;

// The size can be filled in while `whole` is still false, as for a file cut off after its header,
// so a test has to check both.
struct Png {
    bool whole = false;  // the signature, then chunks up to an IEND that ends the file
    std::uint32_t width = 0;
    std::uint32_t height = 0;
};

// The first byte is widened before the shift because a value of 128 or more moved up 24 bits does
// not fit a signed int. Bytes 00 00 01 CC give 256 + 204 = 460.
std::uint32_t BigEndian(const unsigned char* bytes) {
    return static_cast<std::uint32_t>(bytes[0]) << 24 | bytes[1] << 16 | bytes[2] << 8 | bytes[3];
}

// A file that cannot be opened yields no bytes, fails the signature test and comes back as the
// default Png, not whole and 0x0. Pixel data and chunk checksums are not examined.
Png ReadPng(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    const std::vector<unsigned char> bytes{std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
    static const std::string kSignature = "\x89PNG\r\n\x1A\n";
    Png png;
    // The size is tested first, because begin() + 8 would run past the end of a shorter file.
    if (bytes.size() < kSignature.size() || std::string(bytes.begin(), bytes.begin() + 8) != kSignature) return png;
    // A chunk takes 12 bytes besides its data: length, type and checksum, four each. `at` cannot
    // pass the end, so the unsigned subtraction does not wrap.
    for (std::size_t at = kSignature.size(); bytes.size() - at >= 12;) {
        const std::uint32_t length = BigEndian(&bytes[at]);
        const std::string type(reinterpret_cast<const char*>(&bytes[at + 4]), 4);
        // The length comes from the file and may be huge, so it is compared with what is left
        // instead of being added to `at`, where the sum could overflow. With 20 bytes left, a
        // length of 8 fits and 9 ends the walk.
        if (bytes.size() - at - 12 < length) return png;
        if (type == "IHDR" && length == 13) {
            png.width = BigEndian(&bytes[at + 8]);
            png.height = BigEndian(&bytes[at + 12]);
        }
        // After the signature and a 13-byte IHDR this gives 8 + 12 + 13 = 33, where the next chunk
        // begins.
        at += 12 + length;
        if (type == "IEND") {
            // `at` already lies past the IEND chunk here, so a single extra byte after it makes
            // the file not whole.
            png.whole = at == bytes.size();
            return png;
        }
    }
    return png;
}

// True for a folder as well as a file, which the refusal test relies on.
bool Exists(const std::string& path) { return GetFileAttributesA(path.c_str()) != INVALID_FILE_ATTRIBUTES; }

struct Sent {
    DWORD status = 0;
    std::string out;
    std::string err;
};

// The loop ends when ReadFile fails, which happens once the last write handle of the pipe is
// closed. The caller must therefore close its own copy first.
std::string ReadAll(HANDLE pipe) {
    std::string text;
    char chunk[4096];
    DWORD read = 0;
    while (ReadFile(pipe, chunk, sizeof chunk, &read, nullptr) && read > 0) text.append(chunk, read);
    return text;
}

// Runs player-standin.exe --send with these arguments (already quoted) and
// collects its exit status and what it printed on each stream.
Sent Send(const std::string& arguments) {
    Sent sent;
    SECURITY_ATTRIBUTES inherited = {sizeof inherited, nullptr, TRUE};
    HANDLE out[2] = {};
    HANDLE err[2] = {};
    if (!CreatePipe(&out[0], &out[1], &inherited, 0) || !CreatePipe(&err[0], &err[1], &inherited, 0)) {
        ADD_FAILURE() << "no pipes";
        return sent;
    }
    // Both ends were created inheritable, and the child is started with handle inheritance on.
    // This keeps the read ends out of it, so it gets the write ends alone.
    SetHandleInformation(out[0], HANDLE_FLAG_INHERIT, 0);
    SetHandleInformation(err[0], HANDLE_FLAG_INHERIT, 0);
    STARTUPINFOA startup = {};
    startup.cb = sizeof startup;
    startup.dwFlags = STARTF_USESTDHANDLES;
    startup.hStdOutput = out[1];
    startup.hStdError = err[1];
    std::string commandLine = "\"" + ProgramFolder() + "player-standin.exe\" --send " + arguments;
    PROCESS_INFORMATION process = {};
    // With no application name given, the program is taken from the first word of the command
    // line, so the quotes keep a folder with blanks in one piece. The call wants a writable
    // buffer, hence data().
    const bool started = CreateProcessA(nullptr, commandLine.data(), nullptr, nullptr, TRUE, 0, nullptr, nullptr,
                                        &startup, &process) != FALSE;
    // Without these two closes our own write handles would keep the pipes open, and ReadAll would
    // wait forever after the child had ended.
    CloseHandle(out[1]);
    CloseHandle(err[1]);
    if (started) {
        // Each run prints on one stream only, so reading them in turn never waits on a full pipe.
        sent.out = ReadAll(out[0]);
        sent.err = ReadAll(err[0]);
        EXPECT_EQ(WaitForSingleObject(process.hProcess, kSendTimeoutMs), WAIT_OBJECT_0) << commandLine;
        GetExitCodeProcess(process.hProcess, &sent.status);
        CloseHandle(process.hThread);
        CloseHandle(process.hProcess);
    } else {
        // The status stays 0 when nothing was started, which would look like success, so the
        // failure is recorded here.
        ADD_FAILURE() << "cannot start " << commandLine;
    }
    CloseHandle(out[0]);
    CloseHandle(err[0]);
    return sent;
}

// Nothing is escaped: the text must hold no quote and not end in a backslash, which would escape
// the closing quote.
std::string Quoted(const std::string& text) { return "\"" + text + "\""; }

class ScreenshotTest : public E2eTest {};
class SendTest : public E2eTest {};

// The windows' outer sizes and places: main 460x330 at 0,0, the playlist
// editor 460x330 at 0,340, Studio 300x150 at 470,0.
TEST_F(ScreenshotTest, SpansTheShownWindowsAtTheirPlaces) {
    // The expected size is the rectangle around the shown windows: with all three, 470 + 300 = 770
    // wide and 340 + 330 = 670 high. The last case leaves the editor alone at 0,340 and expects
    // 330, not 670, so the picture starts at the shown windows and not at the desktop's corner.
    const struct {
        const char* windows;
        const char* hidden;
        std::uint32_t width, height;
    } kCases[] = {
        {"main,playlist", nullptr, 460, 670},
        {"main,playlist,studio", nullptr, 770, 670},
        {"main", nullptr, 460, 330},
        {"studio", nullptr, 300, 150},
        {"main,playlist,studio", "playlist", 770, 330},
        {"main,playlist", "main", 460, 330},
    };
    ScratchFolder folder;
    ASSERT_TRUE(folder.created());
    // The cases share one file. Neighbouring cases expect different sizes, so a picture left over
    // from the case before would not pass.
    const std::string path = folder.File("shot.png");
    for (const auto& c : kCases) {
        SCOPED_TRACE(std::string(c.windows) + (c.hidden ? std::string(" less ") + c.hidden : ""));
        player().Reset();  // shows again what the case before hid
        player().SetWindows(c.windows);
        if (c.hidden != nullptr) player().Do({"hide", c.hidden});
        ASSERT_TRUE(player().Do({"screenshot", path}));
        const Png png = ReadPng(path);
        EXPECT_TRUE(png.whole);
        EXPECT_EQ(png.width, c.width);
        EXPECT_EQ(png.height, c.height);
    }
}

TEST_F(ScreenshotTest, TakenOnTheCommandLineAtStart) {
    ScratchFolder folder;
    ASSERT_TRUE(folder.created());
    const std::string path = folder.File("start.png");
    Standin other;
    ASSERT_TRUE(other.Start("--windows main --screenshot " + Quoted(path)));
    // The file is read as soon as Start returns, so the picture has to be complete by then.
    const Png png = ReadPng(path);
    EXPECT_TRUE(png.whole);
    EXPECT_EQ(png.width, 460u);
    EXPECT_EQ(png.height, 330u);
}

TEST_F(ScreenshotTest, RefusedWithoutAShownWindowOrAWritableFile) {
    ScratchFolder folder;
    ASSERT_TRUE(folder.created());
    const std::string path = folder.File("never.png");
    // The first two cases name a writable path and show no window; the last two show main and name
    // a path that cannot be written. Each refusal thus has one cause.
    const struct {
        const char* windows;
        const char* hidden;
        std::string path;
        std::string reason;
    } kCases[] = {
        {"none", nullptr, path, "no window is shown"},
        {"main", "main", path, "no window is shown"},
        {"main", nullptr, folder.path() + "\\missing\\shot.png",
         "cannot write " + folder.path() + "\\missing\\shot.png"},
        {"main", nullptr, folder.path(), "cannot write " + folder.path()},
    };
    for (const auto& c : kCases) {
        SCOPED_TRACE(c.reason);
        player().Reset();
        player().SetWindows(c.windows);
        if (c.hidden != nullptr) player().Do({"hide", c.hidden});
        const Sent sent = Send("screenshot " + Quoted(c.path));
        EXPECT_EQ(sent.status, 1u);
        EXPECT_EQ(sent.err, "player-standin: " + c.reason + "\n");
        EXPECT_EQ(sent.out, "");
        // This checks `path`, not c.path, since the last case names a folder that does exist.
        EXPECT_FALSE(Exists(path));
    }
    EXPECT_TRUE(Exists(folder.path()));  // a folder in the file's place is left as it was
}

TEST_F(SendTest, RunsTheCommandInTheRunningStandin) {
    // The title begins with "--" to show that words after the command are taken as fields, not as
    // options.
    Sent sent = Send("add " + Quoted("C:\\My Music\\a b.mp3") + " " + Quoted("--Band - Song") + " 215");
    EXPECT_EQ(sent.status, 0u);
    EXPECT_EQ(sent.out, "");
    EXPECT_EQ(sent.err, "");
    const std::vector<Entry> entries = player().Entries();
    ASSERT_EQ(entries.size(), 1u);
    EXPECT_EQ(entries[0].file, "C:\\My Music\\a b.mp3");  // one field each, as quoted, "--" and all
    EXPECT_EQ(entries[0].title, "--Band - Song");
    EXPECT_EQ(entries[0].length, 215);

    sent = Send("entries");
    EXPECT_EQ(sent.status, 0u);
    EXPECT_EQ(sent.out, "C:\\My Music\\a b.mp3\t--Band - Song\t215\n");
    EXPECT_NOTHING_LOGGED();  // the control channel is not the player's
}

TEST_F(SendTest, ReportsARefusalAndAMissingCommand) {
    Sent sent = Send("volume loud");
    EXPECT_EQ(sent.status, 1u);
    EXPECT_EQ(sent.err, "player-standin: not a number: 'loud'\n");
    EXPECT_EQ(sent.out, "");
    EXPECT_EQ(player().State().volume, 200);

    sent = Send("");
    EXPECT_EQ(sent.status, 2u);
    EXPECT_EQ(sent.err,
              "player-standin: usage: player-standin.exe --send [--pid ID | --class NAME] COMMAND [FIELD]...\n");
}

TEST_F(SendTest, NeedsExactlyOneStandinOrOneNamed) {
    Standin other;
    ASSERT_TRUE(other.Start());
    Sent sent = Send("volume 5");
    EXPECT_EQ(sent.status, 2u);
    EXPECT_EQ(sent.err, "player-standin: more than one stand-in runs: --pid ID or --class NAME names one\n");
    EXPECT_EQ(player().State().volume, 200);
    EXPECT_EQ(other.State().volume, 200);

    // Named by its process, or by its main window's class.
    sent = Send("--pid " + std::to_string(other.processId()) + " volume 5");
    EXPECT_EQ(sent.status, 0u) << sent.err;
    EXPECT_EQ(other.State().volume, 5);
    EXPECT_EQ(player().State().volume, 200);
    other.Stop();
    // The restart gives this one a class of its own, so that each of the two can be picked by
    // class. The process id used further down is read after it.
    ASSERT_TRUE(other.Start("--class \"Second Player\""));
    sent = Send("--class \"Second Player\" volume 7");
    EXPECT_EQ(sent.status, 0u) << sent.err;
    EXPECT_EQ(other.State().volume, 7);
    sent = Send("--class \"Winamp v1.x\" volume 9");
    EXPECT_EQ(sent.status, 0u) << sent.err;
    EXPECT_EQ(player().State().volume, 9);
    EXPECT_EQ(other.State().volume, 7);

    const struct {
        std::string arguments;
        std::string err;
    } kRefused[] = {
        {"--pid 1 state", "player-standin: no stand-in runs with --pid 1\n"},
        {"--pid x state", "player-standin: --pid needs a process id, got 'x'\n"},
        {"--pid", "player-standin: --pid needs a process id, got ''\n"},
        {"--class Nobody state", "player-standin: no stand-in runs with --class Nobody\n"},
        {"--class", "player-standin: --class needs the main window's class name\n"},
        {"--pid " + std::to_string(other.processId()),
         "player-standin: usage: player-standin.exe --send [--pid ID | --class NAME] COMMAND [FIELD]...\n"},
    };
    for (const auto& c : kRefused) {
        sent = Send(c.arguments);
        EXPECT_EQ(sent.status, 2u) << c.arguments;
        EXPECT_EQ(sent.err, c.err) << c.arguments;
        EXPECT_EQ(sent.out, "") << c.arguments;
    }
    // Both have to be stopped before the last check: with one still running, the unnamed command
    // would reach it.
    other.Stop();

    player().Stop();  // the next case starts it again
    sent = Send("state");
    EXPECT_EQ(sent.status, 2u);
    EXPECT_EQ(sent.err, "player-standin: no stand-in runs\n");
    EXPECT_EQ(sent.out, "");
}

}  // namespace
}  // namespace e2e
