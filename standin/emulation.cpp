// The known third-party emulation of the player window: one current entry
// that is also the one playing, its caption numbered from 0 without state
// markers, -1 for position and length whenever it is not playing, 0 for the
// playlist position and for every request it does not know, the entry texts
// of the current entry whatever the index.
#include <cstring>

#include "player/messages.h"
#include "standin/model.h"
#include "standin/text.h"

namespace standin {
namespace {

using kelotra::PlayerCommand;
using kelotra::PlayerRequest;

constexpr std::size_t kTextSize = 512;
char gText[kTextSize];

std::int32_t Hold(const std::wstring& text) {
    const std::string ansi = ToAnsi(text);
    const std::size_t length = ansi.size() < kTextSize - 1 ? ansi.size() : kTextSize - 1;
    std::memcpy(gText, ansi.data(), length);
    gText[length] = '\0';
    return static_cast<std::int32_t>(reinterpret_cast<std::intptr_t>(gText));
}

}  // namespace

std::int32_t Model::EmulationRequest(std::int32_t number, std::int32_t argument) {
    const Entry* entry = AtPosition();
    switch (static_cast<PlayerRequest>(number)) {
        case PlayerRequest::Version: return version;
        case PlayerRequest::ClearList: Clear(); return 0;
        case PlayerRequest::PlaybackStatus: return static_cast<std::int32_t>(status_);
        case PlayerRequest::OutputTime:
            if (status_ != Status::Playing || entry == nullptr) return -1;
            if (argument == kelotra::kOutputPositionMs) return positionMs_;
            return argument == kelotra::kOutputLengthSeconds ? entry->lengthSeconds : -1;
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
        case PlayerRequest::StreamInfo:
            if (!Open()) return 0;
            if (argument == kelotra::kStreamSampleRate) return sampleRateKhz;
            if (argument == kelotra::kStreamBitrate) return bitrate;
            return argument == kelotra::kStreamChannels ? channels : 0;
        case PlayerRequest::EntryFileAddress: return entry == nullptr ? 0 : Hold(entry->file);
        case PlayerRequest::EntryTitleAddress: return entry == nullptr ? 0 : Hold(entry->title);
        case PlayerRequest::QueryShuffle: return shuffle ? 1 : 0;
        case PlayerRequest::QueryRepeat: return repeat ? 1 : 0;
        case PlayerRequest::ChangeShuffle: shuffle = argument != 0; return 0;
        case PlayerRequest::ChangeRepeat: repeat = argument != 0; return 0;
        default: break;
    }
    return 0;
}

void Model::EmulationPress(std::uint32_t identifier) {
    switch (static_cast<PlayerCommand>(identifier)) {
        case PlayerCommand::Play: EmulationSetStatus(Status::Playing); break;
        case PlayerCommand::Stop: EmulationSetStatus(Status::Stopped); break;
        case PlayerCommand::Pause:
            if (status_ == Status::Playing)
                status_ = Status::Paused;
            else if (status_ == Status::Paused)
                status_ = Status::Playing;
            break;
        case PlayerCommand::Next: EmulationStep(1); break;
        case PlayerCommand::Previous: EmulationStep(-1); break;
    }
}

// Play starts the current entry from its beginning, also when paused.
// Nothing plays from an empty list.
void Model::EmulationSetStatus(Status status) {
    if (status != Status::Stopped && entries_.empty()) return;
    if (status != Status::Paused) positionMs_ = 0;
    status_ = status;
}

// In the list's order, shuffle or not; repeat wraps around the ends.
void Model::EmulationStep(std::int32_t by) {
    const std::int32_t count = static_cast<std::int32_t>(entries_.size());
    if (count == 0) return;
    std::int32_t next = position_ + by;
    if (next < 0) next = repeat ? count - 1 : 0;
    if (next >= count) next = repeat ? 0 : count - 1;
    position_ = next;
    positionMs_ = 0;
}

std::wstring Model::EmulationCaption() const {
    const Entry* entry = AtPosition();
    if (entry == nullptr) return name;
    return std::to_wstring(position_) + L". " + entry->title + L" - Winamp";
}

}  // namespace standin
