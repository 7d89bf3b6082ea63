/*
 * Turns the facts the probe has gathered into one-line findings, appended to the caller's list; a
 * check that has nothing to report adds nothing. Library, desktop and registry facts are judged
 * independently of each other. The desktop checks expect a list of windows as SurveyWindows fills
 * it, with captions, answers and editor verdicts in place, and send the player nothing themselves.
 * They first judge the list as a whole, then the captions and answers of each main window.
 */
#include "tools/kelotra-call/probe/findings.h"

#include "commands/playback/title.h"
#include "desktop/install.h"
#include "player/link.h"
#include "tools/kelotra-call/library.h"
#include "tools/kelotra-call/probe/image.h"
#include "tools/kelotra-call/probe/text.h"
#include "tools/kelotra-call/unicode.h"

namespace controller {
namespace {

using kelotra::kExecutableName;
using kelotra::kLaunchPathSize;
using kelotra::kTitleMarker;

// The longest folder to which StartWinamp can add the executable's name.
constexpr std::size_t kLaunchFolderLimit = kLaunchPathSize - (sizeof kExecutableName - 1) - 1;
// Shared by both caption findings, so that they give the same advice. It carries no punctuation of
// its own: the text before it ends in a semicolon and the text after it starts with a comma.
constexpr char kUseNow[] = "use `kelotra-call now`, whose {title} comes from the playlist";

std::string Quote(const char* text) { return std::string("\"") + text + "\""; }

std::size_t CountOf(const std::vector<PlayerWindow>& windows, WindowKind kind) {
    std::size_t count = 0;
    for (const PlayerWindow& window : windows) count += window.kind == kind ? 1 : 0;
    return count;
}

// The first in list order, which matters because the library also takes the main window it finds
// first. Null when the kind is absent. The pointer leads into `windows`, so it holds only while
// that vector is left unchanged.
const PlayerWindow* FirstOf(const std::vector<PlayerWindow>& windows, WindowKind kind) {
    for (const PlayerWindow& window : windows) {
        if (window.kind == kind) return &window;
    }
    return nullptr;
}

// An empty list shows the player's name alone, and there is no title to cut.
bool ListHasEntries(const PlayerWindow& window) {
    // The state is tested before the value, as only an answered request has a length to judge. A
    // player that refused or kept silent thus counts as having no entries, and the marker check is
    // skipped for it.
    const Answer& length = window.answers[kLengthSlot];
    return length.state == Answer::Answered && length.value > 0;
}

// A scrolling caption may cut the marker in two in one read: only a marker
// missing from both reads is a finding of its own.
void FindCaptionFaults(const PlayerWindow& window, const std::string& name, Findings& findings) {
    if (window.caption != window.captionLater) {
        findings.push_back("scrolling caption: the caption of " + name + " changed between two reads " +
                           std::to_string(kCaptionPauseMs) + " ms apart, so GetTitle may give a rotated title; " +
                           kUseNow + ", or turn off the title scrolling in the player's preferences");
    }
    // The start-up caption lacks the marker until a song plays: no fault.
    const bool startingUp = IsStartUpCaption(window.caption) && IsStartUpCaption(window.captionLater);
    // Each condition rules out an innocent cause: an empty list, a player just started, or a
    // marker cut by scrolling in one of the reads. If the first read holds the marker cut in two
    // and the second holds it whole, nothing is reported here, though the scrolling finding above
    // still is.
    if (ListHasEntries(window) && !startingUp && !ContainsIgnoringCase(window.caption, kTitleMarker) &&
        !ContainsIgnoringCase(window.captionLater, kTitleMarker)) {
        findings.push_back("caption without " + Quote(kTitleMarker) + ": the caption of " + name +
                           " lacks it, so GetTitle gives the caption less its first word; " + kUseNow +
                           ", or the player's standard title format");
    }
}

// Goes through the slots in the order they were asked. AskReadOnlyRequests stops at the first
// request that is not answered, so the slots after it keep the state they were created with. The
// names in kRequestNames must stand in the same order as the requests in kRequests, or a finding
// would blame the wrong request.
void FindAnswerFaults(const PlayerWindow& window, const std::string& name, Findings& findings) {
    for (int slot = 0; slot < kRequestSlots; ++slot) {
        const std::string request = kRequestNames[slot];
        if (window.answers[slot].state == Answer::Refused) {
            findings.push_back("player refuses: " + name + " of process " + std::to_string(window.process.id) +
                               " refused the " + request +
                               " request: the player runs with higher rights than this program (as administrator), "
                               "and Windows lets no message of this program reach it, so every command answers as "
                               "if no player ran; run both at the same level, both as administrator or neither");
        } else if (window.answers[slot].state == Answer::NoAnswer) {
            findings.push_back("player not answering: " + name + " did not answer the " + request + " request within " +
                               std::to_string(kRequestTimeoutMs) +
                               " ms; the player is hung or busy, and every library call waits for it, and the "
                               "script with it");
        } else if (window.answers[slot].state == Answer::Gone) {
            findings.push_back("player closed: " + name + " closed before the " + request +
                               " request; run the probe again");
        }
    }
}

// Judges the list as a whole: which kinds of window are there, how many main windows, and whether
// the main window used by the library has a playlist editor.
void FindPlayerCountFaults(const std::vector<PlayerWindow>& windows, Findings& findings) {
    const std::size_t mains = CountOf(windows, WindowKind::Main);
    const std::string mainClass = Quote(kelotra::kMainWindowClass);
    // Tested before the plain absence of a player, so that an open Studio window gets its own
    // explanation and not the advice to start a player. With a main window open as well, neither
    // finding is made.
    if (mains == 0 && CountOf(windows, WindowKind::Studio) > 0) {
        findings.push_back("Winamp 3 only: a " + Quote(kelotra::kStudioWindowClass) + " window is open but no " +
                           mainClass + "; the library does not support Winamp 3");
    } else if (mains == 0) {
        findings.push_back("no player: no window of class " + mainClass +
                           " is open, so every command answers that the player is not running; start it "
                           "(kelotra-call StartWinamp), as the user and on the desktop of the script");
    }
    // Null when there is no main window; `judged` below tests for that before anything is read
    // through it.
    const PlayerWindow* first = FirstOf(windows, WindowKind::Main);
    if (mains > 1) {
        findings.push_back("more than one main window: " + std::to_string(mains) + " windows of class " + mainClass +
                           "; the library talks to the one found first, " + HandleText(first->handle) + " of process " +
                           std::to_string(first->process.id) + "; close the other players");
    }
    // An editor that refused or left the request unanswered is judged by the
    // listed windows alone; its own finding says why.
    const bool judged = first != nullptr && (first->answers[kEditorSlot].state == Answer::Answered ||
                                             CountOf(windows, WindowKind::Playlist) == 0);
    // The `used` verdict is filled in by the survey for main windows only. For example, a listed
    // editor that belongs to another process gives None: that is a finding when the editor request
    // was answered, but not when it was refused.
    if (judged && first->used.source == UsedEditor::None) {
        findings.push_back("no playlist editor: no window of class " + Quote(kelotra::kPlaylistWindowClass) +
                           " of the process of " + HandleText(first->handle) +
                           ", and it names none, without which SetListAdd, SetListFile and SetListRemove fail");
    }
}

}  // namespace

// Gives at most one finding, from the plainest cause to the least known: no file, a file of
// another bitness, and last a file that is there but did not load for a cause not told here.
void FindLibraryFaults(const LibraryFacts& library, Findings& findings) {
    if (library.loaded) return;
    const std::string name = kLibraryName;
    if (!library.present) {
        findings.push_back("no library: there is no " + name +
                           " beside this program; put the one that came with it there");
    } else if (library.machine != 0 && MachineBitness(library.machine) != OwnBitness()) {
        // A machine of 0 means that no PE headers could be read, which says nothing about bitness,
        // so such a file falls through to the last finding. The two bitnesses are compared as
        // texts: a 32-bit DLL beside a 64-bit program compares "32-bit" with "64-bit" and ends
        // here.
        findings.push_back("library of another bitness: " + name + " here is " + MachineBitness(library.machine) +
                           " and this program " + OwnBitness() +
                           "; a program loads only a DLL of its own bitness, so use the two of one package");
    } else {
        findings.push_back("library not loaded: " + library.path + " is there but could not be loaded");
    }
}

void FindDesktopFaults(const std::vector<PlayerWindow>& windows, Findings& findings) {
    FindPlayerCountFaults(windows, findings);
    for (const PlayerWindow& window : windows) {
        // Playlist and Studio windows are in the list for the counts and the editor search only.
        // The survey sends them no requests, so they have no answers to judge.
        if (window.kind != WindowKind::Main) continue;
        const std::string name = "the main window " + HandleText(window.handle);
        FindCaptionFaults(window, name, findings);
        FindAnswerFaults(window, name, findings);
    }
}

// The branches run from a missing key to a missing file, and each relies on the ones before it:
// the folder's text is read only once LibraryCanUse has accepted the value, and the executable is
// looked for only once its path is known to fit.
void FindRegistryFaults(const InstallValue& value, Findings& findings) {
    const std::string key = kInstallKeyName;
    if (value.outcome == InstallValue::KeyMissing) {
        findings.push_back("no install key: " + key +
                           " does not exist, so GetWinampDir answers 0 and StartWinamp 2; the player's installer "
                           "writes it");
    } else if (value.outcome == InstallValue::ValueMissing) {
        findings.push_back("no install folder: " + key +
                           " has no default value, so GetWinampDir answers 1 and StartWinamp 3");
    } else if (!LibraryCanUse(value)) {
        findings.push_back("install value too long: " + std::to_string(value.size) + " bytes, with its end more " +
                           "than the " + std::to_string(kInstallValueLimit) +
                           " the library reads, so GetWinampDir answers 1 and StartWinamp 3");
    } else if (FolderText(value).size() > kLaunchFolderLimit) {
        // A folder of exactly kLaunchFolderLimit characters still passes: the executable's name
        // and the closing zero then fill the kLaunchPathSize bytes to the last.
        findings.push_back("install folder too long: " + std::to_string(FolderText(value).size()) +
                           " characters, more than the " + std::to_string(kLaunchFolderLimit) +
                           " to which StartWinamp can add \\winamp.exe, so it answers 3");
    } else {
        // Joined without a separator, as the name brings its own backslash. The path stays in the
        // ANSI code page for the file check and is turned into UTF-8 only for the message.
        const std::string executable = FolderText(value) + kExecutableName;
        if (GetFileAttributesA(executable.c_str()) == INVALID_FILE_ATTRIBUTES) {
            findings.push_back("no winamp.exe: StartWinamp would start " + Quoted(Utf8FromAnsi(executable)) +
                               ", which does not exist");
        }
    }
}

}  // namespace controller
