// The report's layout: a block for this program, the library, each player
// window and the install key, then the findings. Every block is a heading
// and "label  value" lines, the values in one column.
#include "tools/kelotra-call/probe/report.h"

#include <vector>

#include "frame/release.h"
#include "tools/kelotra-call/library.h"
#include "tools/kelotra-call/probe/findings.h"
#include "tools/kelotra-call/probe/image.h"
#include "tools/kelotra-call/probe/library.h"
#include "tools/kelotra-call/probe/player_windows.h"
#include "tools/kelotra-call/probe/registry.h"
#include "tools/kelotra-call/probe/text.h"
#include "tools/kelotra-call/unicode.h"

namespace controller {
namespace {

constexpr char kFieldIndent[] = "  ";
// Five blanks match the width of "  1. ", so a window's fields start below its kind name for the
// numbers 1 to 9.
constexpr char kWindowIndent[] = "     ";
// The longest labels in use, "contract" and "position", have 8 letters, so two blanks at least
// part a label from its value.
constexpr std::size_t kLabelWidth = 10;
constexpr char kRefusedText[] = "refused: the player runs with higher rights than this program";

std::string Field(const char* indent, const std::string& label, const std::string& value) {
    std::string line = indent + label;
    // "path" gets 6 blanks. A label of 10 letters or more gets a single one: the comparison comes
    // first because the unsigned subtraction would wrap to a huge count.
    line.append(label.size() < kLabelWidth ? kLabelWidth - label.size() : 1, ' ');
    return line + value + "\n";
}

// A caption or value in quotes, and below it the same bytes in hex.
std::string TextAndBytes(const char* indent, const std::string& label, const std::string& bytes) {
    // The first hex line follows the label, and HexLines indents only the later ones, so they get
    // the indent plus ten blanks to stay in the value column.
    return Field(indent, label, Quoted(bytes)) +
           Field(indent, "bytes", HexLines(bytes, indent + std::string(kLabelWidth, ' ')));
}

// The release is the one --version names; the command contract is the
// library's to tell.
std::string ProgramReport() {
    return "This program\n" + Field(kFieldIndent, "path", ModulePath(nullptr)) +
           Field(kFieldIndent, "bitness", OwnBitness()) + Field(kFieldIndent, "release", KELOTRA_RELEASE);
}

// Grows with what is known: a missing file gives its path alone, a file that did not load its
// bitness too, and a loaded library everything.
std::string LibraryReport(const LibraryFacts& library) {
    std::string report =
        "\nLibrary\n" + Field(kFieldIndent, "path", library.path + (library.loaded ? "" : " (not loaded)"));
    // Told before the return for a library that did not load, since a bitness other than the
    // program's is one reason why loading fails.
    if (library.present) report += Field(kFieldIndent, "bitness", MachineBitness(library.machine));
    if (!library.loaded) return report;
    report += Field(kFieldIndent, "release", library.release);
    report += Field(kFieldIndent, "contract", library.contract);
    report += Field(kFieldIndent, "utf-8",
                    library.twins == kTwinCount
                        ? "all " + std::to_string(kTwinCount) + " twins"
                        : std::to_string(library.twins) + " of the " + std::to_string(kTwinCount) +
                              " twins (an older library: kelotra-call reads its texts in the ANSI code page)");
    return report + Field(kFieldIndent, "tags",
                          library.tagCommands == kTagCommandCount
                              ? "all " + std::to_string(kTagCommandCount) + " tag commands"
                              : std::to_string(library.tagCommands) + " of the " + std::to_string(kTagCommandCount) +
                                    " tag commands (an older library: the tag fields have no value)");
}

const char* KindName(WindowKind kind) {
    switch (kind) {
        case WindowKind::Main: return "main window";
        case WindowKind::Playlist: return "playlist editor";
        default: return "Winamp 3 window";
    }
}

// Parts that are not known are left out, so a process that could not be opened reads like "4321,
// path unknown (error 5)".
std::string ProcessText(const ProcessInfo& process) {
    std::string text = std::to_string(process.id);
    if (!process.path.empty()) text += ", " + process.path;
    if (process.error != 0) text += ", path unknown (error " + std::to_string(process.error) + ")";
    if (!process.bitness.empty()) text += ", " + process.bitness;
    return text;
}

// The player's version as people write it: 0x5092 is 5.92.
std::string VersionText(std::int32_t version) {
    // Taken as unsigned so that the shift below brings in zeros even when the top bit is set.
    const auto bits = static_cast<std::uint32_t>(version);
    // For 0x5092 the shift by 12 leaves 5 and the mask leaves 0x92; substr(2) drops each "0x",
    // which gives "0x5092 (5.92)". Two digits for the low byte keep a leading zero: 0x5009 reads
    // 5.09. Bits 8 to 11 show in the raw number only.
    return Hex(bits, 4) + " (" + Hex(bits >> 12, 1).substr(2) + "." + Hex(bits & 0xFFU, 2).substr(2) + ")";
}

std::string StatusText(std::int32_t status) {
    switch (status) {
        case 0: return "0 (stopped)";
        case 1: return "1 (playing)";
        case 3: return "3 (paused)";
        // A code without a name keeps its number, so the report still shows what the player
        // replied.
        default: return std::to_string(status) + " (unknown)";
    }
}

std::string LengthText(std::int32_t length) { return std::to_string(length); }

// The player keeps a position on an empty list too: it names no entry then.
// The length is asked before it, so it is there whenever the position is.
std::string PositionText(std::int32_t index, std::int32_t length) {
    // The index counts from 0 and the entry from 1: index 4 of 12 reads "4 (entry 5)", while index
    // 12 of 12 names no entry, the last being 11. The tests run from the negative index to the
    // empty list to the end of the list, so each case gets its own wording.
    const std::string text = std::to_string(index);
    if (index < 0) return text + " (no entry)";
    if (length <= 0) return text + " (no entry: the playlist is empty)";
    if (index >= length)
        return text + " (no entry: the playlist has " + std::to_string(length) +
               (length == 1 ? " entry)" : " entries)");
    return text + " (entry " + std::to_string(static_cast<std::int64_t>(index) + 1) + ")";
}

// Indexed by RequestSlot, so the order must be that of the version, status and length slots. It
// ends before the position slot: the position and the editor need more than their own reply, and
// AnswerText handles them before it looks here.
std::string (*const kAnswerTexts[kPositionSlot])(std::int32_t) = {VersionText, StatusText, LengthText};

// AnswerText calls this only for an answered request, so the reply holds a handle value or 0.
std::string EditorText(const PlayerWindow& window) {
    const Answer& answer = window.answers[kEditorSlot];
    const std::string handle = HandleText(ReplyWindow(answer.value));
    switch (window.editor.state) {
        case NamedEditor::None: return "0 (none)";
        case NamedEditor::Listed: return handle + ", the playlist editor listed";
        case NamedEditor::Embedded:
            return handle + ", a playlist editor inside another window (modern skin, embedded editor; the " +
                   "library finds it through the main window)";
        case NamedEditor::Other: break;
    }
    // Only the Other state gets this far. Without a class name the reply matched no window; with
    // one, the class tells what was named instead of an editor.
    if (window.editor.className.empty()) return handle + ", no window";
    return handle + ", a window of class " + Quoted(window.editor.className) + ", not a playlist editor";
}

// The editor that the library sends this player's list edits to, and
// whether it is the one the player names.
std::string UsedEditorText(const PlayerWindow& window) {
    // Two facts are joined here: which editor is used and why, then whether the main window names
    // that same one. With no editor to use there is nothing to compare, so that case returns at
    // once.
    const UsedEditor& used = window.used;
    std::string text = HandleText(used.handle);
    switch (used.source) {
        case UsedEditor::None:
            return "none: no playlist editor of this player's process, and it names none; SetListAdd, SetListFile "
                   "and SetListRemove fail";
        case UsedEditor::FirstListed: text += ", the first playlist editor listed, of this player's process"; break;
        case UsedEditor::OtherListed:
            text += ", a playlist editor of this player's process (the first listed is another's)";
            break;
        case UsedEditor::Named: text += ", the one it names"; break;
    }
    // Only these two states mean that the reply names a playlist editor; in the others a
    // comparison of handles would say nothing.
    const bool named = window.editor.state == NamedEditor::Listed || window.editor.state == NamedEditor::Embedded;
    // An editor used because the main window names it has been described so already, and a second
    // remark would repeat it.
    if (!named || used.source == UsedEditor::Named) return text;
    const HWND namedEditor = ReplyWindow(window.answers[kEditorSlot].value);
    return text + (namedEditor == used.handle ? "; the one it names" : "; not the one it names");
}

std::string AnswerText(const PlayerWindow& window, int slot) {
    const Answer& answer = window.answers[slot];
    switch (answer.state) {
        case Answer::Answered:
            // The editor and position slots must be taken out before the table lookup, which has
            // entries for the first three slots only.
            if (slot == kEditorSlot) return EditorText(window);
            if (slot == kPositionSlot) return PositionText(answer.value, window.answers[kLengthSlot].value);
            return kAnswerTexts[slot](answer.value);
        case Answer::Refused: return kRefusedText;
        case Answer::Gone: return "not sent: the window has closed";
        // Stands for a time-out. NotSent would land here too, but WindowReport passes over such
        // slots before it calls this.
        default: return "no answer within " + std::to_string(kRequestTimeoutMs) + " ms";
    }
}

std::string WindowReport(const PlayerWindow& window, std::size_t number, bool libraryTalksToIt) {
    std::string report = "  " + std::to_string(number) + ". " + KindName(window.kind) + " \"" + window.className +
                         "\", handle " + HandleText(window.handle) + (libraryTalksToIt ? " (the library's)" : "") +
                         "\n";
    report += Field(kWindowIndent, "process", ProcessText(window.process));
    report += TextAndBytes(kWindowIndent, "caption", window.caption);
    // The two reads are compared byte for byte; a caption that changed in between is printed again
    // in full, text and hex.
    if (window.captionLater == window.caption) {
        report += Field(kWindowIndent, "again", "the same " + std::to_string(kCaptionPauseMs) + " ms later");
    } else {
        report += TextAndBytes(kWindowIndent, "again", window.captionLater);
    }
    if (window.kind == WindowKind::Main && IsStartUpCaption(window.caption)) {
        report += Field(kWindowIndent, "note", "the player's start-up caption: it names no song until one plays");
    }
    for (int slot = 0; slot < kRequestSlots; ++slot) {
        const Answer& answer = window.answers[slot];
        // A slot that was not asked gives no line at all, which keeps the blocks of playlist
        // editors and Winamp 3 windows short.
        if (answer.state != Answer::NotSent)
            report += Field(kWindowIndent, kRequestNames[slot], AnswerText(window, slot));
    }
    if (window.kind == WindowKind::Main) report += Field(kWindowIndent, "edits", UsedEditorText(window));
    return report;
}

// The library talks to the first main window that FindWindowA meets, and
// edits the list through the editor it uses with that one.
std::string WindowsReport(const std::vector<PlayerWindow>& windows) {
    std::string report = "\nPlayer windows: " + std::to_string(windows.size()) + ", from the top\n";
    // Points into the vector, which stays unchanged while the report is built. The first main
    // window found is kept, so a second one is listed without the mark.
    const PlayerWindow* main = nullptr;
    for (const PlayerWindow& window : windows) {
        if (main == nullptr && window.kind == WindowKind::Main) main = &window;
    }
    for (std::size_t i = 0; i < windows.size(); ++i) {
        // Marks at most that main window and the listed editor whose handle it uses. The null test
        // comes first because main->used is read after it; without a main window nothing is
        // marked.
        const bool libraryTalksToIt =
            main != nullptr && (&windows[i] == main ||
                                (windows[i].kind == WindowKind::Playlist && windows[i].handle == main->used.handle));
        report += WindowReport(windows[i], i + 1, libraryTalksToIt);
    }
    return report;
}

// A value longer than the library's buffer is not read, so not shown.
std::string RegistryReport(const InstallValue& value) {
    // The first literal is made a std::string because two character pointers cannot be added.
    std::string report = std::string("\nRegistry ") + kInstallKeyName + ", default value\n";
    switch (value.outcome) {
        case InstallValue::KeyMissing: return report + Field(kFieldIndent, "value", "none: no such key");
        case InstallValue::ValueMissing:
            return report + Field(kFieldIndent, "value", "none: the key has no default value");
        default: break;
    }
    report += Field(kFieldIndent, "type", RegistryTypeName(value.type) + " (" + std::to_string(value.type) + ")");
    report += Field(kFieldIndent, "size", std::to_string(value.size) + " bytes");
    // Beyond the limit the bytes were left empty, and HexLines would print "(none)" for a value
    // that does hold data; type and size are told all the same.
    if (value.size > kInstallValueLimit) return report;
    report += Field(kFieldIndent, "bytes", HexLines(value.bytes, kFieldIndent + std::string(kLabelWidth, ' ')));
    // The hex line above shows every byte read, while the folder stops at the first NUL, so
    // anything stored after it is visible only there.
    return report + Field(kFieldIndent, "folder", Quoted(Utf8FromAnsi(FolderText(value))));
}

std::string FindingsReport(const Findings& findings) {
    std::string report = "\nFindings\n";
    // An empty list still gets a line, so that the block never ends at its bare heading.
    if (findings.empty()) return report + "  - none: the library should find and reach the player\n";
    for (const std::string& finding : findings) report += "  - " + finding + "\n";
    return report;
}

}  // namespace

// Gathers all facts first, then judges and prints that one snapshot, so the findings cannot
// contradict the blocks above them. A null library is allowed and shows as not loaded.
std::string ProbeReport(HMODULE library) {
    const LibraryFacts libraryFacts = ExamineLibrary(library);
    // This step takes time: captions are read twice, 500 ms apart, and a main window that hangs
    // can hold each request for up to a second.
    const std::vector<PlayerWindow> windows = SurveyWindows();
    const InstallValue install = ReadInstallValue();
    // The three checks share this list, and FindingsReport prints it in the order it holds.
    Findings findings;
    FindLibraryFaults(libraryFacts, findings);
    FindDesktopFaults(windows, findings);
    FindRegistryFaults(install, findings);
    return ProgramReport() + LibraryReport(libraryFacts) + WindowsReport(windows) + RegistryReport(install) +
           FindingsReport(findings);
}

}  // namespace controller
