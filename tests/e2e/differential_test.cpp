// One fixed session of every command family, each result and the messages it
// sent written down byte for byte. Run by both builds against stand-ins set
// up alike (tests/differential_test.sh), the two transcripts must be equal:
// the x86-64 library answers exactly as the x86 one. With KELOTRA_TRANSCRIPT
// unset the session still runs, every call checked as any other case.
#include <cstdio>
#include <string>
#include <vector>

#include "tests/e2e/fixture.h"
#include "tests/e2e/install_key.h"

namespace e2e {
namespace {

// A stand-in command (kind "player") or a library call, in session order.
struct Step {
    // Only "player" is compared against in the test's loop; a step with any other kind goes out as
    // a library call.
    const char* kind;
    // A "call" step needs both entries, since the loop reads words[0] and words[1] without
    // checking the size; an export called without an argument therefore carries "". A "player"
    // step passes the whole vector on, so its length may vary, down to the single word of "reset".
    std::vector<std::string> words;  // the command's fields, or the export and its argument
};

// The order is part of the test. Player commands and calls change the state that later calls read,
// so inserting, moving or dropping a step can change the transcript lines after it. Two
// transcripts can only be compared when both runs used the same list.
const std::vector<Step>& Session() {
    // Built once, on the first call, and handed out by reference afterwards. Several arguments sit
    // on an edge: 4294967297 is 2^32 + 1 and would become 1 if cut to 32 bits, 256 is one more
    // than a byte holds, and "caf\xE9.mp3" is not valid UTF-8, because E9 must be followed by two
    // continuation bytes and a dot follows instead.
    static const std::vector<Step> steps = {
        {"call", {"GetTitle", ""}},
        {"call", {"GetTitle", "fi"}},
        {"call", {"GetListLength", ""}},
        {"player", {"add", "C:\\music\\a.mp3", "Artist A - Song A", "200"}},
        {"player", {"add", "C:\\music\\b.mp3", "Artist \xC3\x84 - Song \xC3\xA9", "180"}},
        {"player", {"add", "http://radio.example/stream", "Some Radio", "-1"}},
        {"call", {"GetTitle", "num"}},
        {"call", {"GetTitle", "fi"}},
        {"call", {"GetTitle", "force"}},
        {"call", {"Control", "PLAY"}},
        {"call", {"GetTitle", ""}},
        {"call", {"GetTitle", "check"}},
        {"call", {"Control", "next"}},
        {"player", {"position", "61500"}},
        {"call", {"GetTitle", ""}},
        {"call", {"GetTime", ""}},
        {"call", {"GetPosition", ""}},
        {"call", {"SetPosition", "90"}},
        {"call", {"SetPosition", "-5"}},
        {"call", {"SetPosition", "4294967297"}},
        {"call", {"GetKhz", ""}},
        {"call", {"GetBitrate", ""}},
        {"call", {"GetChannels", ""}},
        {"call", {"GetVolume", ""}},
        {"call", {"SetVolume", "+077"}},
        {"call", {"SetVolume", "256"}},
        {"call", {"GetVolume", ""}},
        {"call", {"GetWinampVersion", ""}},
        {"call", {"GetWinampVersion", "DEC"}},
        {"call", {"GetWinampVersion", "oct"}},
        {"call", {"GetMode", "shuffle"}},
        {"call", {"Control", "shuffle"}},
        {"call", {"GetMode", "shuffle"}},
        {"call", {"Control", "repeat"}},
        {"call", {"GetMode", "REPEAT"}},
        {"call", {"GetMode", "loop"}},
        {"call", {"Control", "pause"}},
        {"call", {"GetTitle", "check"}},
        {"call", {"GetListPosition", ""}},
        {"call", {"GetListTitle", "2"}},
        {"call", {"GetListTitle", "3"}},
        {"call", {"GetListTitle", "0"}},
        {"call", {"GetListTitle", "9"}},
        {"call", {"GetFile", ""}},
        {"call", {"SetListPosition", "3"}},
        {"call", {"GetTime", ""}},
        {"call", {"SetListAdd", "C:\\music\\d.mp3"}},
        {"call", {"GetListLength", ""}},
        {"call", {"SetListRemove", "1"}},
        {"call", {"SetListRemove", "+2x"}},
        {"call", {"GetListLength", ""}},
        {"call", {"SetListFile", "C:\\music\\only.mp3"}},
        {"call", {"GetListTitle", "1"}},
        {"call", {"Control", "stop"}},
        {"call", {"GetTitle", "fi"}},
        {"call", {"GetPosition", ""}},
        {"call", {"SetListClear", ""}},
        {"call", {"GetListLength", ""}},
        {"call", {"GetWinampDir", ""}},
        {"player", {"on-close", "stay"}},
        {"call", {"RestartWinamp", ""}},
        {"player", {"profile", "emulation"}},
        {"player", {"add", "C:\\music\\e.mp3", "Emulated - Song", "150"}},
        {"player", {"status", "playing"}},
        {"call", {"GetTitle", ""}},
        {"call", {"GetListPosition", ""}},
        {"call", {"GetListTitle", "5"}},
        {"call", {"GetWinampVersion", ""}},
        {"player", {"windows", "studio"}},
        {"call", {"GetTitle", "fi"}},
        {"call", {"GetListLength", ""}},
        {"call", {"SetListAdd", "C:\\x.mp3"}},
        {"player", {"windows", "main,playlist"}},
        {"player", {"on-close", "stay"}},
        {"call", {"CloseWinamp", ""}},
        {"call", {"GetVersio", ""}},
        // The UTF-8 twins, on a fresh player: a Unicode one, then one without
        // the wide requests.
        {"player", {"reset"}},
        {"player",
         {"add", "C:\\music\\caf\xC3\xA9.mp3", "Caf\xC3\xA9 \xE2\x82\xACuro \xE6\x97\xA5\xF0\x9F\x8E\xB5", "200"}},
        {"player", {"add", "C:\\music\\b.mp3", "Artist B - Song B", "180"}},
        {"call", {"GetTitleUtf8", "fi"}},
        {"call", {"Control", "play"}},
        {"call", {"GetTitleUtf8", ""}},
        {"call", {"GetTitleUtf8", "FORCE"}},
        {"call", {"GetListTitleUtf8", "1"}},
        {"call", {"GetListTitleUtf8", "3"}},
        {"call", {"GetFileUtf8", ""}},
        {"call", {"GetWinampDirUtf8", ""}},
        {"call", {"SetListAddUtf8", "C:\\music\\d\xC3\xA9j\xC3\xA0.mp3"}},
        {"call", {"SetListAddUtf8", "C:\\music\\\xE6\x97\xA5\xE6\x9C\xAC.mp3"}},
        {"call", {"SetListAddUtf8", "C:\\music\\caf\xE9.mp3"}},
        {"call", {"SetListFileUtf8", "C:\\music\\only.mp3"}},
        {"call", {"GetListTitleUtf8", "1"}},
        {"player", {"profile", "winamp2"}},
        {"call", {"GetListTitleUtf8", "1"}},
        {"call", {"GetFileUtf8", ""}},
        {"call", {"SetListAddUtf8", "C:\\music\\\xE6\x97\xA5\xE6\x9C\xAC.mp3"}},
        {"call", {"SetListAddUtf8", "C:\\music\\\xC3\xA9t\xC3\xA9.mp3"}},
        {"player", {"windows", "none"}},
        {"call", {"GetTitleUtf8", "fi"}},
        {"call", {"GetFileNameDialogUtf8", "dock"}},
        {"call", {"GetListTitleUtf8", "1"}},
        {"call", {"SetListAddUtf8", "C:\\x.mp3"}},
    };
    return steps;
}

// Bytes outside printable ASCII as %HH, so that the transcript is one line a step.
std::string Escaped(const std::string& text) {
    std::string out;
    for (const char c : text) {
        // Where char is signed, a byte such as 0xC3 is negative and would print as FFFFFFC3; as
        // unsigned char it prints as C3.
        const auto byte = static_cast<unsigned char>(c);
        // The percent sign is escaped too, as %25, so a literal "%41" in a title cannot be
        // confused with an escaped byte. Tab becomes %09 and newline %0A, which keeps them free to
        // separate fields and steps.
        if (byte >= 0x20 && byte < 0x7F && byte != '%') {
            out += c;
        } else {
            // Room for the percent sign, two hex digits and the closing zero: byte 0xE9 gives
            // "%E9".
            char hex[4];
            std::snprintf(hex, sizeof hex, "%%%02X", byte);
            out += hex;
        }
    }
    return out;
}

// Puts each message in brackets, in the order of the log, with a space in front. Window 1, message
// 273, wParam 40045 and lParam 0 give " [1 273 40045 0]"; an empty log gives an empty string.
std::string Logged(const std::vector<LoggedMessage>& log) {
    std::string out;
    for (const LoggedMessage& m : log) {
        out += " [" + std::to_string(m.window) + " " + std::to_string(m.message) + " " + std::to_string(m.wParam) +
               " " + (m.copyData ? "*" : std::to_string(m.lParam));
        // The lParam of WM_COPYDATA is an address in the sender, which may differ from run to run,
        // so a star was written for it above. The block's contents are written here instead, since
        // those can be compared.
        if (m.copyData) {
            out += " " + std::to_string(m.dwData) + " " + std::to_string(m.cbData) + " " + std::to_string(m.position) +
                   " " + Escaped(m.path);
        }
        out += "]";
    }
    return out;
}

// Adds nothing to the shared fixture; it gives the case a suite name of its own.
class DifferentialTest : public E2eTest {};

TEST_F(DifferentialTest, OneSessionWrittenDownByteForByte) {
    // A named local outside the loop, so it stays alive through the whole session and not just for
    // one step.
    const InstallKey key(Text("C:\\Program Files\\Winamp"));
    ASSERT_TRUE(key.ready());
    std::string transcript;
    for (const Step& step : Session()) {
        // Player steps write no line of their own; what they change shows only in the results and
        // messages of later calls.
        if (std::string(step.kind) == "player") {
            player().Do(step.words);
            continue;
        }
        // Cleared before each call, so that the line holds only messages logged from here on and
        // none left by player steps or earlier calls.
        player().ClearLog();
        const std::string result = Call(step.words[0].c_str(), step.words[1]);
        // Four fields with tabs between them: export, argument, result, messages. The tabs stay
        // even when a field is empty. The export name goes in unescaped, as the names in the
        // session are plain ASCII.
        transcript += step.words[0] + "\t" + Escaped(step.words[1]) + "\t" + Escaped(result) + "\t" +
                      Logged(player().Log()) + "\n";
    }
    const char* path = std::getenv("KELOTRA_TRANSCRIPT");
    // An unset and an empty variable count alike, and null is tested first because the second test
    // reads through the pointer. The session has already run by now, so leaving here skips only
    // the writing.
    if (path == nullptr || *path == '\0') return;
    // Binary mode keeps "\n" a single byte; text mode on Windows would write a carriage return
    // before it.
    FILE* file = std::fopen(path, "wb");
    ASSERT_NE(file, nullptr) << path;
    std::fwrite(transcript.data(), 1, transcript.size(), file);
    std::fclose(file);
}

}  // namespace
}  // namespace e2e
