// The playback verbs: status, the buttons, toggle, seek, volume and the two
// switches. Each asks the library only what its answer needs.
#include "tools/kelotra-call/fields.h"
#include "tools/kelotra-call/numbers.h"
#include "tools/kelotra-call/paths.h"
#include "tools/kelotra-call/verbs.h"

namespace controller {
namespace {

constexpr char kPauseKeyword[] = "pause";
constexpr char kPlayKeyword[] = "play";

std::string NothingOpen(PlayState state) {
    return state == PlayState::kStopped ? "nothing to seek in: the player is stopped"
                                        : "nothing to seek in: the player is neither playing nor paused";
}

// Says why SetPosition refused: the player has stopped since, or it knows no
// length to seek within: a stream has none, and a song has none until the
// player has read it.
ExitCode RefuseSeek(const Context& context, bool lengthKnown) {
    const PlayState now = FetchState(*context.library);
    if (now == PlayState::kNotRunning) return ReportPlayerMissing(context.out);
    if (!IsPlaying(now)) return context.Refuse(NothingOpen(now));
    if (lengthKnown) return context.Refuse("the player did not seek (SetPosition answered 0)");
    if (IsAddress(context.library->Text(Command::GetFile))) return context.Refuse("a stream has no length to seek in");
    return context.Refuse("the player does not know the song's length yet, and seeks only within a known length");
}

std::optional<int> VolumeLevel(const Context& context) {
    return VolumeResult(context.library->Call(Command::GetVolume));
}

}  // namespace

ExitCode RunStatus(const Context& context, Args) {
    context.out.Line(StateName(context.state));
    return ExitCode::kDone;
}

// The verbs play, pause, stop, next and previous are the library's keywords.
ExitCode RunButton(const Context& context, Args) {
    if (IsWord(context.verb, kPlayKeyword) && ListLength(context) == 0) return RefuseEmptyPlaylist(context);
    return Press(context, context.verb);
}

// An empty playlist is refused in every state, as by play and jump: one rule
// that a script can rely on (pause still pauses a song that plays on after
// a clear). The pause button resumes a paused song.
ExitCode RunToggle(const Context& context, Args) {
    if (ListLength(context) == 0) return RefuseEmptyPlaylist(context);
    return Press(context, IsPlaying(context.state) ? kPauseKeyword : kPlayKeyword);
}

ExitCode RunSeek(const Context& context, Args args) {
    const std::optional<SeekTarget> target = ParseSeekTarget(args[0]);
    if (!target) {
        return context.Refuse(std::string("\"") + args[0] + "\" is not a time (seconds, +S, -S, M:SS or H:MM:SS)");
    }
    if (!IsPlaying(context.state)) return context.Refuse(NothingOpen(context.state));
    std::int64_t position = 0;
    if (target->relative) position = NumberResult(context.library->Call(Command::GetPosition)).value_or(0);
    std::optional<std::int64_t> length = NumberResult(context.library->Call(Command::GetTime));
    if (length && *length <= 0) length.reset();
    const std::int64_t second = SeekSecond(*target, position, length);
    if (context.library->Call(Command::SetPosition, std::to_string(second)) != "1") {
        return RefuseSeek(context, length.has_value());
    }
    return ExitCode::kDone;
}

ExitCode RunVolume(const Context& context, Args args) {
    if (args.count == 0) {
        const std::optional<int> level = VolumeLevel(context);
        if (!level) return ReportPlayerMissing(context.out);
        context.out.Line(std::to_string(PercentOfLevel(*level)) + "%");
        return ExitCode::kDone;
    }
    const std::optional<VolumeChange> change = ParseVolumeChange(args[0]);
    if (!change) {
        return context.Refuse(std::string("\"") + args[0] +
                              "\" is no volume (50%, +5%, -10%, or a level from 0 to 255)");
    }
    int current = 0;
    if (change->kind == VolumeChange::Kind::kRelativePercent) {
        const std::optional<int> level = VolumeLevel(context);
        if (!level) return ReportPlayerMissing(context.out);
        current = *level;
    }
    const int level = NewLevel(*change, current);
    if (context.library->Call(Command::SetVolume, std::to_string(level)) == kFailureNineHundred) {
        return ReportPlayerMissing(context.out);
    }
    return ExitCode::kDone;
}

// shuffle and repeat, the library's keywords for their switches.
ExitCode RunSwitch(const Context& context, Args args) {
    const bool show = args.count == 0;
    const char* wanted = show ? "" : args[0];
    const bool toggle = IsWord(wanted, "toggle");
    const bool on = IsWord(wanted, "on");
    if (!show && !toggle && !on && !IsWord(wanted, "off")) {
        return context.Refuse(std::string("\"") + wanted + "\" is none of on, off and toggle");
    }
    // Control flips the switch after reading it itself, and answers "0" when it cannot.
    if (toggle && context.library->Call(Command::Control, context.verb) != kFailureZero) return ExitCode::kDone;
    const std::string reply = context.library->Call(Command::GetMode, context.verb);
    if (reply == kFailureNineHundred) return ReportPlayerMissing(context.out);
    const std::optional<bool> current = SwitchResult(reply);
    if (!current) return context.Refuse("the player's switch answers " + reply + ", neither 1 nor 0");
    if (toggle) return Press(context, context.verb);  // it turned sane meanwhile
    if (show) {
        context.out.Line(*current ? "on" : "off");
        return ExitCode::kDone;
    }
    return *current == on ? ExitCode::kDone : Press(context, context.verb);
}

}  // namespace controller
