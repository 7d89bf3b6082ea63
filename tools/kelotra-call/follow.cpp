#include "tools/kelotra-call/follow.h"

#include <optional>

#include "tools/kelotra-call/fields.h"
#include "tools/kelotra-call/file_failure.h"
#include "tools/kelotra-call/line_file.h"
#include "tools/kelotra-call/song_change.h"

namespace controller {
namespace {

enum class Put { kDone, kReaderGone, kFailed };

// Where the lines go: standard output, or the output file. A file that
// fails after the start is said once, and again when it is written again.
class LineSink {
public:
    LineSink(const Output& out, const Report& report, const std::string& path)
        : out_(out), report_(report), path_(path.empty() ? path : FullPath(path)) {}

    Put Line(const std::string& line) {
        if (path_.empty()) {
            const bool written = report_.json ? out_.Utf8Line(line) : out_.Line(line);
            return written ? Put::kDone : Put::kReaderGone;
        }
        const DWORD error = ReplaceFileText(path_, line);
        if (error != 0 && !failing_) out_.Error("now: --output: " + CannotWrite(path_, error));
        if (error == 0 && failing_) out_.Error("now: --output: " + path_ + " is written again");
        failing_ = error != 0;
        return error == 0 ? Put::kDone : Put::kFailed;
    }

private:
    const Output& out_;
    const Report& report_;
    const std::string path_;
    bool failing_ = false;
};

Snapshot Fetch(const Library& library, const Report& report) {
    return FetchSnapshot(library, report.Needs(), report.Tags());
}

// Between signals: only what changes without one, and the state, which
// also tells a player that has gone. A changed state reads everything.
Snapshot Refresh(const Library& library, const Report& report, const Snapshot& kept) {
    Snapshot fresh = FetchSnapshot(library, report.Needs() & kUnsignalledQueries);
    if (fresh.state != kept.state) return Fetch(library, report);
    Snapshot refreshed = kept;
    TakeUnsignalled(refreshed, std::move(fresh));
    return refreshed;
}

}  // namespace

ExitCode PrintReport(const Library& library, const Output& out, const Report& report) {
    const Snapshot snapshot = Fetch(library, report);
    if (snapshot.state == PlayState::kNotRunning) return ReportPlayerMissing(out);
    const std::string line = report.Line(snapshot);
    if (report.json) {
        out.Utf8Line(line);
    } else {
        out.Line(line);
    }
    return ExitCode::kDone;
}

ExitCode Follow(const Library& library, const Output& out, const Report& report, const FollowOptions& options) {
    LineSink sink(out, report, options.outputPath);
    SongChangeWatch watch;
    std::optional<std::string> last;  // the line out there
    bool lastRunning = false;
    // A player that has signalled is read whole only on its signal; one
    // that never has (2.x, emulations) at each interval.
    bool signalled = false;
    bool heard = false;
    Snapshot kept;
    for (;;) {
        const Snapshot snapshot = signalled && !heard ? Refresh(library, report, kept) : Fetch(library, report);
        bool running = snapshot.state != PlayState::kNotRunning;
        std::string line = running ? report.Line(snapshot) : report.NoPlayerLine();
        // A player that quit during the read leaves holes in the line: a
        // changed line counts only if the player is still there.
        if (running && line != last && FetchState(library) == PlayState::kNotRunning) {
            running = false;
            line = report.NoPlayerLine();
        }
        if (!running && !last && !options.wait) return ReportPlayerMissing(out);
        // A player that comes back gets its line, even the same as before.
        if (line != last || running != lastRunning) {
            const Put put = sink.Line(line);
            if (put == Put::kReaderGone) return ExitCode::kDone;
            if (put == Put::kFailed && !last) return ExitCode::kUsage;
            if (put == Put::kDone) {
                last = std::move(line);
                lastRunning = running;
            }
        }
        if (!running) {
            if (!options.wait) return ReportPlayerMissing(out);
            signalled = false;
        }
        kept = snapshot;
        heard = watch.Wait(static_cast<DWORD>(options.intervalMs));
        if (watch.end() != EndReason::kNone) return EndExitCode(watch.end());
        signalled = (signalled || heard) && running;
    }
}

}  // namespace controller
