#include "standin/model.h"

namespace standin {
namespace {

constexpr std::int32_t kWinampVersion = 0x5092;
constexpr std::int32_t kWinamp2Version = 0x2081;
constexpr std::int32_t kEmulationVersion = 0x2080;
constexpr std::int32_t kDefaultVolume = 200;
constexpr std::size_t kCaptionLimit = 387;  // characters the player's caption holds

}  // namespace

void Model::Reset() {
    entries_.clear();
    position_ = 0;
    playing_ = -1;
    song_ = Song();
    status_ = Status::Stopped;
    positionMs_ = 0;
    volume_ = kDefaultVolume;
    shuffle = repeat = clockFrozen = false;
    numbering = true;
    sampleRateKhz = 44;
    bitrate = 128;
    channels = 2;
    current_ = Song();
    reported_ = Reported();
    afterClear_ = false;
    titleUpdateMs_ = -1;
    seed_ = 1;
    shuffleOrder_.clear();
    SetProfile(Profile::Winamp);
    caption_ = name;
}

void Model::SetProfile(Profile profile) {
    const bool startUpCaption = caption_ == name;
    profile_ = profile;
    version = profile == Profile::Winamp    ? kWinampVersion
              : profile == Profile::Winamp2 ? kWinamp2Version
                                            : kEmulationVersion;
    name = profile == Profile::Winamp    ? L"Winamp 5.9.2 Build 10042"
           : profile == Profile::Winamp2 ? L"Winamp 2.81"
                                         : L"Winamp 2.80";
    if (startUpCaption) caption_ = name;
}

std::int32_t Model::Request(std::int32_t number, std::int32_t argument) {
    return profile_ == Profile::Emulation ? EmulationRequest(number, argument) : WinampRequest(number, argument);
}

Pressed Model::Press(std::uint32_t identifier) {
    if (profile_ != Profile::Emulation) return WinampPress(identifier);
    EmulationPress(identifier);
    return Pressed::Done;
}

void Model::Insert(std::int32_t position, const std::vector<Entry>& entries) {
    const std::int32_t count = static_cast<std::int32_t>(entries_.size());
    const std::int32_t added = static_cast<std::int32_t>(entries.size());
    if (added == 0) return;
    if (position < 0 || position > count) position = count;
    entries_.insert(entries_.begin() + position, entries.begin(), entries.end());
    if (profile_ == Profile::Emulation) {
        if (count > 0 && position <= position_) position_ += added;
        return;
    }
    // Into an empty list the position lands on the last entry inserted.
    if (count == 0)
        position_ = added - 1;
    else if (position <= position_)
        position_ += added;
    if (playing_ >= position) playing_ += added;
    RefreshCurrentItem();
}

bool Model::Remove(std::int32_t index) {
    const std::int32_t count = static_cast<std::int32_t>(entries_.size());
    if (index < 0 || index >= count) return false;
    entries_.erase(entries_.begin() + index);
    if (profile_ == Profile::Emulation) {
        // The current entry's successor takes its place; the last one going stops play.
        const std::int32_t remaining = count - 1;
        if (index < position_) --position_;
        if (position_ >= remaining) position_ = remaining > 0 ? remaining - 1 : 0;
        if (entries_.empty()) EmulationSetStatus(Status::Stopped);
        return true;
    }
    // Its predecessor becomes current; the song plays on even when it was the one deleted.
    if (index <= position_ && position_ > 0) --position_;
    if (index == playing_)
        playing_ = -1;
    else if (index < playing_)
        --playing_;
    RefreshCurrentItem();
    return true;
}

bool Model::Clear() {
    const bool had = !entries_.empty();
    entries_.clear();
    position_ = 0;
    if (profile_ == Profile::Emulation) {
        EmulationSetStatus(Status::Stopped);
        return had;
    }
    playing_ = -1;
    afterClear_ = Open();
    return had;
}

void Model::Pass(std::int32_t milliseconds) {
    if (profile_ == Profile::Emulation) {
        if (status_ != Status::Playing) return;
        positionMs_ += milliseconds;
        const Entry* entry = AtPosition();
        if (entry == nullptr || entry->lengthSeconds <= 0 || positionMs_ < entry->lengthSeconds * 1000) return;
        const bool last = position_ + 1 >= static_cast<std::int32_t>(entries_.size());
        if (last && !repeat) return EmulationSetStatus(Status::Stopped);
        return EmulationStep(1);
    }
    if (titleUpdateMs_ >= 0) {
        titleUpdateMs_ -= milliseconds;
        if (titleUpdateMs_ <= 0) TitleUpdate();
    }
    if (status_ != Status::Playing) return;
    positionMs_ += milliseconds;
    if (song_.lengthSeconds > 0 && positionMs_ >= song_.lengthSeconds * 1000) EndOfSong();
}

bool Model::SetStatus(Status status) {
    if (profile_ == Profile::Emulation) {
        EmulationSetStatus(status);
        return status == Status::Stopped || status_ != Status::Stopped;
    }
    if (status == Status::Stopped) {
        if (Open()) Stop();
        return true;
    }
    if (status_ == Status::Stopped) {
        if (AtPosition() == nullptr) return false;
        Start(position_);
    }
    if (status == Status::Playing && status_ == Status::Paused) Pause();
    if (status == Status::Paused && status_ == Status::Playing) Pause();
    return true;
}

bool Model::Select(std::int32_t index) {
    const std::int32_t count = static_cast<std::int32_t>(entries_.size());
    if (index < 0 || index >= count) return false;
    position_ = index;
    if (profile_ == Profile::Emulation) positionMs_ = 0;
    return true;
}

void Model::Restarted() {
    status_ = Status::Stopped;
    playing_ = -1;
    song_ = Song();
    positionMs_ = 0;
    reported_ = Reported();
    afterClear_ = false;
    titleUpdateMs_ = -1;
    RefreshCurrentItem();
    caption_ = name;
}

void Model::Start(std::int32_t index) {
    Entry& entry = entries_[index];
    entry.read = true;
    position_ = index;
    playing_ = index;
    song_ = {entry.file, entry.title, entry.lengthSeconds};
    status_ = Status::Playing;
    positionMs_ = 0;
    afterClear_ = false;
    reported_ = {sampleRateKhz, bitrate, channels, true};
    RefreshCurrentItem();
    WriteCaption(Composed(L""));
}

void Model::Pause() {
    status_ = status_ == Status::Playing ? Status::Paused : Status::Playing;
    WriteCaption(Composed(status_ == Status::Paused ? L" [Paused]" : L""));
}

void Model::Stop() {
    status_ = Status::Stopped;
    playing_ = -1;
    positionMs_ = 0;
    RefreshCurrentItem();
    WriteCaption(entries_.empty() ? name : Composed(L" [Stopped]"));
}

// Always without the state marker, from the entry at the list position.
void Model::TitleUpdate() {
    titleUpdateMs_ = -1;
    if (AtPosition() == nullptr) return;
    RefreshCurrentItem();
    WriteCaption(Composed(L""));
}

void Model::RefreshCurrentItem() {
    const Entry* entry = AtPosition();
    current_ = entry == nullptr ? Song() : Song{entry->file, entry->title, entry->lengthSeconds};
}

std::wstring Model::Composed(const wchar_t* marker) const {
    std::wstring caption = numbering ? std::to_wstring(position_ + 1) + L". " : std::wstring();
    caption += current_.title + L" - Winamp" + marker;
    if (caption.size() > kCaptionLimit) caption.resize(kCaptionLimit);
    return caption;
}

std::wstring Model::Caption() const { return profile_ == Profile::Emulation ? EmulationCaption() : caption_; }

std::int32_t Model::playing() const {
    if (profile_ == Profile::Emulation) return Open() && AtPosition() != nullptr ? position_ : -1;
    return Open() ? playing_ : -1;
}

const Entry* Model::AtPosition() const {
    if (position_ < 0 || position_ >= static_cast<std::int32_t>(entries_.size())) return nullptr;
    return &entries_[position_];
}

// A small generator of its own, so that a reset brings back the same order.
std::int32_t Model::Random(std::int32_t below) {
    seed_ = seed_ * 1103515245u + 12345u;
    return below <= 0 ? 0 : static_cast<std::int32_t>((seed_ >> 16) % static_cast<std::uint32_t>(below));
}

const std::vector<std::int32_t>& Model::ShuffleOrder() {
    const std::int32_t count = static_cast<std::int32_t>(entries_.size());
    if (static_cast<std::int32_t>(shuffleOrder_.size()) == count) return shuffleOrder_;
    shuffleOrder_.resize(static_cast<std::size_t>(count));
    for (std::int32_t i = 0; i < count; ++i) shuffleOrder_[i] = i;
    for (std::int32_t i = count - 1; i > 0; --i) std::swap(shuffleOrder_[i], shuffleOrder_[Random(i + 1)]);
    return shuffleOrder_;
}

const char* StatusName(Status status) {
    switch (status) {
        case Status::Playing: return "playing";
        case Status::Paused: return "paused";
        case Status::Stopped: break;
    }
    return "stopped";
}

const char* ProfileName(Profile profile) {
    switch (profile) {
        case Profile::Winamp2: return "winamp2";
        case Profile::Emulation: return "emulation";
        case Profile::Winamp: break;
    }
    return "winamp";
}

bool ProfileNamed(const std::string& name, Profile* profile) {
    for (const Profile candidate : {Profile::Winamp, Profile::Winamp2, Profile::Emulation}) {
        if (name == ProfileName(candidate)) {
            *profile = candidate;
            return true;
        }
    }
    return false;
}

}  // namespace standin
