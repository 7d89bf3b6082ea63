// `kelotra-call probe` against the stand-in: what it reports of the program,
// the library, every player window and the install key, the findings it
// draws, and that it sends the player nothing but the read-only requests.
#include <windows.h>

#include <cstring>
#include <set>
#include <string>
#include <utility>
#include <vector>

#include "tests/e2e/desktop.h"
#include "tests/e2e/fixture.h"
#include "tests/e2e/install_key.h"
#include "tests/e2e/program.h"

namespace e2e {
namespace {

// What the probe sends a main window: version, status, list length, list
// position and the editor's handle, each once; the playlist editor is sent
// nothing.
const Logged kReadOnlyRequests[] = {{kMain, WM_USER, 0, 0},   {kMain, WM_USER, 0, 104}, {kMain, WM_USER, 0, 124},
                                    {kMain, WM_USER, 0, 125}, {kMain, WM_USER, 1, 260}, {}};

const std::string kOwnBitness = sizeof(void*) == 8 ? "64-bit" : "32-bit";

// One block of the report: a heading ("Library", "1. main window ...") and
// its "label  value" lines, a value's continuation lines joined to it.
struct Block {
    std::string heading;
    std::vector<std::pair<std::string, std::string>> fields;

    bool Has(const std::string& label) const { return !Field(label).empty(); }
    // The value of the first field with this label; "" when there is none.
    std::string Field(const std::string& label) const {
        for (const auto& field : fields) {
            if (field.first == label) return field.second;
        }
        return "";
    }
};

struct Report {
    std::string text;
    std::vector<Block> blocks;          // the program, the library, each window, the registry
    std::vector<std::string> findings;  // without their "  - "

