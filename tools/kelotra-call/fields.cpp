#include "tools/kelotra-call/fields.h"

#include "tools/kelotra-call/numbers.h"

namespace controller {
namespace {

constexpr char kSwitchOn[] = "1";
constexpr char kSwitchOff[] = "0";
constexpr char kLiveLength[] = "Live";

// "0" is also a failure here: the player stopped or went away meanwhile.
std::optional<std::int64_t> StreamFigure(const Library& library, Command command) {
    const std::string text = library.Call(command);
    if (text == kFailureZero) return std::nullopt;
    return NumberResult(text);
}

// GetTime answers "Live" for a stream and "0" for no length: neither is one.
std::optional<std::int64_t> Length(const Library& library) {
    const std::string text = library.Call(Command::GetTime);
    if (text == kLiveLength || text == kFailureZero) return std::nullopt;
    return NumberResult(text);
}

// The current entry's playlist title. "0" is the library's answer for an
// entry out of range, and also a possible title: the length tells them apart.
void FetchTitle(const Library& library, Snapshot& snapshot) {
    // The title is looked up by position, so kQueryTitle has an effect only if the index is
    // already in the snapshot.
    if (!snapshot.index) return;
    const std::string index = std::to_string(*snapshot.index);
    std::string title = library.Text(Command::GetListTitle, index);
    if (title == kFailureZero) {
        // The length is asked for only on the ambiguous "0", and then stays in the snapshot.
        if (!snapshot.count) snapshot.count = NumberResult(library.Call(Command::GetListLength));
        // With "0" for entry 5 of 4 there is no title; for entry 3 of 4 the title really is "0".
        // An unreadable length counts as 0, which drops the title.
        if (*snapshot.index > snapshot.count.value_or(0)) return;
    }
    snapshot.title = std::move(title);
}

// Entry `index`'s file, read without selecting it; none from a library
// older than GetListFile. Its "0" is a failure: a player keeps full paths
// and addresses, never a file of that name.
std::optional<std::string> EntryFile(const Library& library, std::int64_t index) {
    if (!library.Has(Command::GetListFile)) return std::nullopt;
    std::string file = library.Text(Command::GetListFile, std::to_string(index));
    if (file == kFailureZero) return std::nullopt;
    return file;
}

// Count and index come before the title because FetchTitle uses both. For an empty playlist with
// all three asked, position 1 gets title "0", the count 0 rules that title out, and the last check
// then clears the index.
void FetchPlaylist(const Library& library, unsigned needs, Snapshot& snapshot) {
    if ((needs & kQueryCount) != 0) snapshot.count = NumberResult(library.Call(Command::GetListLength));
    if ((needs & kQueryIndex) != 0) {
        snapshot.index = NumberResult(library.Call(Command::GetListPosition));
        // Positions count from 1, so anything lower means no current entry.
        if (snapshot.index && *snapshot.index < 1) snapshot.index.reset();
    }
    if ((needs & kQueryTitle) != 0) FetchTitle(library, snapshot);
    // An empty playlist still answers position 1: no entry is current then.
    if (snapshot.index && snapshot.count && *snapshot.index > *snapshot.count) snapshot.index.reset();
}

void FetchPlayback(const Library& library, unsigned needs, Snapshot& snapshot) {
    if (!IsPlaying(snapshot.state)) {
        // Stopped: rewound, and nothing open to report on.
        if ((needs & kQueryPosition) != 0) snapshot.positionSeconds = 0;
        // Caption, length, file and the stream figures stay absent, which keeps them distinct from
        // a real zero.
        return;
    }
    if ((needs & kQueryCaption) != 0) snapshot.caption = library.Text(Command::GetTitle);
    if ((needs & kQueryPosition) != 0) snapshot.positionSeconds = NumberResult(library.Call(Command::GetPosition));
    if ((needs & kQueryLength) != 0) snapshot.lengthSeconds = Length(library);
    if ((needs & kQueryFile) != 0) snapshot.file = library.Text(Command::GetFile);
    if ((needs & kQueryBitrate) != 0) snapshot.bitrate = StreamFigure(library, Command::GetBitrate);
    if ((needs & kQueryKhz) != 0) snapshot.khz = StreamFigure(library, Command::GetKhz);
    if ((needs & kQueryChannels) != 0) snapshot.channels = StreamFigure(library, Command::GetChannels);
}

void FetchTags(const Library& library, const std::vector<std::string>& tags, const std::string& entry,
               Snapshot& snapshot) {
    // Each requested tag gets an element, in the order asked, with an empty text when there is no
    // value.
    for (const std::string& name : tags) snapshot.tags.push_back({name, FetchTag(library, name, entry)});
}

void FetchSettings(const Library& library, unsigned needs, Snapshot& snapshot) {
    if ((needs & kQueryVolume) != 0) snapshot.volumeLevel = VolumeResult(library.Call(Command::GetVolume));
    if ((needs & kQueryShuffle) != 0) snapshot.shuffle = SwitchResult(library.Call(Command::GetMode, "shuffle"));
    if ((needs & kQueryRepeat) != 0) snapshot.repeat = SwitchResult(library.Call(Command::GetMode, "repeat"));
    if ((needs & kQueryVersion) != 0) {
        const std::optional<std::int64_t> version = NumberResult(library.Call(Command::GetWinampVersion, "dec"));
        // The cast loses nothing: NumberResult only widens a 32-bit number.
        if (version) snapshot.version = VersionText(static_cast<std::int32_t>(*version));
    }
}

}  // namespace

std::optional<std::int64_t> NumberResult(const std::string& text) {
    const std::optional<std::int32_t> number = ParseResultNumber(text);
    if (!number) return std::nullopt;
    return *number;
}

std::optional<bool> SwitchResult(const std::string& text) {
    if (text == kSwitchOn) return true;
    if (text == kSwitchOff) return false;
    return std::nullopt;
}

std::optional<int> VolumeResult(const std::string& text) {
    // This test has to precede the parsing, since "900" is itself a number and would pass as a
    // level. "0" is a valid level here, not a failure.
    if (text == kFailureNineHundred) return std::nullopt;
    const std::optional<std::int64_t> level = NumberResult(text);
    if (!level) return std::nullopt;
    return static_cast<int>(*level);
}

// The second call is made only when "check" gives none of the three known states, so a running
// player normally costs one call.
PlayState FetchState(const Library& library) {
    const std::string check = library.Call(Command::GetTitle, "check");
    if (check == "1") return PlayState::kStopped;
    if (check == "2") return PlayState::kPlaying;
    if (check == "3") return PlayState::kPaused;
    // "0": no player, or a status that is none of the three; "num" answers
    // "2" only for the latter (and "3" for a Winamp 3.x, which is no player).
    return library.Call(Command::GetTitle, "num") == "2" ? PlayState::kUnknown : PlayState::kNotRunning;
}

std::string FetchTag(const Library& library, const std::string& name, const std::string& entry) {
    // Without this test, Text would fall back to GetTag itself, which an older library does not
    // export.
    if (!library.Has(Command::GetTag)) return "";
    // The library takes name and entry as one argument: tag "artist" of entry 3 is asked as
    // "artist 3".
    return library.Text(Command::GetTag, entry.empty() ? name : name + " " + entry);
}

Snapshot FetchSnapshot(const Library& library, unsigned needs, const std::vector<std::string>& tags) {
    Snapshot snapshot;
    snapshot.state = FetchState(library);
    if (snapshot.state == PlayState::kNotRunning) return snapshot;
    FetchPlaylist(library, needs, snapshot);
    FetchPlayback(library, needs, snapshot);
    FetchSettings(library, needs, snapshot);
    FetchTags(library, tags, "", snapshot);
    return snapshot;
}

Snapshot FetchEntry(const Library& library, unsigned needs, const std::vector<std::string>& tags, PlayState state,
                    std::int64_t index, std::int64_t count) {
    Snapshot snapshot;
    snapshot.state = state;
    snapshot.index = index;
    snapshot.count = count;
    if ((needs & kQueryTitle) != 0) FetchTitle(library, snapshot);
    if ((needs & kQueryFile) != 0) snapshot.file = EntryFile(library, index);
    FetchTags(library, tags, std::to_string(index), snapshot);
    return snapshot;
}

}  // namespace controller
