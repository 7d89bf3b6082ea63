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
#include "standin/windows.h"

namespace standin {
namespace {

using Fields = std::vector<std::string>;

// Decimal, or hexadecimal with 0x; anything that fits in 32 bits.
bool Number(const std::string& text, std::int32_t* value) {
    if (text.empty()) return false;
    char* end = nullptr;
    errno = 0;
    const long long parsed = std::strtoll(text.c_str(), &end, 0);
    if (errno != 0 || *end != '\0' || parsed < INT32_MIN || parsed > UINT32_MAX) return false;
    *value = static_cast<std::int32_t>(static_cast<std::uint32_t>(parsed));
    return true;
}

bool Switch(const std::string& text, bool* value, std::string* reply) {
    if (text != "0" && text != "1") return Refuse(reply, "expected 0 or 1, got '" + text + "'");
    *value = text == "1";
    return true;
}

bool NumberField(const std::string& text, std::int32_t* value, std::string* reply) {
    return Number(text, value) || Refuse(reply, "not a number: '" + text + "'");
}

bool SetWindows(const Fields& args, std::string* reply) {
    bool wanted[3] = {};
    for (const std::string& name : Split(args[0], ',')) {
        WindowKind kind;
        if (name.empty() || name == "none") continue;
        if (!KindNamed(name, &kind)) return Refuse(reply, "no window kind '" + name + "'");
        wanted[static_cast<int>(kind)] = true;
    }
    for (const WindowKind kind : kWindowKinds) SetPresent(kind, wanted[static_cast<int>(kind)]);
    return true;
}

bool ShowOrHide(const Fields& args, std::string* reply, bool show) {
    WindowKind kind;
    if (!KindNamed(args[0], &kind)) return Refuse(reply, "no window kind '" + args[0] + "'");
    if (HWND window = WindowOf(kind)) ShowWindow(window, show ? SW_SHOWNOACTIVATE : SW_HIDE);
    return true;
}

bool SetProfile(const Fields& args, std::string* reply) {
    if (args[0] == "winamp")
        App().model.SetProfile(Profile::Winamp);
    else if (args[0] == "emulation")
        App().model.SetProfile(Profile::Emulation);
    else
        return Refuse(reply, "profiles are winamp and emulation");
    return true;
}

bool AddEntry(const Fields& args, std::string* reply) {
    if (args.size() == 1) {
        AddFile(App().model, -1, args[0]);
        return true;
    }
    if (args.size() != 3) return Refuse(reply, "add FILE, or add FILE TITLE LENGTH");
    std::int32_t length = 0;
    if (!NumberField(args[2], &length, reply)) return false;
    App().model.Add(args[0], args[1], length);
    return true;
}

bool SetStatus(const Fields& args, std::string* reply) {
    Model& model = App().model;
    if (args[0] == "stopped")
        model.SetStatus(Status::Stopped);
    else if (args[0] == "playing")
        model.SetStatus(Status::Playing);
    else if (args[0] == "paused")
        model.SetStatus(Status::Paused);
    else
        return Refuse(reply, "statuses are stopped, playing and paused");
    if (args[0] != "stopped" && model.status() == Status::Stopped) return Refuse(reply, "the playlist is empty");
    return true;
}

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

bool KnownCommand(const std::string& name);

bool AddTrigger(const Fields& args, std::string* reply) {
    if (!KnownCommand(args[1])) return Refuse(reply, "unknown command '" + args[1] + "'");
    std::string command = args[1];
    for (std::size_t i = 2; i < args.size(); ++i) command += '\t' + args[i];
    App().script.AddTrigger(args[0], command);
    return true;
}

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
           "\nstatus=" + StatusName(model.status()) + "\nindex=" + std::to_string(model.index()) +
           "\ncount=" + std::to_string(model.entries().size()) + "\nposition=" + std::to_string(model.positionMs()) +
           "\nvolume=" + std::to_string(model.volume()) + "\nshuffle=" + (model.shuffle ? "1" : "0") +
           "\nrepeat=" + (model.repeat ? "1" : "0") + "\nversion=" + std::to_string(model.version) +
           "\nclock=" + (model.clockFrozen ? "frozen" : "running") + "\ncaption=" + app.ShownCaption() + "\n";
}

std::string EntriesText() {
    std::string text;
    for (const auto& entry : App().model.entries()) {
        text += std::string(entry->file) + '\t' + entry->title + '\t' + std::to_string(entry->lengthSeconds) + '\n';
    }
    return text;
}

struct Command {
    const char* name;
    std::size_t least;  // fields after the name
    std::size_t most;
    bool (*run)(const Fields& args, std::string* reply);
};

constexpr std::size_t kAny = 1000;

const Command kCommands[] = {
    // As started means shown too: a window hidden before comes back.
    {"reset", 0, 0,
     [](const Fields&, std::string* r) {
         App().Reset();
         return SetWindows({"main,playlist"}, r) && ShowOrHide({"main"}, r, true) && ShowOrHide({"playlist"}, r, true);
     }},
    {"windows", 1, 1, SetWindows},
    {"show", 1, 1, [](const Fields& a, std::string* r) { return ShowOrHide(a, r, true); }},
    {"hide", 1, 1, [](const Fields& a, std::string* r) { return ShowOrHide(a, r, false); }},
    {"profile", 1, 1, SetProfile},
    {"clear", 0, 0,
     [](const Fields&, std::string*) {
         App().model.Clear();
         return true;
     }},
    {"add", 1, 3, AddEntry},
    {"load", 1, 1,
     [](const Fields& a, std::string* r) {
         return LoadPlaylist(App().model, a[0]) || Refuse(r, "cannot read " + a[0]);
     }},
    {"status", 1, 1, SetStatus},
    {"select", 1, 1,
     [](const Fields& a, std::string* r) {
         std::int32_t index = 0;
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
     [](const Fields& a, std::string*) {
         App().model.name = a[0];
         return true;
     }},
    {"stream", 3, 3,
     [](const Fields& a, std::string* r) {
         Model& m = App().model;
         return NumberField(a[0], &m.sampleRateKhz, r) && NumberField(a[1], &m.bitrate, r) &&
                NumberField(a[2], &m.channels, r);
     }},
    {"reply", 1, kAny, SetReply},
    {"caption", 0, 1,
     [](const Fields& a, std::string*) {
         App().fixedCaption = !a.empty();
         App().caption = a.empty() ? std::string() : a[0];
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
         Sleep(static_cast<DWORD>(ms));
         return true;
     }},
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

bool RunCommand(const std::string& text, std::string* reply) {
    std::string ignored;
    if (reply == nullptr) reply = &ignored;
    reply->clear();
    Fields fields = Split(text, '\t');
    const std::string name = fields[0];
    fields.erase(fields.begin());
    for (const Command& command : kCommands) {
        if (name != command.name) continue;
        if (fields.size() < command.least || fields.size() > command.most) {
            return Refuse(reply, "wrong number of fields for '" + name + "'");
        }
        const bool done = command.run(fields, reply);
        Refresh();
        return done;
    }
    return Refuse(reply, "unknown command '" + name + "'");
}

}  // namespace standin