    const Block& Named(const std::string& heading) const {
        for (const Block& block : blocks) {
            if (block.heading.rfind(heading, 0) == 0) return block;
        }
        static const Block kNone;
        ADD_FAILURE() << "no block \"" << heading << "\" in:\n" << text;
        return kNone;
    }
    std::vector<const Block*> Windows(const std::string& kind) const {
        std::vector<const Block*> windows;
        for (const Block& block : blocks) {
            if (block.heading.find(". " + kind + " \"") != std::string::npos) windows.push_back(&block);
        }
        return windows;
    }
    // Each finding's head, the words before its first colon.
    std::vector<std::string> FindingHeads() const {
        std::vector<std::string> heads;
        for (const std::string& finding : findings) heads.push_back(finding.substr(0, finding.find(':')));
        return heads;
    }
};

std::size_t IndentOf(const std::string& line) { return line.find_first_not_of(' '); }

// Headings start at the left; a window's heading is indented by two in its
// section; a field's continuation lines are indented deeper than the field.
Report Parse(const std::string& text) {
    Report report{text, {}, {}};
    std::string section;
    std::size_t fieldIndent = std::string::npos;
    std::size_t start = 0;
    for (std::size_t end = text.find('\n'); end != std::string::npos; start = end + 1, end = text.find('\n', start)) {
        const std::string line = text.substr(start, end - start);
        const std::size_t indent = IndentOf(line);
        if (indent == std::string::npos) continue;
        const bool windowHeading = indent == 2 && section.rfind("Player windows", 0) == 0;
        if (indent == 0 || windowHeading) {
            if (indent == 0) section = line;
            if (section != "Findings") report.blocks.push_back({line.substr(indent), {}});
            fieldIndent = std::string::npos;
        } else if (section == "Findings") {
            report.findings.push_back(line.substr(indent + 2));
        } else if (fieldIndent != std::string::npos && indent > fieldIndent) {
            report.blocks.back().fields.back().second += " " + line.substr(indent);
        } else {
            fieldIndent = indent;
            const std::size_t gap = line.find(' ', indent);
            const std::size_t value = line.find_first_not_of(' ', gap);
            report.blocks.back().fields.emplace_back(line.substr(indent, gap - indent),
                                                     value == std::string::npos ? "" : line.substr(value));
        }
    }
    return report;
}

std::string HexOf(const std::string& bytes) {
    static const char kDigits[] = "0123456789ABCDEF";
    std::string hex;
    for (const char c : bytes) {
        const auto byte = static_cast<unsigned char>(c);
        hex += std::string(hex.empty() ? "" : " ") + kDigits[byte >> 4] + kDigits[byte & 0xF];
    }
    return hex;
}

Report RunProbe(const std::string& program = "kelotra-call.exe") {
    const ProgramRun run = RunProgram(program, "probe");
    EXPECT_TRUE(run.finished) << "the probe did not end";
    EXPECT_EQ(run.exitCode, 0u);
    EXPECT_EQ(run.err, "");
    return Parse(run.out);
}

// An install key that StartWinamp could use: a folder with a winamp.exe.
class HealthyInstall {
public:
    HealthyInstall() : executable_(folder_.File("winamp.exe")), key_(Text(folder_.path())) {
        HANDLE file = CreateFileA(executable_.c_str(), GENERIC_WRITE, 0, nullptr, CREATE_NEW, 0, nullptr);
        if (file != INVALID_HANDLE_VALUE) CloseHandle(file);
    }
    const std::string& folder() const { return folder_.path(); }

private:
    ScratchFolder folder_;
    std::string executable_;
    InstallKey key_;
};

// Every case but the registry's has a usable install key, so that its
// findings are about the windows alone.
class ProbeTest : public E2eTest {
protected:
    HealthyInstall install_;
};

TEST_F(ProbeTest, AHealthyPlayerHasNoFindingsAndIsSentOnlyTheReadOnlyRequests) {
    const struct {
        const char* profile;
        const char* version;
        const char* position;
        bool namesEditor;
    } kProfiles[] = {
        {"winamp", "0x5092 (5.92)", "1 (entry 2)", true},
        // The emulation answers every list position with 0, and names no editor.
        {"emulation", "0x2080 (2.80)", "0 (entry 1)", false},
    };
    for (const auto& p : kProfiles) {
        player().Reset();
        player().SetProfile(p.profile);
        PlaySecondOfThreeSongs();
        const std::string caption = player().State().caption;
        const Report report = RunProbe();
        EXPECT_EQ(report.FindingHeads(), std::vector<std::string>{"none"}) << report.text;
        EXPECT_LOGGED(kReadOnlyRequests) << p.profile;

        const std::vector<const Block*> mains = report.Windows("main window");
        ASSERT_EQ(mains.size(), 1u) << report.text;
        const Block& main = *mains[0];
        EXPECT_NE(main.heading.find("\"Winamp v1.x\", handle 0x"), std::string::npos) << main.heading;
        EXPECT_NE(main.heading.find("(the library's)"), std::string::npos) << main.heading;
        const std::string process = main.Field("process");
        EXPECT_EQ(process.rfind(std::to_string(player().processId()) + ", ", 0), 0u) << process;
        EXPECT_NE(process.find("\\player-standin.exe, 32-bit"), std::string::npos) << process;
        EXPECT_EQ(main.Field("caption"), "\"" + caption + "\"");
        EXPECT_EQ(main.Field("bytes"), HexOf(caption));
        EXPECT_EQ(main.Field("again"), "the same 500 ms later");
        EXPECT_EQ(main.Field("version"), p.version);
        EXPECT_EQ(main.Field("status"), "1 (playing)");
        EXPECT_EQ(main.Field("length"), "3");
        EXPECT_EQ(main.Field("position"), p.position);

        const std::vector<const Block*> editors = report.Windows("playlist editor");
        ASSERT_EQ(editors.size(), 1u) << report.text;
        EXPECT_NE(editors[0]->heading.find("\"Winamp PE\""), std::string::npos);
        const std::string editor = editors[0]->heading.substr(editors[0]->heading.find("0x"), 10);
        EXPECT_EQ(main.Field("editor"), p.namesEditor ? editor + ", the playlist editor listed" : "0 (none)")
            << p.profile;
        EXPECT_EQ(main.Field("edits"), editor + ", the first playlist editor listed, of this player's process" +
                                           (p.namesEditor ? "; the one it names" : ""))
            << p.profile;
        EXPECT_NE(editors[0]->heading.find("(the library's)"), std::string::npos) << editors[0]->heading;
        EXPECT_FALSE(editors[0]->Has("version")) << "a request went to the playlist editor";
    }
}

// Each reply is the player's signed 32-bit number, shown as it came.
TEST_F(ProbeTest, ShowsEveryReplyAsThePlayerGaveIt) {
    const struct {
        const char* request;
        std::int32_t reply;
        const char* label;
        const char* shown;
    } kCases[] = {
        {"0", 0x2081, "version", "0x2081 (2.81)"},
        {"104", 3, "status", "3 (paused)"},
        {"104", 2, "status", "2 (unknown)"},
        {"104", -1, "status", "-1 (unknown)"},
        {"124", -5, "length", "-5"},
        {"125", -1, "position", "-1 (no entry)"},
        // The list is empty: no position names an entry.
        {"125", 0, "position", "0 (no entry: the playlist is empty)"},
        {"125", 0x7FFFFFFF, "position", "2147483647 (no entry: the playlist is empty)"},
        {"260", 0, "editor", "0 (none)"},
        {"260", 1, "editor", "0x00000001, no window"},
    };
    for (const auto& c : kCases) {
        player().Reset();
        player().SetReply(c.request, {c.reply});
        const Report report = RunProbe();
        const std::vector<const Block*> mains = report.Windows("main window");
        ASSERT_EQ(mains.size(), 1u) << report.text;
        EXPECT_EQ(mains[0]->Field(c.label), c.shown) << c.request << " answering " << c.reply;
        EXPECT_LOGGED(kReadOnlyRequests) << c.request;
    }
}

// A position at or beyond the end (the player's own after a removal) names
// no entry either.
TEST_F(ProbeTest, APositionBeyondTheListNamesNoEntry) {
    AddThreeSongs();
    player().SetReply("125", {3});
    const Report report = RunProbe();
    const std::vector<const Block*> mains = report.Windows("main window");
    ASSERT_EQ(mains.size(), 1u) << report.text;
    EXPECT_EQ(mains[0]->Field("position"), "3 (no entry: the playlist has 3 entries)");
}

// Both releases are the one --version names, built from one project
// version; the contract is what GetVersio answers, a number of its own.
TEST_F(ProbeTest, ReportsThisProgramTheLibraryAndTheInstallKey) {
    const ProgramRun version = RunProgram("kelotra-call.exe", "--version");
    const std::string kPrefix = "kelotra-call ";
    ASSERT_EQ(version.out.rfind(kPrefix, 0), 0u) << version.out;
    const std::string release = version.out.substr(kPrefix.size(), version.out.find_first_of("\r\n") - kPrefix.size());
    ASSERT_NE(release, Call("GetVersio", ""));
    const Report report = RunProbe();
    const Block& program = report.Named("This program");
    EXPECT_EQ(program.Field("path"), ProgramFolder() + "kelotra-call.exe");
    EXPECT_EQ(program.Field("bitness"), kOwnBitness);
    EXPECT_EQ(program.Field("release"), release);
    EXPECT_FALSE(program.Has("version")) << report.text;
    const Block& library = report.Named("Library");
    EXPECT_EQ(library.Field("path"), ProgramFolder() + "kelotra.dll");
    EXPECT_EQ(library.Field("bitness"), kOwnBitness);
    EXPECT_EQ(library.Field("release"), release);
    EXPECT_EQ(library.Field("contract"), Call("GetVersio", "") + " (GetVersio)");
    EXPECT_FALSE(library.Has("version")) << report.text;
    EXPECT_EQ(library.Field("utf-8"), "all 7 twins");
    EXPECT_EQ(library.Field("tags"), "all 4 tag commands");
    const Block& registry = report.Named("Registry HKEY_CURRENT_USER\\Software\\Winamp, default value");
    EXPECT_EQ(registry.Field("type"), "REG_SZ (1)");
    EXPECT_EQ(registry.Field("size"), std::to_string(install_.folder().size() + 1) + " bytes");
    EXPECT_EQ(registry.Field("bytes"), HexOf(install_.folder() + '\0'));
    EXPECT_EQ(registry.Field("folder"), "\"" + install_.folder() + "\"");
}

TEST_F(ProbeTest, NoPlayerIsAFindingAndNothingIsSent) {
    const struct {
        const char* windows;
        std::vector<std::string> heads;
    } kCases[] = {
        {"none", {"no player"}},
        {"playlist", {"no player"}},
        {"studio", {"Winamp 3 only"}},
        // Without the editor the list edits fail, everything else works.
        {"main", {"no playlist editor"}},
    };
    for (const auto& c : kCases) {
        player().Reset();
        player().SetWindows(c.windows);
        player().ClearLog();
        const Report report = RunProbe();
        EXPECT_EQ(report.FindingHeads(), c.heads) << report.text;
        if (std::string(c.windows) == "main") {
            EXPECT_LOGGED(kReadOnlyRequests) << c.windows;
        } else {
            EXPECT_NOTHING_LOGGED() << c.windows;
        }
    }
}

TEST_F(ProbeTest, TwoMainWindowsAreBothReportedAndTheLibrarysOneIsMarked) {
    PlaySecondOfThreeSongs();
    Standin second;
    ASSERT_TRUE(second.Start());
    second.Add("C:\\other.mp3", "Other Artist - Other Song", 100);
    second.SetStatus("playing");  // a song's caption, not the start-up one
    second.ClearLog();

    const Report report = RunProbe();
    EXPECT_EQ(report.FindingHeads(), std::vector<std::string>{"more than one main window"}) << report.text;
    EXPECT_LOGGED(kReadOnlyRequests);
    EXPECT_TRUE(LoggedEquals(second.Log(), kReadOnlyRequests));

    const std::vector<const Block*> mains = report.Windows("main window");
    ASSERT_EQ(mains.size(), 2u) << report.text;
    std::set<std::string> processes;
    for (const Block* main : mains)
        processes.insert(main->Field("process").substr(0, main->Field("process").find(',')));
    EXPECT_EQ(processes,
              (std::set<std::string>{std::to_string(player().processId()), std::to_string(second.processId())}));
    // The first main window listed is marked, and is the one the library reads.
    EXPECT_NE(mains[0]->heading.find("(the library's)"), std::string::npos) << report.text;
    EXPECT_EQ(mains[1]->heading.find("(the library's)"), std::string::npos) << report.text;
    EXPECT_EQ(mains[0]->Field("caption"), "\"" + Call("GetTitle", "force") + "\"");
    EXPECT_NE(report.findings[0].find(mains[0]->heading.substr(mains[0]->heading.find("0x"), 10)), std::string::npos)
        << report.findings[0];
    // Each player edits through the editor of its own process, whichever
    // is listed first; the library's player's is marked.
    const std::vector<const Block*> editors = report.Windows("playlist editor");
    ASSERT_EQ(editors.size(), 2u) << report.text;
    for (const Block* main : mains) {
        const std::string process = main->Field("process").substr(0, main->Field("process").find(','));
        const Block* own = editors[0]->Field("process").rfind(process + ",", 0) == 0 ? editors[0] : editors[1];
        const std::string handle = own->heading.substr(own->heading.find("0x"), 10);
        EXPECT_EQ(main->Field("edits").rfind(handle + ", ", 0), 0u) << report.text;
        EXPECT_NE(main->Field("edits").find("; the one it names"), std::string::npos) << main->Field("edits");
        const bool libraryPlayer = main == mains[0];
        EXPECT_EQ(own->heading.find("(the library's)") != std::string::npos, libraryPlayer) << report.text;
    }
    second.Stop();
}

// One player without its editor, another with nothing else: the library
// does not edit the second's list, so the first has no editor.
TEST_F(ProbeTest, APlaylistEditorOfAnotherPlayerIsNotTheLibrarys) {
    player().SetWindows("main");
    Standin second;
    ASSERT_TRUE(second.Start());
    second.SetWindows("playlist");
    second.ClearLog();

    const Report report = RunProbe();
    EXPECT_EQ(report.FindingHeads(), std::vector<std::string>{"no playlist editor"}) << report.text;
    const std::vector<const Block*> mains = report.Windows("main window");
    ASSERT_EQ(mains.size(), 1u) << report.text;
    EXPECT_EQ(mains[0]->Field("edits").rfind("none: ", 0), 0u) << report.text;
    const std::vector<const Block*> editors = report.Windows("playlist editor");
    ASSERT_EQ(editors.size(), 1u) << report.text;
    EXPECT_EQ(editors[0]->heading.find("(the library's)"), std::string::npos) << report.text;
    EXPECT_LOGGED(kReadOnlyRequests);
    EXPECT_TRUE(LoggedEquals(second.Log(), kNothingLogged));
    second.Stop();
}

// A modern skin holds the editor inside its frame, where FindWindowA does
// not see it; the main window names it, and the library finds it so.
TEST_F(ProbeTest, AnEditorInsideAModernSkinIsExplainedAndNoFinding) {
    PlaySecondOfThreeSongs();
    player().SetSkin("modern");
    player().ClearLog();
    const Report report = RunProbe();
    EXPECT_EQ(report.FindingHeads(), std::vector<std::string>{"none"}) << report.text;
    EXPECT_TRUE(report.Windows("playlist editor").empty()) << report.text;
    const std::vector<const Block*> mains = report.Windows("main window");
    ASSERT_EQ(mains.size(), 1u) << report.text;
    const std::string editor = mains[0]->Field("editor");
    EXPECT_EQ(editor.substr(10),
              ", a playlist editor inside another window (modern skin, embedded editor; the "
              "library finds it through the main window)")
        << editor;
    EXPECT_EQ(mains[0]->Field("edits"), editor.substr(0, 10) + ", the one it names");
    EXPECT_LOGGED(kReadOnlyRequests);
    // Without an editor at all, it is a finding.
    player().SetWindows("main");
    EXPECT_EQ(RunProbe().FindingHeads(), std::vector<std::string>{"no playlist editor"});
}

TEST_F(ProbeTest, AScrollingCaptionIsAFindingAndAFixedOneIsNot) {
    AddThreeSongs();
    player().SetStatus("playing");  // a song's caption, not the start-up one
    player().Do({"clock", "running"});
    player().Do({"scroll", "4"});
    const Report fixed = RunProbe();
    EXPECT_EQ(fixed.FindingHeads(), std::vector<std::string>{"none"}) << fixed.text;

    player().Do({"scroll", "on"});
    const Report scrolling = RunProbe();
    const std::vector<const Block*> mains = scrolling.Windows("main window");
    ASSERT_EQ(mains.size(), 1u) << scrolling.text;
    EXPECT_NE(mains[0]->Field("again"), mains[0]->Field("caption"));
    EXPECT_EQ(mains[0]->Field("again").front(), '"') << "the second read is shown too";
    // A rotated caption may have its marker cut in two as well.
    const std::vector<std::string> heads = scrolling.FindingHeads();
    ASSERT_FALSE(heads.empty());
    EXPECT_EQ(heads[0], "scrolling caption") << scrolling.text;
    for (std::size_t i = 1; i < heads.size(); ++i) EXPECT_EQ(heads[i], "caption without \"- Winamp\"");
    EXPECT_NE(scrolling.findings[0].find("kelotra-call now"), std::string::npos);
}

TEST_F(ProbeTest, ACaptionWithoutTheMarkerIsAFindingWhenTheListHasEntries) {
    const struct {
        bool songs;
        const char* caption;
        std::vector<std::string> heads;
    } kCases[] = {
        {true, "Artist A - Song A", {"caption without \"- Winamp\""}},
        {true, "", {"caption without \"- Winamp\""}},
        // The library's search ignores letter case, and so does the probe's.
        {true, "1. Artist A - Song A - WINAMP", {"none"}},
        // An empty list shows the player's name alone, and there is no title to cut.
        {false, "Winamp 5.9", {"none"}},
        // The player's start-up caption, also over a restored playlist, until a song plays.
        {true, "Winamp 5.9.2 Build 10042", {"none"}},
        {true, "Winamp 5.9.2 Build 10042 x", {"caption without \"- Winamp\""}},
    };
    for (const auto& c : kCases) {
        player().Reset();
        if (c.songs) AddThreeSongs();
        player().SetCaption(c.caption);
        const Report report = RunProbe();
        EXPECT_EQ(report.FindingHeads(), c.heads) << report.text;
        const std::vector<const Block*> mains = report.Windows("main window");
        ASSERT_EQ(mains.size(), 1u) << report.text;
        EXPECT_EQ(mains[0]->Field("caption"), "\"" + std::string(c.caption) + "\"");
        EXPECT_EQ(mains[0]->Field("bytes"), *c.caption == '\0' ? "(none)" : HexOf(c.caption));
        const bool startUp = std::string(c.caption) == "Winamp 5.9.2 Build 10042";
        EXPECT_EQ(mains[0]->Field("note"),
                  startUp ? "the player's start-up caption: it names no song until one plays" : "")
            << c.caption;
    }
}

TEST_F(ProbeTest, ControlBytesInACaptionShowAsDotsAndInTheHexLines) {
    AddThreeSongs();
    player().SetCaption("1. A\x01\x7F - S\xC3\xA4 - Winamp");  // the stand-in takes UTF-8
    const Report report = RunProbe();
    const Block& main = *report.Windows("main window").at(0);
    // The caption is read wide; printed to a file, the report is UTF-8 like
    // every verb's output, and its bytes are those of the UTF-8 text.
    EXPECT_EQ(main.Field("caption"), "\"1. A.. - S\xC3\xA4 - Winamp\"");
    EXPECT_EQ(main.Field("bytes"), HexOf("1. A\x01\x7F - S\xC3\xA4 - Winamp"));
}

// The player hangs once it has answered the version: the probe waits out
// one time-out, asks it nothing more, finishes and says so.
TEST_F(ProbeTest, AHungPlayerCannotHoldTheProbe) {
    AddThreeSongs();
    player().After("0", {"hang", "3000"});
    const Report report = RunProbe();
    const std::vector<const Block*> mains = report.Windows("main window");
    ASSERT_EQ(mains.size(), 1u) << report.text;
    EXPECT_EQ(mains[0]->Field("version"), "0x5092 (5.92)");
    EXPECT_EQ(mains[0]->Field("status"), "no answer within 1000 ms");
    EXPECT_FALSE(mains[0]->Has("length"));
    EXPECT_FALSE(mains[0]->Has("position"));
    EXPECT_EQ(report.FindingHeads(), std::vector<std::string>{"player not answering"}) << report.text;
    EXPECT_NE(report.findings[0].find("the status request"), std::string::npos) << report.findings[0];
    // The status request never reaches the player: the system drops a sent
    // message whose sender has stopped waiting for it.
    const Logged kVersionOnly[] = {{kMain, WM_USER, 0, 0}, {}};
    EXPECT_LOGGED(kVersionOnly);
}

std::string LongFolder(std::size_t length) { return "C:\\" + std::string(length - 3, 'w'); }

// The player closes once it has answered the version: the probe sends it
// nothing more and says why.
TEST_F(ProbeTest, APlayerThatClosesMidProbeIsSaidToHaveClosed) {
    player().After("0", {"windows", "none"});
    const Report report = RunProbe();
    const std::vector<const Block*> mains = report.Windows("main window");
    ASSERT_EQ(mains.size(), 1u) << report.text;
    EXPECT_EQ(mains[0]->Field("version"), "0x5092 (5.92)");
    EXPECT_EQ(mains[0]->Field("status"), "not sent: the window has closed");
    EXPECT_FALSE(mains[0]->Has("length"));
    EXPECT_EQ(report.FindingHeads(), std::vector<std::string>{"player closed"}) << report.text;
    const Logged kVersionOnly[] = {{kMain, WM_USER, 0, 0}, {}};
    EXPECT_LOGGED(kVersionOnly);
}

TEST_F(ProbeTest, ShowsTheInstallValueAsTheLibraryReadsIt) {
    const struct {
        const char* label;
        Registry registry;
        std::vector<std::pair<std::string, std::string>> fields;
        std::vector<std::string> heads;
    } kCases[] = {
        {"no key", kNoKey, {{"value", "none: no such key"}}, {"no install key"}},
        {"no default value", kKeyOnly, {{"value", "none: the key has no default value"}}, {"no install folder"}},
        {"a folder without winamp.exe",
         Text("C:\\nowhere"),
         {{"type", "REG_SZ (1)"},
          {"size", "11 bytes"},
          {"bytes", "43 3A 5C 6E 6F 77 68 65 72 65 00"},
          {"folder", "\"C:\\nowhere\""}},
         {"no winamp.exe"}},
        // The library takes any type's bytes as text, up to the first NUL.
        {"expandable text",
         Text("%ProgramFiles%", REG_EXPAND_SZ),
         {{"type", "REG_EXPAND_SZ (2)"}, {"folder", "\"%ProgramFiles%\""}},
         {"no winamp.exe"}},
        {"bytes without a NUL",
         Value(REG_BINARY, "C:\\x"),
         {{"type", "REG_BINARY (3)"}, {"folder", "\"C:\\x\""}},
         {"no winamp.exe"}},
        // 1,025 bytes: more than the library's buffer, so no bytes are shown.
        {"too long", Text(std::string(1024, 'w')), {{"size", "1025 bytes"}, {"bytes", ""}}, {"install value too long"}},
        // A full buffer leaves the library no room for the text's end.
        {"1,024 bytes without a NUL",
         Value(REG_BINARY, std::string(1024, 'w')),
         {{"size", "1024 bytes"}},
         {"install value too long"}},
        // With \winamp.exe and its NUL, 1,012 characters fill StartWinamp's path.
        {"1,012 characters", Text(LongFolder(1012)), {{"size", "1013 bytes"}}, {"no winamp.exe"}},
        {"1,013 characters", Text(LongFolder(1013)), {{"size", "1014 bytes"}}, {"install folder too long"}},
    };
    for (const auto& c : kCases) {
        const InstallKey key(c.registry);
        ASSERT_TRUE(key.ready()) << c.label;
        const Report report = RunProbe();
        const Block& registry = report.Named("Registry ");
        for (const auto& field : c.fields) EXPECT_EQ(registry.Field(field.first), field.second) << c.label;
        EXPECT_EQ(report.FindingHeads(), c.heads) << c.label << "\n" << report.text;
    }
}

// A copy of kelotra-call.exe in a folder of the test folder's own, with
// whatever is to stand beside it as kelotra.dll.
class LoneProgram {
public:
    LoneProgram() : folder_(ProgramFolder() + "probe-alone-" + std::to_string(GetCurrentProcessId())) {
        CreateDirectoryA(folder_.c_str(), nullptr);
        copied_ = CopyFileA((ProgramFolder() + "kelotra-call.exe").c_str(), Path("kelotra-call.exe").c_str(), FALSE);
    }
    ~LoneProgram() {
        DeleteFileA(Path("kelotra-call.exe").c_str());
        DeleteFileA(Path("kelotra.dll").c_str());
        RemoveDirectoryA(folder_.c_str());
    }
    LoneProgram(const LoneProgram&) = delete;
    LoneProgram& operator=(const LoneProgram&) = delete;

