#include "tools/kelotra-call/output.h"

#include "tools/kelotra-call/console_pieces.h"
#include "tools/kelotra-call/probe/reach.h"
#include "tools/kelotra-call/unicode.h"

namespace controller {
namespace {

constexpr char kProgramPrefix[] = "kelotra-call: ";

// Wide, so that a multi-byte text is never cut inside a letter; one write
// for each piece, a line end closing every piece but a line's own part.
bool WriteToConsole(HANDLE handle, const std::wstring& wide) {
    for (std::size_t start = 0; start < wide.size();) {
        const std::size_t piece = ConsolePieceLength(wide.data() + start, wide.size() - start);
        DWORD written = 0;
        if (WriteConsoleW(handle, wide.data() + start, static_cast<DWORD>(piece), &written, nullptr) == FALSE) {
            return false;
        }
        start += piece;
    }
    return true;
}

// In one write elsewhere: a reader of a pipe sees each text whole.
bool WriteIn(HANDLE handle, const std::string& text, UINT codePage) {
    if (IsConsole(handle)) return WriteToConsole(handle, WideFrom(text, codePage));
    DWORD written = 0;
    return WriteFile(handle, text.data(), static_cast<DWORD>(text.size()), &written, nullptr) != FALSE &&
           written == text.size();
}

// UTF-8 `text` in the form the handle takes.
bool WriteText(HANDLE handle, const std::string& text, Encoding encoding) {
    // A console skips this step even with kAnsi, so no letters are lost there.
    if (encoding == Encoding::kAnsi && !IsConsole(handle)) return WriteIn(handle, AnsiFromUtf8(text), CP_ACP);
    return WriteIn(handle, text, CP_UTF8);
}

}  // namespace

bool IsConsole(HANDLE handle) {
    DWORD mode = 0;
    // The call fails for a pipe or a file, which have no console mode.
    return GetConsoleMode(handle, &mode) != FALSE;
}

Output::Output(Encoding pipeEncoding)
    : encoding_(pipeEncoding), out_(GetStdHandle(STD_OUTPUT_HANDLE)), err_(GetStdHandle(STD_ERROR_HANDLE)) {}

bool Output::Text(const std::string& utf8) const { return WriteText(out_, utf8, encoding_); }

bool Output::Line(const std::string& utf8) const { return Text(utf8 + "\n"); }

bool Output::Utf8Line(const std::string& utf8) const { return WriteText(out_, utf8 + "\n", Encoding::kUtf8); }

void Output::Error(const std::string& utf8) const { WriteText(err_, kProgramPrefix + utf8 + "\n", encoding_); }

bool WriteToStandardOutput(const std::string& text, UINT codePage) {
    return WriteIn(GetStdHandle(STD_OUTPUT_HANDLE), text, codePage);
}

ExitCode ReportPlayerMissing(const Output& out) {
    if (PlayerRefusesUs()) {
        out.Error(
            "the player runs with higher rights than this program (as administrator), and Windows keeps "
            "every message from reaching it: run both at the same level, both as administrator or neither");
        return ExitCode::kPlayerRefuses;
    }
    out.Error("the player is not running");
    return ExitCode::kPlayerMissing;
}

}  // namespace controller
