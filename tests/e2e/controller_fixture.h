// The fixture of the controller's cases: kelotra-call.exe in verb mode,
// run beside the real kelotra.dll against the shared stand-in.
#pragma once

#include <windows.h>

#include <string>
#include <vector>

#include "tests/e2e/fixture.h"
#include "tests/e2e/program.h"

namespace e2e {

// What the library sends most: the status request, and the buttons.
inline constexpr Logged kStatusRequest = {kMain, WM_USER, 0, 104};
inline constexpr Logged kPlayButton = {kMain, WM_COMMAND, 40045, 0};
inline constexpr Logged kPauseButton = {kMain, WM_COMMAND, 40046, 0};
inline constexpr Logged kStopButton = {kMain, WM_COMMAND, 40047, 0};
inline constexpr Logged kLengthRequest = {kMain, WM_USER, 0, 124};
inline constexpr Logged kPositionRequest = {kMain, WM_USER, 0, 125};
inline constexpr Logged kPlayPositionRequest = {kMain, WM_USER, 0, 105};
inline constexpr Logged kSongLengthRequest = {kMain, WM_USER, 1, 105};
inline constexpr Logged kVolumeRequest = {kMain, WM_USER, -666, 122};
inline constexpr Logged kEnd = {};

// How jump and findplay find the player in a state before they play an
// entry: the status requests they send, and then the buttons, stop first
// for a paused song (play alone would resume it where it stood).
struct StateBeforePlay {
    const char* status;
    std::vector<Logged> asked;
    bool stopsFirst;
    // The buttons and the log's end.
    std::vector<Logged> Pressed() const {
        std::vector<Logged> pressed;
        if (stopsFirst) pressed.push_back(kStopButton);
        pressed.insert(pressed.end(), {kPlayButton, kEnd});
        return pressed;
    }
};
inline const StateBeforePlay kStatesBeforePlay[] = {
    {"stopped", {kStatusRequest}, false},
    {"playing", {kStatusRequest, kStatusRequest}, false},
    {"paused", {kStatusRequest, kStatusRequest, kStatusRequest}, true},
};

// A letter that the ANSI code page holds in more than one byte; empty under
// a single-byte code page.
std::string WideLetterOfCodePage();

// Empty files at these full paths (their folders made as needed), there
// while this lives, so that add finds them; each path in UTF-8.
class ScratchFiles {
public:
    explicit ScratchFiles(const std::vector<std::string>& paths);
    ScratchFiles(const ScratchFiles&) = delete;
    ScratchFiles& operator=(const ScratchFiles&) = delete;
    ~ScratchFiles();

private:
    std::vector<std::wstring> files_;
    std::vector<std::wstring> folders_;  // the ones made, deepest last
};

class ControllerTest : public E2eTest {
protected:
    // kelotra-call with these arguments (a command line, quoted as needed).
    static ProgramRun Controller(const std::string& arguments) {
        ProgramRun run = RunProgram("kelotra-call.exe", arguments);
        EXPECT_TRUE(run.finished) << "kelotra-call " << arguments << " did not end";
        return run;
    }
    // Exit 0, nothing on standard error, and exactly `out`; otherwise also
    // what the player was and was asked.
    static void ExpectPrints(const std::string& arguments, const std::string& out) {
        const ProgramRun run = Controller(arguments);
        EXPECT_EQ(run.exitCode, 0u) << arguments << ": " << run.err;
        EXPECT_EQ(run.err, "") << arguments;
        EXPECT_EQ(run.out, out) << arguments << player().Report();
    }
    // This exit code, nothing on standard output, and `part` in standard error.
    static void ExpectRefused(const std::string& arguments, DWORD exitCode, const std::string& part) {
        const ProgramRun run = Controller(arguments);
        EXPECT_EQ(run.exitCode, exitCode) << arguments << ": " << run.err;
        EXPECT_EQ(run.out, "") << arguments;
        EXPECT_NE(run.err.find(part), std::string::npos) << arguments << ": " << run.err;
    }
};

}  // namespace e2e