    bool copied() const { return copied_; }
    std::string Path(const std::string& name) const { return folder_ + "\\" + name; }
    // Relative to the test folder, as RunProgram takes it.
    std::string Program() const { return folder_.substr(ProgramFolder().size()) + "\\kelotra-call.exe"; }

    void PutLibrary(const std::string& bytes) const {
        HANDLE file = CreateFileA(Path("kelotra.dll").c_str(), GENERIC_WRITE, 0, nullptr, CREATE_ALWAYS, 0, nullptr);
        DWORD written = 0;
        WriteFile(file, bytes.data(), static_cast<DWORD>(bytes.size()), &written, nullptr);
        CloseHandle(file);
    }

private:
    std::string folder_;
    bool copied_ = false;
};

std::string ReadFileBytes(const std::string& path) {
    std::string bytes;
    HANDLE file = CreateFileA(path.c_str(), GENERIC_READ, FILE_SHARE_READ, nullptr, OPEN_EXISTING, 0, nullptr);
    char chunk[4096];
    DWORD count = 0;
    while (ReadFile(file, chunk, sizeof chunk, &count, nullptr) && count > 0) bytes.append(chunk, count);
    CloseHandle(file);
    return bytes;
}

// The library as built, but marked for another processor in its headers.
std::string LibraryForMachine(WORD machine) {
    std::string bytes = ReadFileBytes(ProgramFolder() + "kelotra.dll");
    IMAGE_DOS_HEADER dos;
    if (bytes.size() < sizeof dos) return bytes;
    std::memcpy(&dos, bytes.data(), sizeof dos);
    if (dos.e_lfanew < 0 || bytes.size() < static_cast<std::size_t>(dos.e_lfanew) + sizeof(DWORD) + sizeof machine) {
        return bytes;
    }
    std::memcpy(&bytes[static_cast<std::size_t>(dos.e_lfanew) + sizeof(DWORD)], &machine, sizeof machine);
    return bytes;
}

TEST_F(ProbeTest, WithoutAUsableLibraryTheProbeStillReportsAndSaysWhy) {
    const WORD otherMachine = sizeof(void*) == 8 ? IMAGE_FILE_MACHINE_I386 : IMAGE_FILE_MACHINE_AMD64;
    const std::string otherBitness = sizeof(void*) == 8 ? "32-bit" : "64-bit";
    const struct {
        const char* label;
        bool library;
        std::string bytes;
        const char* bitness;
        const char* head;
    } kCases[] = {
        {"none", false, "", "", "no library"},
        {"another bitness", true, LibraryForMachine(otherMachine), otherBitness.c_str(), "library of another bitness"},
        {"not a DLL", true, "not a DLL at all", "unknown: not a DLL", "library not loaded"},
    };
    for (const auto& c : kCases) {
        const LoneProgram lone;
        ASSERT_TRUE(lone.copied());
        if (c.library) lone.PutLibrary(c.bytes);
        const Report report = RunProbe(lone.Program());
        const Block& library = report.Named("Library");
        EXPECT_EQ(library.Field("path"), lone.Path("kelotra.dll") + " (not loaded)") << c.label;
        EXPECT_EQ(library.Field("bitness"), c.bitness) << c.label;
        EXPECT_EQ(report.FindingHeads(), std::vector<std::string>{c.head}) << c.label << "\n" << report.text;
        // The windows are reported all the same.
        EXPECT_EQ(report.Windows("main window").size(), 1u) << c.label;
    }
}

// The other verbs end with 2, and say what the system found.
TEST_F(ProbeTest, WithoutAUsableLibraryTheOtherVerbsSayWhy) {
    const WORD otherMachine = sizeof(void*) == 8 ? IMAGE_FILE_MACHINE_I386 : IMAGE_FILE_MACHINE_AMD64;
    const struct {
        const char* label;
        bool library;
        std::string bytes;
        const char* why;
    } kCases[] = {
        {"none", false, "", ": there is none"},
        {"another bitness", true, LibraryForMachine(otherMachine), ": error 193, not a DLL that this"},
        {"not a DLL", true, "not a DLL at all", ": error 193, not a DLL that this"},
    };
    for (const auto& c : kCases) {
        const LoneProgram lone;
        ASSERT_TRUE(lone.copied());
        if (c.library) lone.PutLibrary(c.bytes);
        for (const char* arguments : {"status", "GetVersio"}) {
            const ProgramRun run = RunProgram(lone.Program(), arguments);
            EXPECT_EQ(run.exitCode, 2u) << c.label << " / " << arguments;
            EXPECT_NE(run.err.find(std::string("cannot load kelotra.dll from this program's folder") + c.why),
                      std::string::npos)
                << c.label << " / " << arguments << ": " << run.err;
        }
    }
}

}  // namespace
}  // namespace e2e
