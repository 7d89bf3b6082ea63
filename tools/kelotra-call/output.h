// Where the verbs' text goes. A console gets wide characters, converted from
// the ANSI code page, so that accented titles show right; a pipe or a file
// gets UTF-8, or the ANSI bytes as they are with `--encoding ansi`. Each
// line is written at once, unbuffered, so that a reader sees it.
#pragma once

#include <windows.h>

#include <string>

#include "tools/kelotra-call/exit_code.h"

namespace controller {

enum class Encoding { kUtf8, kAnsi };

class Output {
public:
    explicit Output(Encoding pipeEncoding);

    // Text in the ANSI code page, to standard output; false when it could
    // not be written (the reader has gone).
    bool Text(const std::string& ansi) const;
    // The same with a line end.
    bool Line(const std::string& ansi) const;
    // A line that is UTF-8 already (JSON), in UTF-8 whatever the encoding.
    bool Utf8Line(const std::string& utf8) const;
    // A message to standard error, "kelotra-call: " before it.
    void Error(const std::string& ansi) const;

private:
    Encoding encoding_;
    HANDLE out_;
    HANDLE err_;
};

std::string Utf8FromAnsi(const std::string& ansi);

// Says so on standard error; exit code 3.
ExitCode ReportPlayerMissing(const Output& out);

}  // namespace controller
