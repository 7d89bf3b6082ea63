// What `now` prints, once or in follow mode: a template's line or a JSON
// object, rendered from a fresh snapshot; in follow mode printed again each
// time it changes.
#pragma once

#include "tools/kelotra-call/exit_code.h"
#include "tools/kelotra-call/library.h"
#include "tools/kelotra-call/output.h"
#include "tools/kelotra-call/templates.h"

namespace controller {

struct Report {
    bool json = false;
    Template parsed;  // without json
};

struct FollowOptions {
    int intervalMs = 1000;
    bool wait = false;  // outlast the player instead of ending with it
};

// One line now; exit code 3 when the player is not running.
ExitCode PrintReport(const Library& library, const Output& out, const Report& report);

// The line at start and whenever it changes, until the player goes (exit
// code 3) or, with `wait`, until the reader goes.
ExitCode Follow(const Library& library, const Output& out, const Report& report, const FollowOptions& options);

}  // namespace controller
