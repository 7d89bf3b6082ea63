// The tests' side of the stand-in player's control channel: start it, set it
// up for a case, read back its model and the messages that reached it, stop
// it. standin/README.md describes the commands underneath.
#pragma once

#include <windows.h>

#include <cstdint>
#include <string>
#include <vector>

#include "tests/e2e/program_folder.h"

namespace e2e {

enum Kind : int { kNoWindow = 0, kMain, kPlaylist, kStudio };

// One message as it reached a window of the stand-in. WM_COPYDATA carries
// the decoded block; its lParam, an address in the sender, reads kAnyLParam.
inline constexpr std::int64_t kAnyLParam = INT64_MIN;

struct LoggedMessage {
    Kind window = kNoWindow;
    std::uint32_t message = 0;
    std::int64_t wParam = 0;
    std::int64_t lParam = 0;
    bool copyData = false;
    std::uint32_t dwData = 0;
    std::uint32_t cbData = 0;
    std::int32_t position = 0;
    std::string path;
};

// How long the stand-in finds a file added without a length once it has
// read it (it reads no tags): long enough to rehearse seeking.
inline constexpr std::int32_t kReadLengthSeconds = 240;

struct Entry {
    std::string file;
    std::string title;
    std::int32_t length = 0;
};

// The stand-in's model as it stands.
struct PlayerState {
    std::string windows;       // "main,playlist", "none"...
    std::string profile;       // "winamp", "winamp2" or "emulation"
    std::string skin;          // "classic" or "modern"
    std::string status;        // "stopped", "playing", "paused"
    std::int32_t index = 0;    // the list position
    std::int32_t playing = 0;  // the entry that plays or is paused, -1 none
    std::int32_t count = 0;
    std::int32_t position = 0;  // ms
    std::int32_t volume = 0;
    bool shuffle = false;
    bool repeat = false;
    bool numbering = true;
    std::int32_t version = 0;
    std::string caption;  // UTF-8
};

class Standin {
public:
    Standin() = default;
    Standin(const Standin&) = delete;
    Standin& operator=(const Standin&) = delete;
    ~Standin() { Stop(); }

    // Starts player-standin.exe from the test program's folder with these
    // command-line arguments and waits until it takes commands; another
    // stand-in may run (--new): each has its own control channel, found by
    // its process, so two of these drive two players side by side.
    bool Start(const std::string& arguments = "");
    // Asks it to quit, and ends it by its handle if it does not.
    void Stop();
    bool Running() const;
    bool WaitForExit(DWORD milliseconds);
    // After a restart: waits for this stand-in to end and takes over the new
    // one it started; false when none came.
    bool AdoptSuccessor();

    // One control command, its fields joined by tabs. A refused command
    // fails the test with the stand-in's reason.
    bool Do(const std::vector<std::string>& fields, std::string* reply = nullptr);

    // A fresh player, as started: main window and playlist editor, empty
    // list, stopped, nothing scripted, an empty log; the clock frozen.
    void Reset();

    // "main,playlist,studio" in any combination, or "none".
    void SetWindows(const std::string& kinds) { Do({"windows", kinds}); }
    void SetProfile(const std::string& profile) { Do({"profile", profile}); }
    void SetSkin(const std::string& skin) { Do({"skin", skin}); }
    void SetNumbering(bool on) { Do({"numbering", on ? "on" : "off"}); }
    void Add(const std::string& file, const std::string& title, std::int32_t length) {
        Do({"add", file, title, std::to_string(length)});
    }
    void SetStatus(const std::string& status) { Do({"status", status}); }
    void Select(std::int32_t index) { Do({"select", std::to_string(index)}); }
    void SetPosition(std::int32_t ms) { Do({"position", std::to_string(ms)}); }
    void SetVolume(std::int32_t level) { Do({"volume", std::to_string(level)}); }
    void SetShuffle(bool on) { Do({"shuffle", on ? "1" : "0"}); }
    void SetRepeat(bool on) { Do({"repeat", on ? "1" : "0"}); }
    void SetVersion(std::int32_t version) { Do({"version", std::to_string(version)}); }
    void SetCaption(const std::string& caption) { Do({"caption", caption}); }
    // The message named `key` (a request number, "insert", "delete",
    // "command", "close") answers these values in turn, the last repeating.
    void SetReply(const std::string& key, const std::vector<std::int32_t>& values);
    // Once the message matching `match` (a key, or "#N" for the Nth message)
    // has been handled, and before its sender has the reply, run `command`.
    void After(const std::string& match, const std::vector<std::string>& command);

    std::vector<LoggedMessage> Log();
    void ClearLog() { Do({"log-clear"}); }
    PlayerState State();
    std::vector<Entry> Entries();

    // For a failed case's message: the player's state, the last messages it
    // logged, and every player main window of the desktop with its process,
    // so that a case that fails once says whom the library asked and what
    // the player was.
    std::string Report();

    DWORD processId() const { return process_.dwProcessId; }
    // Its top-level window of this class (a player window, the skin's
    // frame); null when it has none.
    HWND TopLevelWindow(const char* className) const;

private:
    bool Connect(DWORD milliseconds);

    PROCESS_INFORMATION process_ = {};
    HWND control_ = nullptr;
    HANDLE replyBlock_ = nullptr;
    const char* reply_ = nullptr;
};

// The stand-in that all cases share, started on first use and started again
// when a case has closed it.
Standin& SharedStandin();

}  // namespace e2e
