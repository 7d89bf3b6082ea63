// Where the verbs' text goes. Their texts are UTF-8; a console gets them as
// wide characters, so that every letter shows right; a pipe or a file gets
// UTF-8, or with `--encoding ansi` the ANSI code page (lossy: a letter it
// lacks becomes "?"). Each text is written at once, in one write, unbuffered,
// so that a reader sees it whole; to a console, a text longer than 16 KB in
// pieces that end at line ends where it has them.
#pragma once

#include <windows.h>

#include <string>

#include "tools/kelotra-call/exit_code.h"

namespace controller {

enum class Encoding { kUtf8, kAnsi };

class Output {
public:
    explicit Output(Encoding pipeEncoding);

    // UTF-8 text to standard output; false when it could not be written
    // (the reader has gone).
    bool Text(const std::string& utf8) const;
    // The same with a line end.
    bool Line(const std::string& utf8) const;
    // A line that stays UTF-8 whatever the encoding (JSON).
    bool Utf8Line(const std::string& utf8) const;
    // A message to standard error, "kelotra-call: " before it.
    void Error(const std::string& utf8) const;

private:
    Encoding encoding_;
    HANDLE out_;
    HANDLE err_;
};

// `text`, in the code page `codePage`, to standard output in one write: to a
// console as the letters it names, elsewhere byte for byte. False when it
// could not be written.
bool WriteToStandardOutput(const std::string& text, UINT codePage);

// Whether the handle is a console's (not a pipe's or a file's).
bool IsConsole(HANDLE handle);

// Says so on standard error: exit code 3; or, where a main window is open
// and refuses this program's messages, that it runs with higher rights:
// exit code 4.
ExitCode ReportPlayerMissing(const Output& out);

}  // namespace controller
