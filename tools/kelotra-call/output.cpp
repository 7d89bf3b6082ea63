#include "tools/kelotra-call/output.h"

#include "tools/kelotra-call/unicode.h"

namespace controller {
namespace {

constexpr char kProgramPrefix[] = "kelotra-call: ";

bool IsConsole(HANDLE handle) {
    DWORD mode = 0;
    return GetConsoleMode(handle, &mode) != FALSE;
}

bool WriteBytes(HANDLE handle, const std::string& bytes) {
    DWORD written = 0;
    return WriteFile(handle, bytes.data(), static_cast<DWORD>(bytes.size()), &written, nullptr) != FALSE &&
           written == bytes.size();
}

// UTF-8 `text` in the form the handle takes.
bool WriteText(HANDLE handle, const std::string& text, Encoding encoding) {
    if (IsConsole(handle)) {
        const std::wstring wide = WideFromUtf8(text);
        DWORD written = 0;
        return WriteConsoleW(handle, wide.data(), static_cast<DWORD>(wide.size()), &written, nullptr) != FALSE;
    }
    return WriteBytes(handle, encoding == Encoding::kAnsi ? AnsiFromUtf8(text) : text);
}

}  // namespace

Output::Output(Encoding pipeEncoding)
    : encoding_(pipeEncoding), out_(GetStdHandle(STD_OUTPUT_HANDLE)), err_(GetStdHandle(STD_ERROR_HANDLE)) {}

bool Output::Text(const std::string& utf8) const { return WriteText(out_, utf8, encoding_); }

bool Output::Line(const std::string& utf8) const { return Text(utf8 + "\n"); }

bool Output::Utf8Line(const std::string& utf8) const { return WriteText(out_, utf8 + "\n", Encoding::kUtf8); }

void Output::Error(const std::string& utf8) const { WriteText(err_, kProgramPrefix + utf8 + "\n", encoding_); }

ExitCode ReportPlayerMissing(const Output& out) {
    out.Error("the player is not running");
    return ExitCode::kPlayerMissing;
}

}  // namespace controller
