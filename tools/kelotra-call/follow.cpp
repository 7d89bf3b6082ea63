#include "tools/kelotra-call/follow.h"

#include <optional>

#include "tools/kelotra-call/fields.h"
#include "tools/kelotra-call/json.h"

namespace controller {
namespace {

unsigned Needs(const Report& report) { return report.json ? JsonNeeds() : report.parsed.needs; }

std::string Rendered(const Report& report, const Snapshot& snapshot) {
    return report.json ? JsonObject(snapshot) : Render(report.parsed, snapshot);
}

bool Print(const Output& out, const Report& report, const std::string& line) {
    return report.json ? out.Utf8Line(line) : out.Line(line);
}

}  // namespace

ExitCode PrintReport(const Library& library, const Output& out, const Report& report) {
    const Snapshot snapshot = FetchSnapshot(library, Needs(report));
    if (snapshot.state == PlayState::kNotRunning) return ReportPlayerMissing(out);
    Print(out, report, Rendered(report, snapshot));
    return ExitCode::kDone;
}

ExitCode Follow(const Library& library, const Output& out, const Report& report, const FollowOptions& options) {
    std::optional<std::string> last;
    for (;;) {
        const Snapshot snapshot = FetchSnapshot(library, Needs(report));
        std::string line = snapshot.state == PlayState::kNotRunning ? std::string() : Rendered(report, snapshot);
        // A player that quit during the poll leaves holes in the line: a
        // changed line is printed only if the player is still there.
        const bool running =
            snapshot.state != PlayState::kNotRunning && (line == last || FetchState(library) != PlayState::kNotRunning);
        if (!running) {
            if (!options.wait) return ReportPlayerMissing(out);
            // A player that comes back gets its line, even the same as before.
            last.reset();
        } else if (line != last) {
            // Nobody reads any more: nothing left to do.
            if (!Print(out, report, line)) return ExitCode::kDone;
            last = std::move(line);
        }
        Sleep(static_cast<DWORD>(options.intervalMs));
    }
}

}  // namespace controller
