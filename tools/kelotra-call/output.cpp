/*
 * Sends text to the standard handles in the form each can take: wide characters to a console,
 * bytes to a pipe or a file. The handle is tested at each write, so output and error messages may
 * take different forms in one run. Failed writes come back as false, except for error messages,
 * whose result is dropped.
 */
#include "tools/kelotra-call/output.h"

#include "tools/kelotra-call/unicode.h"

namespace controller {
namespace {

constexpr char kProgramPrefix[] = "kelotra-call: ";

bool IsConsole(HANDLE handle) {
    DWORD mode = 0;
    // The call fails for a pipe or a file, which have no console mode.
    return GetConsoleMode(handle, &mode) != FALSE;
}

// In one write: a console shows a multi-byte text written in pieces as
// garbage.
bool WriteIn(HANDLE handle, const std::string& text, UINT codePage) {
    DWORD written = 0;
    if (IsConsole(handle)) {
        const std::wstring wide = WideFrom(text, codePage);
        return WriteConsoleW(handle, wide.data(), static_cast<DWORD>(wide.size()), &written, nullptr) != FALSE;
    }
    // A short count is a failure too, since the reader would get only part of the text.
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
    out.Error("the player is not running");
    return ExitCode::kPlayerMissing;
}

}  // namespace controller
