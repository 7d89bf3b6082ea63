#include "tools/kelotra-call/output.h"

namespace controller {
namespace {

constexpr char kProgramPrefix[] = "kelotra-call: ";

std::wstring Wide(const std::string& text, UINT codePage) {
    if (text.empty()) return std::wstring();
    const int size = static_cast<int>(text.size());
    const int length = MultiByteToWideChar(codePage, 0, text.data(), size, nullptr, 0);
    std::wstring wide(static_cast<std::size_t>(length), L'\0');
    MultiByteToWideChar(codePage, 0, text.data(), size, wide.data(), length);
    return wide;
}

bool IsConsole(HANDLE handle) {
    DWORD mode = 0;
    return GetConsoleMode(handle, &mode) != FALSE;
}

bool WriteBytes(HANDLE handle, const std::string& bytes) {
    DWORD written = 0;
    return WriteFile(handle, bytes.data(), static_cast<DWORD>(bytes.size()), &written, nullptr) != FALSE &&
           written == bytes.size();
}

// `text` in `codePage`, in the form the handle takes.
bool WriteText(HANDLE handle, const std::string& text, UINT codePage, bool asUtf8) {
    if (IsConsole(handle)) {
        const std::wstring wide = Wide(text, codePage);
        DWORD written = 0;
        return WriteConsoleW(handle, wide.data(), static_cast<DWORD>(wide.size()), &written, nullptr) != FALSE;
    }
    if (codePage == CP_UTF8 || !asUtf8) return WriteBytes(handle, text);
    return WriteBytes(handle, Utf8FromAnsi(text));
}

}  // namespace

std::string Utf8FromAnsi(const std::string& ansi) {
    const std::wstring wide = Wide(ansi, CP_ACP);
    if (wide.empty()) return std::string();
    const int size = static_cast<int>(wide.size());
    const int length = WideCharToMultiByte(CP_UTF8, 0, wide.data(), size, nullptr, 0, nullptr, nullptr);
    std::string utf8(static_cast<std::size_t>(length), '\0');
    WideCharToMultiByte(CP_UTF8, 0, wide.data(), size, utf8.data(), length, nullptr, nullptr);
    return utf8;
}

Output::Output(Encoding pipeEncoding)
    : encoding_(pipeEncoding), out_(GetStdHandle(STD_OUTPUT_HANDLE)), err_(GetStdHandle(STD_ERROR_HANDLE)) {}

bool Output::Text(const std::string& ansi) const { return WriteText(out_, ansi, CP_ACP, encoding_ == Encoding::kUtf8); }

bool Output::Line(const std::string& ansi) const { return Text(ansi + "\n"); }

bool Output::Utf8Line(const std::string& utf8) const { return WriteText(out_, utf8 + "\n", CP_UTF8, true); }

void Output::Error(const std::string& ansi) const {
    WriteText(err_, kProgramPrefix + ansi + "\n", CP_ACP, encoding_ == Encoding::kUtf8);
}

ExitCode ReportPlayerMissing(const Output& out) {
    out.Error("the player is not running");
    return ExitCode::kPlayerMissing;
}

}  // namespace controller
