/*
 * Builds a diagnosis as text: this program, the library, the player's windows, the registry value
 * with the install folder, and a closing list of findings. ProbeReport runs the sections in that
 * order and passes one findings list along, so the findings follow the order of the report. The
 * Find functions judge what the report sections describe, while LibraryReport does both for the
 * library. Windows and registry value are each read once, so that description and findings rest on
 * the same readings.
 */
#include "tools/kelotra-call/probe.h"

#include <cstring>
#include <vector>

#include "frame/command_entry.h"
#include "frame/commands.h"
#include "player/link.h"
#include "tools/kelotra-call/probe_image.h"
#include "tools/kelotra-call/probe_registry.h"
#include "tools/kelotra-call/probe_text.h"
#include "tools/kelotra-call/probe_windows.h"

namespace controller {
namespace {

constexpr std::size_t kExchangeBufferSize = 2048;
constexpr char kLibraryFileName[] = "kelotra.dll";
constexpr char kTitleMarker[] = "- Winamp";
constexpr char kExecutableName[] = "\\winamp.exe";
constexpr char kFieldIndent[] = "  ";
constexpr char kWindowIndent[] = "     ";
constexpr std::size_t kLabelWidth = 10;

using Findings = std::vector<std::string>;

// "  label     value", the values of one block in one column.
std::string Field(const char* indent, const std::string& label, const std::string& value) {
    std::string line = indent + label;
    // A label of ten characters or more gets one space, so it does not run into its value. The
    // sizes are compared first because the subtraction is unsigned and would wrap for a longer
    // label.
    line.append(label.size() < kLabelWidth ? kLabelWidth - label.size() : 1, ' ');
    return line + value + "\n";
}

// A caption or value in quotes, and below it the same bytes in hex.
std::string TextAndBytes(const char* indent, const std::string& label, const std::string& bytes) {
    return Field(indent, label, Quoted(bytes)) +
           Field(indent, "bytes", HexLines(bytes, indent + std::string(kLabelWidth, ' ')));
}

std::string ModulePath(HMODULE module) {
    char path[MAX_PATH * 4] = {};
    const DWORD length = GetModuleFileNameA(module, path, sizeof path);
    // A length equal to the buffer size means the path was cut off. It then comes back empty, as
    // it does on failure, rather than as a wrong path.
    return std::string(path, length < sizeof path ? length : 0);
}

// The trailing backslash is kept, so a file name can be appended directly. Without a backslash,
// npos + 1 wraps to 0 and the folder is empty.
std::string FolderOf(const std::string& path) { return path.substr(0, path.find_last_of('\\') + 1); }

std::string LibraryVersion(HMODULE library) {
    // void(*)() converts to any function type without a warning.
    const auto entry =
        reinterpret_cast<kelotra::CommandEntry>(reinterpret_cast<void (*)()>(GetProcAddress(library, "GetVersio")));
    if (entry == nullptr) return "unknown: it has no GetVersio";
    char ioText[kExchangeBufferSize] = {};
    entry(0, 0, ioText, 0, 0, 0);
    // The buffer starts zeroed, and its last byte is checked before it is read as a C string:
    // while that byte is zero, the read ends inside the buffer.
    return ioText[kExchangeBufferSize - 1] == '\0' ? ioText : "unknown: GetVersio left no text";
}

std::string ProgramReport(const std::string& programPath) {
    char version[kExchangeBufferSize] = {};
    // Called directly and not through the loaded module, so this section works without a library
    // and its version can be compared with the library's.
    kelotra::GetVersio(version);
    return "This program\n" + Field(kFieldIndent, "path", programPath) + Field(kFieldIndent, "bitness", OwnBitness()) +
           Field(kFieldIndent, "version", version);
}

// Without a library, the file beside this program tells why it did not load.
std::string LibraryReport(HMODULE library, const std::string& programPath, Findings& findings) {
    std::string report = "\nLibrary\n";
    if (library != nullptr) {
        return report + Field(kFieldIndent, "path", ModulePath(library)) +
               Field(kFieldIndent, "bitness", MachineBitness(LoadedImageMachine(library))) +
               Field(kFieldIndent, "version", LibraryVersion(library));
    }
    // The path is built from the program's folder because there is no module handle to ask for it.
    const std::string path = FolderOf(programPath) + kLibraryFileName;
    report += Field(kFieldIndent, "path", path + " (not loaded)");
    if (GetFileAttributesA(path.c_str()) == INVALID_FILE_ATTRIBUTES) {
        findings.push_back("no library: there is no " + std::string(kLibraryFileName) +
                           " beside this program; put the one that came with it there");
        return report;
    }
    const WORD machine = FileImageMachine(path);
    report += Field(kFieldIndent, "bitness", machine == 0 ? "unknown: not a DLL" : MachineBitness(machine));
    // A machine of 0 is no bitness at all, so a file that is not a DLL gets the general finding
    // below and not the one about a mismatch.
    if (MachineBitness(machine) != OwnBitness() && machine != 0) {
        findings.push_back("library of another bitness: " + std::string(kLibraryFileName) + " here is " +
                           MachineBitness(machine) + " and this program " + OwnBitness() +
                           "; a program loads only a DLL of its own bitness");
    } else {
        findings.push_back("library not loaded: " + path + " is there but could not be loaded");
    }
    return report;
}

// Kinds without a case of their own are named as a Winamp 3 window, so a new WindowKind needs a
// case here to be reported correctly.
const char* KindName(WindowKind kind) {
    switch (kind) {
        case WindowKind::Main: return "main window";
        case WindowKind::Playlist: return "playlist editor";
        default: return "Winamp 3 window";
    }
}

// The id comes first and the rest is added only where it is known, so a process that could not be
// opened still gets a line, such as "1234, cannot be opened (error 5)".
std::string ProcessLine(const ProcessInfo& process) {
    std::string line = std::to_string(process.id);
    if (!process.path.empty()) line += ", " + process.path;
    if (process.error != 0) line += ", cannot be opened (error " + std::to_string(process.error) + ")";
    if (!process.bitness.empty()) line += ", " + process.bitness;
    return line;
}

// The player's version as people write it: 0x5092 is 5.92.
std::string VersionText(std::int32_t version) {
    // Unsigned, so that the shift brings in zeros even for a negative reply. For 0x5092 it leaves
    // 5, and the low byte gives 92. The raw number is printed in front, so an odd reply can still
    // be read.
    const auto bits = static_cast<std::uint32_t>(version);
    return Hex(bits, 4) + " (" + Hex(bits >> 12, 1).substr(2) + "." + Hex(bits & 0xFFU, 2).substr(2) + ")";
}

std::string StatusText(std::int32_t status) {
    switch (status) {
        case 0: return "0 (stopped)";
        case 1: return "1 (playing)";
        case 3: return "3 (paused)";
        // Other numbers are shown as they came, so that an unexpected reply is not taken for one
        // of the three known states.
        default: return std::to_string(status) + " (unknown)";
    }
}

// Pairs the label of a request with the function that words its reply.
struct RequestRow {
    const char* label;
    std::string (*text)(std::int32_t reply);
};

// The rows must stand in the order of the answer slots: AnswersReport and FindMainWindowFaults use
// one index for this table and for window.answers. A slot added without a row would leave null
// pointers here, which AnswersReport would call. Positions count from 0 and entries from 1, so a
// reply of 4 reads "4 (entry 5)".
const RequestRow kRequestRows[kRequestSlots] = {
    {"version", VersionText},
    {"status", StatusText},
    {"length", [](std::int32_t reply) { return std::to_string(reply); }},
    {"position",
     [](std::int32_t reply) { return std::to_string(reply) + " (entry " + std::to_string(reply + 1) + ")"; }},
};

std::string AnswersReport(const PlayerWindow& window) {
    std::string report;
    for (int slot = 0; slot < kRequestSlots; ++slot) {
        const Answer& answer = window.answers[slot];
        // A request that was not sent gets no line, while one that was sent and stayed unanswered
        // is shown with the time limit it missed.
        if (answer.state == Answer::NotSent) continue;
        const std::string text = answer.state == Answer::Answered
                                     ? kRequestRows[slot].text(answer.value)
                                     : "no answer within " + std::to_string(kRequestTimeoutMs) + " ms";
        report += Field(kWindowIndent, kRequestRows[slot].label, text);
    }
    return report;
}

// Window handles hold 32 significant bits, in 64-bit processes too.
std::string HandleName(const PlayerWindow& window) {
    return Hex(static_cast<std::uint32_t>(reinterpret_cast<std::uintptr_t>(window.handle)), 8);
}

std::string WindowReport(const PlayerWindow& window, std::size_t number, bool libraryTalksToIt) {
    std::string report = "  " + std::to_string(number) + ". " + KindName(window.kind) + " \"" + window.className +
                         "\", handle " + HandleName(window) + (libraryTalksToIt ? " (the library's)" : "") + "\n";
    report += Field(kWindowIndent, "process", ProcessLine(window.process));
    report += TextAndBytes(kWindowIndent, "caption", window.caption);
    // Two equal readings are told in one line; a changed caption is printed in full with its
    // bytes, so that the two can be compared.
    if (window.captionLater == window.caption) {
        report += Field(kWindowIndent, "again", "the same " + std::to_string(kCaptionPauseMs) + " ms later");
    } else {
        report += TextAndBytes(kWindowIndent, "again", window.captionLater);
    }
    return report + AnswersReport(window);
}

// A length that was not answered counts as not known to be filled, so the caption check in
// FindMainWindowFaults is skipped for it.
bool NotEmptyList(const PlayerWindow& window) {
    const Answer& length = window.answers[kLengthSlot];
    return length.state == Answer::Answered && length.value > 0;
}

void FindMainWindowFaults(const PlayerWindow& window, Findings& findings) {
    const std::string name = "the main window " + HandleName(window);
    // The two readings are compared exactly, so any difference counts as scrolling, including a
    // change of song that falls between them.
    if (window.caption != window.captionLater) {
        findings.push_back("scrolling caption: the caption of " + name + " changed between two reads " +
                           std::to_string(kCaptionPauseMs) +
                           " ms apart, so GetTitle may give a rotated title; use `kelotra-call now`, whose {title} "
                           "comes from the playlist, or turn off the title scrolling in the player's preferences");
    }
    // One reading with the marker is enough to raise no finding, since a scrolling caption can
    // split the marker in the other. With a filled list and the marker in neither, the caption
    // format itself is the likely cause.
    if (NotEmptyList(window) && !ContainsIgnoringCase(window.caption, kTitleMarker) &&
        !ContainsIgnoringCase(window.captionLater, kTitleMarker)) {
        findings.push_back("caption without \"" + std::string(kTitleMarker) + "\": the caption of " + name +
                           " lacks it, so GetTitle gives the caption less its first word; use `kelotra-call now`, "
                           "whose {title} comes from the playlist, or the player's standard title format");
    }
    // Each unanswered request gives a finding of its own, so a hung player can add several for one
    // window.
    for (int slot = 0; slot < kRequestSlots; ++slot) {
        if (window.answers[slot].state != Answer::NoAnswer) continue;
        findings.push_back("player not answering: " + name + " did not answer the " + kRequestRows[slot].label +
                           " request within " + std::to_string(kRequestTimeoutMs) +
                           " ms; the player is hung or busy, and every library call waits for it, and the script "
                           "with it");
    }
}

std::size_t CountOf(const std::vector<PlayerWindow>& windows, WindowKind kind) {
    std::size_t count = 0;
    for (const PlayerWindow& window : windows) count += window.kind == kind ? 1 : 0;
    return count;
}

void FindDesktopFaults(const std::vector<PlayerWindow>& windows, Findings& findings) {
    const std::size_t mains = CountOf(windows, WindowKind::Main);
    const std::string mainClass = std::string("\"") + kelotra::kMainWindowClass + "\"";
    // Tested before the plain "no player" case, which would otherwise hide that a Winamp 3 window
    // is open.
    if (mains == 0 && CountOf(windows, WindowKind::Studio) > 0) {
        findings.push_back("Winamp 3 only: a \"" + std::string(kelotra::kStudioWindowClass) +
                           "\" window is open but no " + mainClass + "; the library does not support Winamp 3");
    } else if (mains == 0) {
        findings.push_back("no player: no window of class " + mainClass +
                           " is open, so every command answers that the player is not running; start it "
                           "(kelotra-call StartWinamp), as the user and on the desktop of the script");
    }
    if (mains > 1) {
        for (const PlayerWindow& window : windows) {
            // The first main window in the list is named here, and WindowsReport marks its window
            // by the same rule. The two must stay alike, or the finding and the list would point
            // to different windows.
            if (window.kind != WindowKind::Main) continue;
            findings.push_back("more than one main window: " + std::to_string(mains) + " windows of class " +
                               mainClass + "; the library talks to the one found first, " + HandleName(window) +
                               " of process " + std::to_string(window.process.id) + "; close the other players");
            break;
        }
    }
    // Asked only when a main window exists; without one, a finding above already covers the
    // missing player.
    if (mains > 0 && CountOf(windows, WindowKind::Playlist) == 0) {
        findings.push_back("no playlist editor: no window of class \"" + std::string(kelotra::kPlaylistWindowClass) +
                           "\", without which SetListAdd, SetListFile and SetListRemove fail");
    }
    for (const PlayerWindow& window : windows) {
        if (window.kind == WindowKind::Main) FindMainWindowFaults(window, findings);
    }
}

std::string WindowsReport(const std::vector<PlayerWindow>& windows) {
    std::string report = "\nPlayer windows: " + std::to_string(windows.size()) + ", from the top\n";
    bool libraryWindowSeen = false;
    for (std::size_t i = 0; i < windows.size(); ++i) {
        // Windows of other kinds listed earlier do not use up the mark: with a playlist editor
        // first and two main windows after it, number 2 gets it.
        const bool libraryTalksToIt = windows[i].kind == WindowKind::Main && !libraryWindowSeen;
        libraryWindowSeen = libraryWindowSeen || libraryTalksToIt;
        report += WindowReport(windows[i], i + 1, libraryTalksToIt);
    }
    return report;
}

// The cases run from the missing key to the missing program, so one finding at most is added and
// it names the first obstacle. The order also matters for FolderText, which is reached only with a
// value that exists and is within the limit.
void FindRegistryFaults(const InstallValue& value, Findings& findings) {
    const std::string key = kInstallKeyName;
    if (value.outcome == InstallValue::KeyMissing) {
        findings.push_back("no install key: " + key +
                           " does not exist, so GetWinampDir answers 0 and StartWinamp 2; the player's installer "
                           "writes it");
    } else if (value.outcome == InstallValue::ValueMissing) {
        findings.push_back("no install folder: " + key +
                           " has no default value, so GetWinampDir answers 1 and StartWinamp 3");
    } else if (value.size > kInstallValueLimit) {
        findings.push_back("install value too long: " + std::to_string(value.size) + " bytes, more than the " +
                           std::to_string(kInstallValueLimit) +
                           " the library reads, so GetWinampDir answers 1 and StartWinamp 3");
    } else {
        // The executable name brings its own backslash, so a folder of C:\Winamp gives
        // C:\Winamp\winamp.exe.
        const std::string executable = FolderText(value) + kExecutableName;
        if (GetFileAttributesA(executable.c_str()) == INVALID_FILE_ATTRIBUTES) {
            findings.push_back("no winamp.exe: StartWinamp would start " + Quoted(executable) +
                               ", which does not exist");
        }
    }
}

std::string RegistryReport(const InstallValue& value) {
    std::string report = std::string("\nRegistry ") + kInstallKeyName + ", default value\n";
    switch (value.outcome) {
        case InstallValue::KeyMissing: return report + Field(kFieldIndent, "value", "none: no such key");
        case InstallValue::ValueMissing:
            return report + Field(kFieldIndent, "value", "none: the key has no default value");
        default: break;
    }
    report += Field(kFieldIndent, "type", RegistryTypeName(value.type) + " (" + std::to_string(value.type) + ")");
    report += Field(kFieldIndent, "size", std::to_string(value.size) + " bytes");
    // A value over the limit is described by type and size alone. FindRegistryFaults uses the same
    // limit, so the report shows no folder where the finding says that the library reads none.
    if (value.size > kInstallValueLimit) return report;
    report += Field(kFieldIndent, "bytes", HexLines(value.bytes, kFieldIndent + std::string(kLabelWidth, ' ')));
    return report + Field(kFieldIndent, "folder", Quoted(FolderText(value)));
}

std::string FindingsReport(const Findings& findings) {
    std::string report = "\nFindings\n";
    // An empty list still gets a line, so that a clean result can be told from a report that was
    // cut short.
    if (findings.empty()) return report + "  - none: the library should find and reach the player\n";
    for (const std::string& finding : findings) report += "  - " + finding + "\n";
    return report;
}

}  // namespace

// A null library is a valid argument: the report then looks at the file beside the program for the
// reason.
std::string ProbeReport(HMODULE library) {
    Findings findings;
    // A null module asks for the running program's own path, from which LibraryReport takes the
    // folder to search.
    const std::string programPath = ModulePath(nullptr);
    std::string report = ProgramReport(programPath) + LibraryReport(library, programPath, findings);
    const std::vector<PlayerWindow> windows = SurveyWindows();
    report += WindowsReport(windows);
    // Uses the survey already printed and not a new one, since windows may open, close or change
    // their captions in between.
    FindDesktopFaults(windows, findings);
    const InstallValue install = ReadInstallValue();
    report += RegistryReport(install);
    FindRegistryFaults(install, findings);
    // Comes last because the calls above fill the list; a check added after this point would be
    // missing from the report.
    return report + FindingsReport(findings);
}

}  // namespace controller
