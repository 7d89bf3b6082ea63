/*
 * Turns the facts of a Snapshot into the values a template or a JSON object shows. FieldValue
 * picks the facts for one field and passes them through small helpers, which make a number, a text
 * or an absent value, so that a missing fact comes out as absent and not as an error. Derived
 * fields, such as artist, song and remaining, are worked out on each call and stored nowhere.
 * TakeUnsignalled serves a snapshot that is kept over time, renewing the facts that can change
 * without a signal.
 */
#include "tools/kelotra-call/snapshot.h"

#include <algorithm>

#include "tools/kelotra-call/numbers.h"

namespace controller {
namespace {

constexpr char kArtistSongSeparator[] = " - ";

// Zero is a value here and gives kNumber, unlike an empty text, which Text makes absent.
Value Number(std::optional<std::int64_t> number) {
    Value value;
    if (number) {
        value.kind = Value::Kind::kNumber;
        value.number = *number;
    }
    return value;
}

// An empty text is no value: the library answers "" where it has none (the
// file of an emptied list, a tag the file lacks).
Value Text(std::optional<std::string> text) {
    Value value;
    if (text && !text->empty()) {
        value.kind = Value::Kind::kText;
        value.text = std::move(*text);
    }
    return value;
}

// Gives a text, so position and length are formatted times while position_s and length_s stay
// plain numbers.
Value Time(std::optional<std::int64_t> seconds) {
    return Text(seconds ? std::optional<std::string>(FormatTime(*seconds)) : std::nullopt);
}

Value Switch(std::optional<bool> on) {
    return Text(on ? std::optional<std::string>(*on ? "on" : "off") : std::nullopt);
}

// The title split at its first " - ": the artist before it, the song after.
// Without one, no artist and the whole title as the song.
Value TitlePart(const std::optional<std::string>& title, bool artist) {
    if (!title) return Value{};
    const std::size_t separator = title->find(kArtistSongSeparator);
    if (separator == std::string::npos) return artist ? Value{} : Text(*title);
    // The sizeof counts the closing null, so 4 - 1 skips the three characters of the separator. "A
    // - B - C" gives the artist "A" and the song "B - C"; " - B" has an empty artist, which Text
    // makes absent.
    return Text(artist ? title->substr(0, separator) : title->substr(separator + sizeof kArtistSongSeparator - 1));
}

// Needs the length; a missing position counts as 0. A position past the end is held at zero:
// length 200 and position 205 give 0, not -5.
std::optional<std::int64_t> Remaining(const Snapshot& snapshot) {
    if (!snapshot.lengthSeconds) return std::nullopt;
    return std::max<std::int64_t>(*snapshot.lengthSeconds - snapshot.positionSeconds.value_or(0), 0);
}

// The first tag of exactly this name decides, letter case included; if its value is empty the
// result is absent.
Value TagValue(const Snapshot& snapshot, std::string_view name) {
    for (const Tag& tag : snapshot.tags) {
        if (tag.name == name) return Text(tag.value);
    }
    return Value{};
}

std::optional<std::int64_t> Percent(std::optional<int> level) {
    if (!level) return std::nullopt;
    return PercentOfLevel(*level);
}

}  // namespace

const char* StateName(PlayState state) {
    switch (state) {
        case PlayState::kNotRunning: return "Not running";
        case PlayState::kStopped: return "Stopped";
        case PlayState::kPlaying: return "Playing";
        case PlayState::kPaused: return "Paused";
        // Leaves the switch to share the last return with any number outside the enumeration.
        case PlayState::kUnknown: break;
    }
    return "Unknown";
}

// Must match kUnsignalledQueries: a query added there needs its line here. A fact that fresh lacks
// becomes absent in kept too. The state is not taken, nor are the other facts.
void TakeUnsignalled(Snapshot& kept, Snapshot&& fresh) {
    kept.title = std::move(fresh.title);
    kept.index = fresh.index;
    kept.count = fresh.count;
    kept.positionSeconds = fresh.positionSeconds;
    kept.volumeLevel = fresh.volumeLevel;
    kept.shuffle = fresh.shuffle;
    kept.repeat = fresh.repeat;
}

Value FieldValue(Field field, const Snapshot& snapshot, std::string_view tag) {
    switch (field) {
        case Field::kStatus: return Text(std::string(StateName(snapshot.state)));
        case Field::kTitle: return Text(snapshot.title);
        case Field::kArtist: return TitlePart(snapshot.title, true);
        case Field::kSong: return TitlePart(snapshot.title, false);
        case Field::kCaption: return Text(snapshot.caption);
        case Field::kPosition: return Time(snapshot.positionSeconds);
        // Absent while stopped, even if a position was fetched, so a template section around it
        // disappears.
        case Field::kElapsed: return Time(IsPlaying(snapshot.state) ? snapshot.positionSeconds : std::nullopt);
        case Field::kLength: return Time(snapshot.lengthSeconds);
        case Field::kRemaining: return Time(Remaining(snapshot));
        case Field::kPositionS: return Number(snapshot.positionSeconds);
        case Field::kLengthS: return Number(snapshot.lengthSeconds);
        case Field::kIndex: return Number(snapshot.index);
        case Field::kCount: return Number(snapshot.count);
        case Field::kFile: return Text(snapshot.file);
        case Field::kBitrate: return Number(snapshot.bitrate);
        case Field::kKhz: return Number(snapshot.khz);
        case Field::kChannels: return Number(snapshot.channels);
        case Field::kVolume: return Number(Percent(snapshot.volumeLevel));
        case Field::kShuffle: return Switch(snapshot.shuffle);
        case Field::kRepeat: return Switch(snapshot.repeat);
        case Field::kVersion: return Text(snapshot.version);
        case Field::kTag: return TagValue(snapshot, tag);
    }
    return Value{};
}

}  // namespace controller
