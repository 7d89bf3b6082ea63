// The control commands: each takes its fields (separated by tabs in the
// command text) and changes or reports the stand-in's state.
#include <cerrno>
#include <cstdlib>
#include <string>
#include <vector>

#include "standin/control.h"
#include "standin/playlist_file.h"
#include "standin/screenshot.h"
#include "standin/standin.h"
#include "standin/text.h"
#include "standin/windows.h"

namespace standin {
namespace {

using Fields = std::vector<std::string>;

// Decimal, or hexadecimal with 0x; anything that fits in 32 bits.
bool Number(const std::string& text, std::int32_t* value) {
    // An empty text has to go first: strtoll would stop at once on its terminating NUL, which the
    // check below takes for a number read to its end, and the result would be 0.
    if (text.empty()) return false;
    char* end = nullptr;
    // strtoll sets errno on overflow but does not clear it on success, so a value left by an
    // earlier call would turn down a good number.
    errno = 0;
    // Base 0 lets the prefix choose the base: 0x10 gives 16, and a leading 0 means octal, so 010
    // gives 8.
    const long long parsed = std::strtoll(text.c_str(), &end, 0);
    // The range runs from the lowest signed to the highest unsigned 32-bit value, so a number may
    // be written either way: 4294967295 and 0xFFFFFFFF both come out as -1. Trailing characters,
    // as in "12ms", leave `end` short of the NUL and are refused.
    if (errno != 0 || *end != '\0' || parsed < INT32_MIN || parsed > UINT32_MAX) return false;
    *value = static_cast<std::int32_t>(static_cast<std::uint32_t>(parsed));
    return true;
}

// Strict on purpose of the message it gives: anything but the two digits is refused, and `value`
// is then left as it was, so callers can pass a field of the model directly.
bool Switch(const std::string& text, bool* value, std::string* reply) {
    if (text != "0" && text != "1") return Refuse(reply, "expected 0 or 1, got '" + text + "'");
    *value = text == "1";
    return true;
}

bool NumberField(const std::string& text, std::int32_t* value, std::string* reply) {
    return Number(text, value) || Refuse(reply, "not a number: '" + text + "'");
}

// The list is the complete set of windows wanted, not an addition to those present. It is read to
// its end before any window changes, so an unknown name leaves them all as they were.
bool SetWindows(const Fields& args, std::string* reply) {
    bool wanted[3] = {};
    for (const std::string& name : Split(args[0], ',')) {
        WindowKind kind;
        if (name.empty() || name == "none") continue;
        if (!KindNamed(name, &kind)) return Refuse(reply, "no window kind '" + name + "'");
        wanted[static_cast<int>(kind)] = true;
    }
    // Goes through the kinds rather than the names given, so that a kind left out is taken away;
    // "none" alone leaves the whole array false and removes them all.
    for (const WindowKind kind : kWindowKinds) SetPresent(kind, wanted[static_cast<int>(kind)]);
    return true;
}

bool ShowOrHide(const Fields& args, std::string* reply, bool show) {
    WindowKind kind;
    if (!KindNamed(args[0], &kind)) return Refuse(reply, "no window kind '" + args[0] + "'");
    SetShown(kind, show);
    return true;
}

// Command texts carry UTF-8, while file names, titles and captions are kept as wide strings; this
// is the way in, and ToUtf8 in the reports is the way out.
bool TextField(const std::string& text, std::wstring* wide, std::string* reply) {
    return FromUtf8(text, wide) || Refuse(reply, "not UTF-8: '" + text + "'");
}

bool SetProfile(const Fields& args, std::string* reply) {
    Profile profile = Profile::Winamp;
    if (!ProfileNamed(args[0], &profile)) return Refuse(reply, "profiles are winamp, winamp2 and emulation");
    App().model.SetProfile(profile);
    ApplyCharacterSet();
    return true;
}

bool SetSkin(const Fields& args, std::string* reply) {
    if (args[0] != "classic" && args[0] != "modern") return Refuse(reply, "skins are classic and modern");
    App().skin = args[0] == "modern" ? Skin::Modern : Skin::Classic;
    HostEditor();
    return true;
}

bool AddEntry(const Fields& args, std::string* reply) {
    // The table can state only a least and a most number of fields, so the gap between them is
    // refused here: a title needs its length with it.
    if (args.size() == 2) return Refuse(reply, "add FILE, or add FILE TITLE LENGTH [FIELD=VALUE]...");
    std::wstring file;
    if (!TextField(args[0], &file, reply)) return false;
    Entry entry = EntryFor(file);
    if (args.size() >= 3) {
        // Title and length are checked before the tag fields, which start at index 3. The entry is
        // still a local copy at this point, so a refusal adds nothing to the list.
        if (!TextField(args[1], &entry.title, reply) || !NumberField(args[2], &entry.lengthSeconds, reply) ||
            !SetTagFields(file, args, 3, reply)) {
            return false;
        }
        // Without this, EntriesText would show the length just given as -1.
        entry.read = true;
    }
    App().model.Add(entry);
    return true;
}

bool Load(const Fields& args, std::string* reply) {
    std::wstring path;
    std::vector<Entry> entries;
    if (!TextField(args[0], &path, reply)) return false;
    // The file is read into a separate vector first, so one that cannot be read leaves the list
    // unchanged.
    if (!ReadPlaylist(path, &entries)) return Refuse(reply, "cannot read " + args[0]);
    App().model.Insert(-1, entries);
    return true;
}

bool SetStatus(const Fields& args, std::string* reply) {
    Model& model = App().model;
    bool done = false;
    if (args[0] == "stopped")
        done = model.SetStatus(Status::Stopped);
    else if (args[0] == "playing")
        done = model.SetStatus(Status::Playing);
    else if (args[0] == "paused")
        done = model.SetStatus(Status::Paused);
    else
        return Refuse(reply, "statuses are stopped, playing and paused");
    // A known status can still be turned down by the model; that is told apart from a misspelt
    // one, which has already returned above.
    return done || Refuse(reply, "nothing to play at the list position");
}

// The first field is the key and the rest are its numbers: with the fields K, 1 and 2, the script
// gets K and {1, 2}. All are parsed before the script is touched, and a key alone passes an empty
// list.
bool SetReply(const Fields& args, std::string* reply) {
    std::vector<std::int32_t> values;
    for (std::size_t i = 1; i < args.size(); ++i) {
        std::int32_t value = 0;
        if (!NumberField(args[i], &value, reply)) return false;
        values.push_back(value);
    }
    App().script.SetReply(args[0], values);
    return true;
}

// The words are tried before the number, and leave `offset` at 0, so "off" and "on" also reset the
// stored offset. "12" fixes it at 12; "-1", or 4294967295, which Number turns into -1, is refused
// before the offset is stored.
bool SetScroll(const Fields& args, std::string* reply) {
    Standin& app = App();
    std::int32_t offset = 0;
    if (args[0] == "off")
        app.scroll = Scroll::Off;
    else if (args[0] == "on")
        app.scroll = Scroll::Running;
    else if (Number(args[0], &offset) && offset >= 0)
        app.scroll = Scroll::Fixed;
    else
        return Refuse(reply, "scroll off, on, or a fixed offset");
    app.scrollOffset = static_cast<std::size_t>(offset);
    return true;
}

// Declared ahead because the two depend on each other: AddTrigger looks names up in the command
// table, and the table holds AddTrigger.
bool KnownCommand(const std::string& name);

bool AddTrigger(const Fields& args, std::string* reply) {
    if (!KnownCommand(args[1])) return Refuse(reply, "unknown command '" + args[1] + "'");
    std::string command = args[1];
    // Puts the tabs back that RunCommand split at, so the stored text is a command again: the
    // fields X, add, a.mp3 store "add", a tab and "a.mp3" under X. Only the name has been checked
    // by now, not the number of fields.
    for (std::size_t i = 2; i < args.size(); ++i) command += '\t' + args[i];
    App().script.AddTrigger(args[0], command);
    return true;
}

// Lists the kinds that have a window, without asking whether it is shown. The form is the one the
// "windows" command takes: names joined by commas, or "none".
std::string WindowList() {
    std::string list;
    for (const WindowKind kind : kWindowKinds) {
        if (WindowOf(kind) == nullptr) continue;
        if (!list.empty()) list += ',';
        list += KindName(kind);
    }
    return list.empty() ? "none" : list;
}

std::string StateText() {
    const Standin& app = App();
    const Model& model = app.model;
    return "windows=" + WindowList() + "\nprofile=" + ProfileName(model.profile()) +
           "\nskin=" + (app.skin == Skin::Modern ? "modern" : "classic") + "\nstatus=" + StatusName(model.status()) +
           "\nindex=" + std::to_string(model.index()) + "\nplaying=" + std::to_string(model.playing()) +
           "\ncount=" + std::to_string(model.entries().size()) + "\nposition=" + std::to_string(model.positionMs()) +
           "\nvolume=" + std::to_string(model.volume()) + "\nshuffle=" + (model.shuffle ? "1" : "0") +
           "\nrepeat=" + (model.repeat ? "1" : "0") + "\nnumbering=" + (model.numbering ? "on" : "off") +
           "\nversion=" + std::to_string(model.version) + "\nclock=" + (model.clockFrozen ? "frozen" : "running") +
           "\ncaption=" + ToUtf8(app.ShownCaption()) + "\n";
}

// A length the player has not read yet shows as -1, as it would answer it.
std::string EntriesText() {
    std::string text;
    for (const Entry& entry : App().model.entries()) {
        // The condition groups as (read or negative): an unread entry of 200 seconds shows -1, a
        // read one 200, and a negative length shows as it is, read or not.
        const std::int32_t length = entry.read || entry.lengthSeconds < 0 ? entry.lengthSeconds : -1;
        text += ToUtf8(entry.file) + '\t' + ToUtf8(entry.title) + '\t' + std::to_string(length) + '\n';
    }
    return text;
}

// RunCommand compares the field count with `least` and `most` before it calls `run`, so a handler
// may index its first `least` fields without a check. Fields beyond those are optional and need a
// test of the size.
struct Command {
    const char* name;
    std::size_t least;  // fields after the name
    std::size_t most;
    bool (*run)(const Fields& args, std::string* reply);
};

constexpr std::size_t kAny = 1000;

// A row here is all a new command needs: both RunCommand and KnownCommand search this table by
// exact, case-sensitive name, and the first match wins.
const Command kCommands[] = {
    // As started means shown too: a window hidden before comes back.
    {"reset", 0, 1,
     [](const Fields& a, std::string* r) {
         // Checked before anything is closed or reset, so a misspelt option has no effect.
         if (!a.empty() && a[0] != "frozen") return Refuse(r, "reset, or reset frozen");
         CloseOpenDialog();
         App().Reset();
         // In the same command, so that no tick lets time pass before the freeze.
         App().model.clockFrozen = !a.empty();
         ApplyCharacterSet();
         HostEditor();
         // The braces make one field, which SetWindows splits at the comma; kinds not named in it
         // are removed. Presence comes first, then showing, since a window that already existed
         // may be hidden.
         return SetWindows({"main,playlist"}, r) && ShowOrHide({"main"}, r, true) && ShowOrHide({"playlist"}, r, true);
     }},
    {"windows", 1, 1, SetWindows},
    {"show", 1, 1, [](const Fields& a, std::string* r) { return ShowOrHide(a, r, true); }},
    {"hide", 1, 1, [](const Fields& a, std::string* r) { return ShowOrHide(a, r, false); }},
    {"profile", 1, 1, SetProfile},
    {"skin", 1, 1, SetSkin},
    {"numbering", 1, 1,
     [](const Fields& a, std::string* r) {
         if (a[0] != "on" && a[0] != "off") return Refuse(r, "numbering on or off");
         App().model.numbering = a[0] == "on";
         return true;
     }},
    {"clear", 0, 0,
     [](const Fields&, std::string*) {
         App().model.Clear();
         return true;
     }},
    {"add", 1, kAny, AddEntry},
    {"load", 1, 1, Load},
    {"tag", 2, 3, TagCommand},
    {"tags", 1, 1, TagsCommand},
    {"status", 1, 1, SetStatus},
    {"select", 1, 1,
     [](const Fields& a, std::string* r) {
         std::int32_t index = 0;
         // Two different refusals: a text that is no number never reaches Select, and a number
         // that Select rejects is reported as a missing entry.
         return NumberField(a[0], &index, r) && (App().model.Select(index) || Refuse(r, "no entry " + a[0]));
     }},
    {"position", 1, 1,
     [](const Fields& a, std::string* r) {
         std::int32_t ms = 0;
         if (!NumberField(a[0], &ms, r)) return false;
         App().model.SetPositionMs(ms);
         return true;
     }},
    {"clock", 1, 1,
     [](const Fields& a, std::string* r) {
         if (a[0] != "frozen" && a[0] != "running") return Refuse(r, "clock frozen or running");
         App().model.clockFrozen = a[0] == "frozen";
         return true;
     }},
    {"advance", 1, 1,
     [](const Fields& a, std::string* r) {
         std::int32_t ms = 0;
         if (!NumberField(a[0], &ms, r)) return false;
         // Tested after conversion to signed, so 4294967295 is refused as well, being -1 by then.
         if (ms < 0) return Refuse(r, "the clock does not run back");
         App().model.Pass(ms);
         return true;
     }},
    {"volume", 1, 1,
     [](const Fields& a, std::string* r) {
         std::int32_t level = 0;
         if (!NumberField(a[0], &level, r)) return false;
         App().model.SetVolume(level);
         return true;
     }},
    {"shuffle", 1, 1, [](const Fields& a, std::string* r) { return Switch(a[0], &App().model.shuffle, r); }},
    {"repeat", 1, 1, [](const Fields& a, std::string* r) { return Switch(a[0], &App().model.repeat, r); }},
    {"version", 1, 1, [](const Fields& a, std::string* r) { return NumberField(a[0], &App().model.version, r); }},
    {"name", 1, 1,
     [](const Fields& a, std::string* r) {
         std::wstring name;
         if (!TextField(a[0], &name, r)) return false;
         App().model.SetName(name);
         return true;
     }},
    {"stream", 3, 3,
     [](const Fields& a, std::string* r) {
         std::int32_t khz = 0, rate = 0, count = 0;
         // All three are parsed into locals first, so one bad number leaves the stream as it was.
         if (!NumberField(a[0], &khz, r) || !NumberField(a[1], &rate, r) || !NumberField(a[2], &count, r)) {
             return false;
         }
         App().model.SetStream(khz, rate, count);
         return true;
     }},
    {"reply", 1, kAny, SetReply},
    {"caption", 0, 1,
     [](const Fields& a, std::string* r) {
         std::wstring caption;
         if (!a.empty() && !TextField(a[0], &caption, r)) return false;
         // Whether a field is there decides, not what it holds: an empty field fixes the caption
         // to an empty text, while no field at all ends the fixing and clears the stored text.
         App().fixedCaption = !a.empty();
         App().caption = caption;
         return true;
     }},
    {"scroll", 1, 1, SetScroll},
    {"after", 2, kAny, AddTrigger},
    {"hang", 1, 1,
     [](const Fields& a, std::string* r) {
         std::int32_t ms = 0;
         if (!NumberField(a[0], &ms, r)) return false;
         HangAfterReply(ms);
         return true;
     }},
    {"sleep", 1, 1,
     [](const Fields& a, std::string* r) {
         std::int32_t ms = 0;
         if (!NumberField(a[0], &ms, r)) return false;
         // Blocks the calling thread inside the command, so the refresh and the return to the
         // caller wait too: 500 holds both back half a second.
         Sleep(static_cast<DWORD>(ms));
         return true;
     }},
    {"closing", 1, 1,
     [](const Fields& a, std::string* r) {
         if (a[0] != "allowed" && a[0] != "refused") return Refuse(r, "closing allowed or refused");
         App().closingRefused = a[0] == "refused";
         return true;
     }},
    {"unknown", 1, 1, [](const Fields& a, std::string* r) { return Switch(a[0], &App().model.unknownIsOne, r); }},
    {"on-close", 1, 1,
     [](const Fields& a, std::string* r) {
         if (a[0] != "exit" && a[0] != "stay") return Refuse(r, "on-close exit or stay");
         App().exitOnClose = a[0] == "exit";
         return true;
     }},
    {"screenshot", 1, 1, [](const Fields& a, std::string* r) { return SaveScreenshot(a[0], r); }},
    {"log", 0, 0,
     [](const Fields&, std::string* r) {
         *r = App().log.Text();
         return true;
     }},
    {"log-clear", 0, 0,
     [](const Fields&, std::string*) {
         App().log.Clear();
         return true;
     }},
    {"state", 0, 0,
     [](const Fields&, std::string* r) {
         *r = StateText();
         return true;
     }},
    {"entries", 0, 0,
     [](const Fields&, std::string* r) {
         *r = EntriesText();
         return true;
     }},
    {"quit", 0, 0,
     [](const Fields&, std::string*) {
         // Only posts the quit message: this command still returns normally and is followed by a
         // refresh, and the message loop ends later. "exit" below ends the process on the spot.
         PostQuitMessage(0);
         return true;
     }},
    // As a player that crashes: gone in the middle of a message, which then
    // has no answer.
    {"exit", 0, 0, [](const Fields&, std::string*) -> bool { ExitProcess(0); }},
};

bool KnownCommand(const std::string& name) {
    for (const Command& command : kCommands) {
        if (name == command.name) return true;
    }
    return false;
}

}  // namespace

// Runs one command text and gives true when it was carried out. `reply` may be null when the
// caller wants no answer; otherwise it is emptied first and then holds the command's output or the
// reason for a refusal.
bool RunCommand(const std::string& text, std::string* reply) {
    FinishRestart();
    std::string ignored;
    if (reply == nullptr) reply = &ignored;
    reply->clear();
    Fields fields = Split(text, '\t');
    const std::string name = fields[0];
    // With the name gone, a handler's args[0] is the first field after it, and the count compared
    // below leaves the name out.
    fields.erase(fields.begin());
    for (const Command& command : kCommands) {
        if (name != command.name) continue;
        if (fields.size() < command.least || fields.size() > command.most) {
            return Refuse(reply, "wrong number of fields for '" + name + "'");
        }
        const bool done = command.run(fields, reply);
        // Done after a refusal by the handler too, but not for an unknown name or a wrong field
        // count, which return without having run anything.
        Refresh();
        return done;
    }
    return Refuse(reply, "unknown command '" + name + "'");
}

}  // namespace standin
