// The probe's look at the desktop: every window of the player's three
// classes, whose process it is, its caption read twice, and what a main
// window answers to the read-only requests, each sent with a time-out.
#pragma once

#include <windows.h>

#include <cstdint>
#include <string>
#include <vector>

namespace controller {

enum class WindowKind { Main, Playlist, Studio };

// The requests a main window is asked, in this order; nothing else is sent.
// The last asks for the playlist editor's handle, which names it also where
// FindWindowA cannot see it (a modern skin holds it inside its own frame).
enum RequestSlot { kVersionSlot, kStatusSlot, kLengthSlot, kPositionSlot, kEditorSlot, kRequestSlots };
inline constexpr const char* kRequestNames[kRequestSlots] = {"version", "status", "length", "position", "editor"};

// How long one request may take before the window counts as not answering.
inline constexpr DWORD kRequestTimeoutMs = 1000;
// The pause between the two reads of every caption.
inline constexpr DWORD kCaptionPauseMs = 500;

struct Answer {
    // Refused: Windows kept the request from a player of higher integrity.
    // Gone: the window closed while the probe looked at it.
    enum State { NotSent, Answered, Refused, NoAnswer, Gone } state = NotSent;
    std::int32_t value = 0;
};

struct ProcessInfo {
    DWORD id = 0;
    std::string path;  // UTF-8; empty when the process could not be opened
    DWORD error = 0;   // why not, then
    std::string bitness;
};

// The window that a main window names as its playlist editor.
struct NamedEditor {
    enum State { None, Listed, Embedded, Other } state = None;
    std::string className;  // Other: the class of the window it named, if any
};

// The editor the library sends a main window's list edits to: the first
// top-level editor when it is of the main window's process, else another
// top-level one of that process, else the one the main window names.
struct UsedEditor {
    enum Source { None, FirstListed, OtherListed, Named } source = None;
    HWND handle = nullptr;
};

struct PlayerWindow {
    WindowKind kind = WindowKind::Main;
    const char* className = nullptr;
    HWND handle = nullptr;
    ProcessInfo process;
    std::string caption;            // the first read, in UTF-8
    std::string captionLater;       // the second, kCaptionPauseMs later
    Answer answers[kRequestSlots];  // main windows only
    NamedEditor editor;             // main windows that answered the editor request
    UsedEditor used;                // main windows
};

// All of them, in the order FindWindowA meets them: the first main window
// listed is the one the library talks to.
std::vector<PlayerWindow> SurveyWindows();

// The version request (0) alone, timed as every request of the survey.
Answer AskVersion(HWND main);

// A reply of the player taken as the 32-bit handle value it holds.
HWND ReplyWindow(std::int32_t reply);

// "0x" and the handle's eight digits: window handles hold 32 significant
// bits, in 64-bit processes too.
std::string HandleText(HWND window);

// This program's own bitness as the other processes' is told.
std::string OwnBitness();

}  // namespace controller
