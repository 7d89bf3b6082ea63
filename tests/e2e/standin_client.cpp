#include "tests/e2e/standin_client.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <map>
#include <sstream>

#include "player/link.h"
#include "standin/control.h"
#include "tests/e2e/process_start.h"

namespace e2e {
namespace {

using standin::Split;

constexpr DWORD kStartTimeoutMs = 30000;
// Bounds a single command, and also the wait in Stop for the process to end before it is
// terminated.
constexpr DWORD kCommandTimeoutMs = 20000;
constexpr DWORD kPollMs = 10;

// The control window of the stand-in with this process id, or of any other
// than it.
struct Search {
    DWORD processId;
    bool other;
    HWND found;
};

// Returning FALSE ends the enumeration at the first match and makes EnumWindows itself return
// FALSE, so callers test `found` and not its result.
BOOL CALLBACK MatchControlWindow(HWND window, LPARAM context) {
    auto* search = reinterpret_cast<Search*>(context);
    DWORD owner = 0;
    GetWindowThreadProcessId(window, &owner);
    char className[64];
    // Skips windows on the wrong side of the id: with `other` false those of foreign processes,
    // with `other` true those of the process itself.
    if ((owner == search->processId) == search->other || GetClassNameA(window, className, sizeof className) == 0) {
        return TRUE;
    }
    if (std::string(className) != standin::kControlClass) return TRUE;
    search->found = window;
    return FALSE;
}

std::vector<std::string> Lines(const std::string& text) {
    std::vector<std::string> lines = Split(text, '\n');
    // Drops one empty last piece, as a closing newline leaves; empty lines elsewhere stay.
    if (!lines.empty() && lines.back().empty()) lines.pop_back();
    return lines;
}

std::string Unescaped(const std::string& text) {
    std::string out;
    for (std::size_t i = 0; i < text.size(); ++i) {
        // Needs two characters after the sign: "a%20b" gives "a b", while a cut-off "%2" at the
        // end is copied as it stands. Decoded text is not scanned again, so "%2541" gives "%41".
        if (text[i] == '%' && i + 2 < text.size()) {
            out += static_cast<char>(std::strtol(text.substr(i + 1, 2).c_str(), nullptr, 16));
            i += 2;
        } else {
            out += text[i];
        }
    }
    return out;
}

Kind KindNamed(const std::string& name) {
    if (name == "main") return kMain;
    if (name == "playlist") return kPlaylist;
    return name == "studio" ? kStudio : kNoWindow;
}

// Text that is empty or does not start with a number gives 0, which State relies on for missing
// keys.
std::int64_t Number(const std::string& text) { return std::strtoll(text.c_str(), nullptr, 10); }

}  // namespace

bool Standin::Start(const std::string& arguments) {
    // One object holds one process, so an earlier one is ended first.
    Stop();
    std::string commandLine = "\"" + ProgramFolder() + "player-standin.exe\" --new " + arguments;
    STARTUPINFOW startup = {};
    startup.cb = sizeof startup;
    if (!StartProcess(commandLine, false, 0, startup, process_)) {
        ADD_FAILURE() << "cannot start " << commandLine << " (error " << GetLastError() << ")";
        return false;
    }
    if (Connect(kStartTimeoutMs)) return true;
    ADD_FAILURE() << "the stand-in did not open its control channel";
    // If no control window was found, no quit can be sent: a process still running is given the
    // command timeout to end, then terminated.
    Stop();
    return false;
}

// Polls for the control window; the first command then waits until the
// stand-in has run its arguments and entered its message loop.
bool Standin::Connect(DWORD milliseconds) {
    // Counts only the sleeps, so 30000 ms means up to 3000 rounds. A process that dies early ends
    // the wait at once.
    for (DWORD waited = 0; control_ == nullptr && waited < milliseconds; waited += kPollMs) {
        if (!Running()) return false;
        Search search = {process_.dwProcessId, false, nullptr};
        EnumWindows(MatchControlWindow, reinterpret_cast<LPARAM>(&search));
        control_ = search.found;
        if (control_ == nullptr) Sleep(kPollMs);
    }
    if (control_ == nullptr) return false;
    const std::string blockName = standin::kReplyBlockPrefix + std::to_string(process_.dwProcessId);
    // Opened once, without a retry, so the block must exist by the time the window can be found.
    // The view stays mapped until Stop, and every later reply is read through it.
    replyBlock_ = OpenFileMappingA(FILE_MAP_READ, FALSE, blockName.c_str());
    if (replyBlock_ != nullptr) {
        reply_ = static_cast<const char*>(MapViewOfFile(replyBlock_, FILE_MAP_READ, 0, 0, 0));
    }
    return reply_ != nullptr && Do({"state"});
}

void Standin::Stop() {
    // Makes a repeated call, or the destructor after an explicit Stop, do nothing.
    if (process_.hProcess == nullptr) return;
    if (control_ != nullptr && Running()) {
        // Sent directly because Do would fail the test if the answer did not come. The length 4
        // leaves out the terminating null, as Do does.
        COPYDATASTRUCT block = {0, 4, const_cast<char*>("quit")};
        DWORD_PTR answer = 0;
        SendMessageTimeoutA(control_, WM_COPYDATA, 0, reinterpret_cast<LPARAM>(&block), SMTO_NORMAL, kCommandTimeoutMs,
                            &answer);
    }
    if (!WaitForExit(kCommandTimeoutMs)) TerminateProcess(process_.hProcess, 1);
    if (reply_ != nullptr) UnmapViewOfFile(reply_);
    if (replyBlock_ != nullptr) CloseHandle(replyBlock_);
    if (process_.hThread != nullptr) CloseHandle(process_.hThread);
    CloseHandle(process_.hProcess);
    // Connect searches only while `control_` is null, so a handle left here would tie the next
    // process to the old window.
    process_ = {};
    control_ = nullptr;
    replyBlock_ = nullptr;
    reply_ = nullptr;
}

bool Standin::AdoptSuccessor() {
    // Kept because Stop clears `process_`, and the search below must still exclude the old id.
    const DWORD old = process_.dwProcessId;
    if (!WaitForExit(kStartTimeoutMs)) return false;
    Stop();
    Search search = {old, true, nullptr};
    for (DWORD waited = 0; search.found == nullptr && waited < kStartTimeoutMs; waited += kPollMs) {
        EnumWindows(MatchControlWindow, reinterpret_cast<LPARAM>(&search));
        if (search.found == nullptr) Sleep(kPollMs);
    }
    if (search.found == nullptr) return false;
    DWORD id = 0;
    GetWindowThreadProcessId(search.found, &id);
    // SYNCHRONIZE serves the waits in Running and WaitForExit, PROCESS_TERMINATE the last resort
    // in Stop. No thread handle is obtained, hence the null test there.
    process_.hProcess = OpenProcess(SYNCHRONIZE | PROCESS_TERMINATE | PROCESS_QUERY_INFORMATION, FALSE, id);
    if (process_.hProcess == nullptr) return false;
    process_.dwProcessId = id;
    return Connect(kStartTimeoutMs);
}

bool Standin::Running() const {
    return process_.hProcess != nullptr && WaitForSingleObject(process_.hProcess, 0) == WAIT_TIMEOUT;
}

bool Standin::WaitForExit(DWORD milliseconds) {
    // Holding no process counts as having exited.
    return process_.hProcess == nullptr || WaitForSingleObject(process_.hProcess, milliseconds) == WAIT_OBJECT_0;
}

bool Standin::Do(const std::vector<std::string>& fields, std::string* reply) {
    std::string text;
    // {"select", "2"} becomes "select\t2"; a tab inside a field would read as a field boundary.
    for (std::size_t i = 0; i < fields.size(); ++i) text += (i == 0 ? "" : "\t") + fields[i];
    if (control_ == nullptr) {
        ADD_FAILURE() << "no stand-in running for: " << text;
        return false;
    }
    COPYDATASTRUCT block = {0, static_cast<DWORD>(text.size()), text.data()};
    DWORD_PTR answer = 0;
    if (!SendMessageTimeoutA(control_, WM_COPYDATA, 0, reinterpret_cast<LPARAM>(&block), SMTO_NORMAL, kCommandTimeoutMs,
                             &answer)) {
        ADD_FAILURE() << "the stand-in did not answer: " << text;
        return false;
    }
    // Copied before the answer is judged, so the caller also gets the text of a refusal.
    if (reply != nullptr) *reply = reply_;
    if (answer == 1) return true;
    ADD_FAILURE() << "the stand-in refused '" << text << "': " << reply_;
    return false;
}

void Standin::Reset() {
    // Starts a new process when a case has closed the last one; a failed Start has already
    // reported itself.
    if (!Running() && !Start()) return;
    Do({"reset", "frozen"});
}

void Standin::SetReply(const std::string& key, const std::vector<std::int32_t>& values) {
    std::vector<std::string> fields = {"reply", key};
    for (const std::int32_t value : values) fields.push_back(std::to_string(value));
    Do(fields);
}

void Standin::After(const std::string& match, const std::vector<std::string>& command) {
    std::vector<std::string> fields = {"after", match};
    fields.insert(fields.end(), command.begin(), command.end());
    Do(fields);
}

std::vector<LoggedMessage> Standin::Log() {
    std::string text;
    std::vector<LoggedMessage> log;
    if (!Do({"log"}, &text)) return log;
    for (const std::string& line : Lines(text)) {
        const std::vector<std::string> f = Split(line, '\t');
        if (f.size() < 4) continue;
        LoggedMessage m;
        m.window = KindNamed(f[0]);
        m.message = static_cast<std::uint32_t>(Number(f[1]));
        m.wParam = Number(f[2]);
        // A copied block needs all eight fields; a "*" with fewer is logged as a plain message
        // whose lParam reads 0.
        m.copyData = f[3] == "*" && f.size() >= 8;
        m.lParam = m.copyData ? kAnyLParam : Number(f[3]);
        if (m.copyData) {
            m.dwData = static_cast<std::uint32_t>(Number(f[4]));
            m.cbData = static_cast<std::uint32_t>(Number(f[5]));
            m.position = static_cast<std::int32_t>(Number(f[6]));
            // Decoded only after the split, so an escaped tab in a path stays within its field.
            m.path = Unescaped(f[7]);
        }
        log.push_back(m);
    }
    return log;
}

PlayerState Standin::State() {
    std::string text;
    PlayerState state;
    if (!Do({"state"}, &text)) return state;
    std::map<std::string, std::string> values;
    for (const std::string& line : Lines(text)) {
        const std::size_t equals = line.find('=');
        // Splits at the first equals sign, so a caption may contain more of them.
        if (equals != std::string::npos) values[line.substr(0, equals)] = line.substr(equals + 1);
    }
    // A missing key reads as empty text, hence 0 or false, even for `numbering`, whose default is
    // true. The defaults survive only when the command itself fails.
    state.windows = values["windows"];
    state.profile = values["profile"];
    state.skin = values["skin"];
    state.status = values["status"];
    state.index = static_cast<std::int32_t>(Number(values["index"]));
    state.playing = static_cast<std::int32_t>(Number(values["playing"]));
    state.numbering = values["numbering"] == "on";
    state.count = static_cast<std::int32_t>(Number(values["count"]));
    state.position = static_cast<std::int32_t>(Number(values["position"]));
    state.volume = static_cast<std::int32_t>(Number(values["volume"]));
    state.shuffle = values["shuffle"] == "1";
    state.repeat = values["repeat"] == "1";
    state.version = static_cast<std::int32_t>(Number(values["version"]));
    state.caption = values["caption"];
    return state;
}

std::vector<Entry> Standin::Entries() {
    std::string text;
    std::vector<Entry> entries;
    if (!Do({"entries"}, &text)) return entries;
    for (const std::string& line : Lines(text)) {
        const std::vector<std::string> f = Split(line, '\t');
        // Lines without exactly three fields are left out, which would shift the indexes of later
        // entries.
        if (f.size() == 3) entries.push_back({f[0], f[1], static_cast<std::int32_t>(Number(f[2]))});
    }
    return entries;
}

std::string Standin::Report() {
    constexpr std::size_t kLastMessages = 24;
    std::ostringstream report;
    if (Running()) {
        std::string state;
        std::string log;
        Do({"state"}, &state);
        Do({"log"}, &log);
        const std::vector<std::string> lines = Lines(log);
        const std::size_t first = lines.size() > kLastMessages ? lines.size() - kLastMessages : 0;
        report << "\nthe stand-in, process " << processId() << ":\n"
               << state << "its last " << lines.size() - first << " of " << lines.size() << " messages:\n";
        for (std::size_t i = first; i < lines.size(); ++i) report << lines[i] << "\n";
    } else {
        report << "\nthe stand-in is not running\n";
    }
    report << "player main windows:";
    for (HWND window = nullptr;
         (window = FindWindowExA(nullptr, window, kelotra::kMainWindowClass, nullptr)) != nullptr;) {
        DWORD owner = 0;
        GetWindowThreadProcessId(window, &owner);
        report << " " << window << " (process " << owner << ")";
    }
    return report.str();
}

HWND Standin::TopLevelWindow(const char* className) const {
    for (HWND window = nullptr; (window = FindWindowExA(nullptr, window, className, nullptr)) != nullptr;) {
        DWORD owner = 0;
        GetWindowThreadProcessId(window, &owner);
        // Other players may have windows of the same class, so the owner decides.
        if (owner == process_.dwProcessId) return window;
    }
    return nullptr;
}

Standin& SharedStandin() {
    // Built on the first call without starting a process, which Reset does; its destructor stops
    // the process when the test program exits.
    static Standin standin;
    return standin;
}

}  // namespace e2e
