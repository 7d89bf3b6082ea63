// What `now` prints, once or in follow mode: a template's line or a JSON
// object, rendered from a fresh snapshot; in follow mode again each time it
// changes, read again on the player's song-change signal and at an interval.
#pragma once

#include <string>

#include "tools/kelotra-call/exit_code.h"
#include "tools/kelotra-call/library.h"
#include "tools/kelotra-call/output.h"
#include "tools/kelotra-call/report.h"

namespace controller {

struct FollowOptions {
    int intervalMs = 1000;
    bool wait = false;       // outlast the player instead of ending with it
    std::string outputPath;  // UTF-8; empty: standard output
};

// One line now; exit code 3 when the player is not running.
ExitCode PrintReport(const Library& library, const Output& out, const Report& report);

// The line at start and whenever it changes, the player's going included
// (its line is the report of no player), until the player goes (exit code
// 3) or, with `wait`, until the reader goes. With an output path, the file
// holds the line instead; a file that cannot be written at start ends it
// with exit code 1, a later failure is said once and tried again at the next
// read. A WM_CLOSE to its window, the session's end and the console's close
// end it with 0 between two reads, Ctrl+C and Ctrl+Break with kInterrupted.
ExitCode Follow(const Library& library, const Output& out, const Report& report, const FollowOptions& options);

}  // namespace controller
