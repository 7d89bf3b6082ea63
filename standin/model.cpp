#include "standin/model.h"

#include <cstring>

#include "player/messages.h"

namespace standin {
namespace {

using kelotra::PlayerCommand;
using kelotra::PlayerRequest;

constexpr std::int32_t kWinampVersion = 0x5092;
constexpr std::int32_t kEmulationVersion = 0x2080;
constexpr std::int32_t kDefaultVolume = 200;

void CopyText(char (&buffer)[kEntryTextSize], const std::string& text) {
    const std::size_t length = text.size() < kEntryTextSize - 1 ? text.size() : kEntryTextSize - 1;
    std::memcpy(buffer, text.data(), length);
    buffer[length] = '\0';
}

}  // namespace

void Model::Reset() {
    entries_.clear();
    index_ = 0;
    status_ = Status::Stopped;
    positionMs_ = 0;
    volume_ = kDefaultVolume;
    shuffle = repeat = clockFrozen = false;
    sampleRateKhz = 44;
    bitrate = 128;
    channels = 2;
    SetProfile(Profile::Winamp);
}

void Model::SetProfile(Profile profile) {
    profile_ = profile;
    version = profile == Profile::Winamp ? kWinampVersion : kEmulationVersion;
    name = profile == Profile::Winamp ? "Winamp 5.9" : "Winamp 2.80";
}

std::int32_t Model::Request(std::int32_t number, std::int32_t argument) {
    switch (static_cast<PlayerRequest>(number)) {
        case PlayerRequest::Version: return version;
        case PlayerRequest::ClearList: Clear(); return 0;
        case PlayerRequest::PlaybackStatus: return static_cast<std::int32_t>(status_);
        case PlayerRequest::OutputTime: return OutputTime(argument);
        case PlayerRequest::JumpToTime:
            if (!Open()) return -1;
            SetPositionMs(argument);
            return 0;
        case PlayerRequest::SelectEntry: Select(argument); return 0;
        case PlayerRequest::Volume:
            if (argument == kelotra::kVolumeQuery) return volume_;
            SetVolume(argument);
            return 0;
        case PlayerRequest::ListLength: return static_cast<std::int32_t>(entries_.size());
        case PlayerRequest::ListPosition: return profile_ == Profile::Emulation ? 0 : index_;
        case PlayerRequest::StreamInfo:
            if (!Open()) return 0;
            if (argument == kelotra::kStreamSampleRate) return sampleRateKhz;
            if (argument == kelotra::kStreamBitrate) return bitrate;
            return argument == kelotra::kStreamChannels ? channels : 0;
        case PlayerRequest::Restart: return 0;
        case PlayerRequest::EntryFileAddress: return TextAddress(argument, false);
        case PlayerRequest::EntryTitleAddress: return TextAddress(argument, true);
        case PlayerRequest::QueryShuffle: return shuffle ? 1 : 0;
        case PlayerRequest::QueryRepeat: return repeat ? 1 : 0;
        case PlayerRequest::ChangeShuffle: shuffle = argument != 0; return 0;
        case PlayerRequest::ChangeRepeat: repeat = argument != 0; return 0;
        case PlayerRequest::EntryTitleWideAddress:
        case PlayerRequest::EntryFileWideAddress:
        case PlayerRequest::WindowHandle:
        case PlayerRequest::CurrentFileWideAddress:
        case PlayerRequest::CurrentTitleWideAddress: return 0;
    }
    return 0;
}

// The real player knows a stopped entry's length; the emulation answers
// only while playing.
std::int32_t Model::OutputTime(std::int32_t argument) const {
    const Entry* entry = Current();
    const bool answers = profile_ == Profile::Winamp ? true : status_ == Status::Playing;
    if (!answers || entry == nullptr) return -1;
    if (argument == kelotra::kOutputPositionMs) return Open() ? positionMs_ : -1;
    if (argument == kelotra::kOutputLengthSeconds) return entry->lengthSeconds;
    return -1;
}

// A null address for an index the list does not hold; the emulation ignores
// the index and always gives the current entry.
std::int32_t Model::TextAddress(std::int32_t index, bool title) const {
    if (profile_ == Profile::Emulation) index = index_;
    if (index < 0 || index >= static_cast<std::int32_t>(entries_.size())) return 0;
    const Entry& entry = *entries_[index];
    return static_cast<std::int32_t>(reinterpret_cast<std::intptr_t>(title ? entry.title : entry.file));
}

void Model::Press(std::uint32_t identifier) {
    switch (static_cast<PlayerCommand>(identifier)) {
        case PlayerCommand::Play: SetStatus(Status::Playing); break;
        case PlayerCommand::Stop: SetStatus(Status::Stopped); break;
        case PlayerCommand::Pause:
            if (status_ == Status::Playing)
                status_ = Status::Paused;
            else if (status_ == Status::Paused)
                status_ = Status::Playing;
            break;
        case PlayerCommand::Next: Step(1); break;
        case PlayerCommand::Previous: Step(-1); break;
    }
}

// Play starts the current entry from its beginning, as the player's button
// does even when paused. Nothing plays from an empty list.
void Model::SetStatus(Status status) {
    if (status != Status::Stopped && entries_.empty()) return;
    if (status != Status::Paused) positionMs_ = 0;
    status_ = status;
}

// Next and previous keep to the list's order, shuffle or not, so that tests
// know where they land; repeat wraps around the ends.
void Model::Step(std::int32_t by) {
    const std::int32_t count = static_cast<std::int32_t>(entries_.size());
    if (count == 0) return;
    std::int32_t next = index_ + by;
    if (next < 0) next = repeat ? count - 1 : 0;
    if (next >= count) next = repeat ? 0 : count - 1;
    index_ = next;
    positionMs_ = 0;
}

bool Model::Select(std::int32_t index) {
    if (index < 0 || index >= static_cast<std::int32_t>(entries_.size())) return false;
    index_ = index;
    positionMs_ = 0;
    return true;
}

void Model::Insert(std::int32_t position, const std::string& file, const std::string& title,
                   std::int32_t lengthSeconds) {
    auto entry = std::make_unique<Entry>();
    CopyText(entry->file, file);
    CopyText(entry->title, title);
    entry->lengthSeconds = lengthSeconds;
    const std::int32_t count = static_cast<std::int32_t>(entries_.size());
    if (position < 0 || position > count) position = count;
    entries_.insert(entries_.begin() + position, std::move(entry));
    if (count > 0 && position <= index_) ++index_;
}

// The current index stays on the same entry when one before it goes; when the
// current entry itself goes, its successor takes its place.
bool Model::Remove(std::int32_t index) {
    const std::int32_t count = static_cast<std::int32_t>(entries_.size());
    if (index < 0 || index >= count) return false;
    entries_.erase(entries_.begin() + index);
    const std::int32_t remaining = count - 1;
    if (index < index_) --index_;
    if (index_ >= remaining) index_ = remaining > 0 ? remaining - 1 : 0;
    if (entries_.empty()) SetStatus(Status::Stopped);
    return true;
}

void Model::Clear() {
    entries_.clear();
    index_ = 0;
    SetStatus(Status::Stopped);
}

void Model::Advance(std::int32_t milliseconds) {
    if (status_ != Status::Playing || clockFrozen) return;
    positionMs_ += milliseconds;
    const Entry* entry = Current();
    if (entry == nullptr || entry->lengthSeconds <= 0 || positionMs_ < entry->lengthSeconds * 1000) return;
    const bool last = index_ + 1 >= static_cast<std::int32_t>(entries_.size());
    if (last && !repeat) return SetStatus(Status::Stopped);
    Step(1);
}

const Entry* Model::Current() const {
    if (index_ < 0 || index_ >= static_cast<std::int32_t>(entries_.size())) return nullptr;
    return entries_[index_].get();
}

// "N. Title - Winamp", N counted from 1 by the player and from 0 by the
// emulation, which also shows no state marker.
std::string Model::Caption() const {
    const Entry* entry = Current();
    if (entry == nullptr) return name;
    const bool winamp = profile_ == Profile::Winamp;
    std::string caption = std::to_string(index_ + (winamp ? 1 : 0)) + ". " + entry->title + " - Winamp";
    if (winamp && status_ == Status::Paused) caption += " [Paused]";
    if (winamp && status_ == Status::Stopped) caption += " [Stopped]";
    return caption;
}

const char* StatusName(Status status) {
    switch (status) {
        case Status::Playing: return "playing";
        case Status::Paused: return "paused";
        case Status::Stopped: break;
    }
    return "stopped";
}

const char* ProfileName(Profile profile) { return profile == Profile::Winamp ? "winamp" : "emulation"; }

}  // namespace standin
