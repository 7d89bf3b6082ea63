#include "standin/model.h"

#include <algorithm>

namespace standin {
namespace {

constexpr std::int32_t kWinampVersion = 0x5092;
constexpr std::int32_t kWinamp2Version = 0x2081;
constexpr std::int32_t kEmulationVersion = 0x2080;
constexpr std::int32_t kDefaultVolume = 200;
constexpr std::size_t kCaptionLimit = 387;  // characters the player's caption holds
constexpr std::int32_t kReadEveryMs = 100;  // the editor reads one unread entry this often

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
    unknownIsOne = false;
    sampleRateKhz = 44;
    bitrate = 128;
    channels = 2;
    current_ = Song();
    listed_ = Listed();
    reported_ = Reported();
    afterClear_ = false;
    titleUpdateMs_ = -1;
    readingMs_ = 0;
    firstUnread_ = 0;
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
    const std::int32_t at = position < 0 || position > count ? count : position;
    entries_.insert(entries_.begin() + at, entries.begin(), entries.end());
    firstUnread_ = std::min(firstUnread_, static_cast<std::size_t>(at));
    if (profile_ == Profile::Emulation) {
        if (count > 0 && at <= position_) position_ += added;
        return;
    }
    // Compared with the index asked for, not where the entries went: an
    // insert past the end of an emptied list leaves the position on the
    // first new entry. One at index 0 of an empty list moves it past the new
    // entries, and the list's end brings it back onto the last.
    if (position_ >= (position < 0 ? count : position)) position_ += added;
    position_ = std::clamp(position_, 0, count + added - 1);
    if (playing_ >= at) playing_ += added;
    RefreshCurrentItem();
    CopyListed();
}

bool Model::Remove(std::int32_t index) {
    const std::int32_t count = static_cast<std::int32_t>(entries_.size());
    if (index < 0 || index >= count) return false;
    entries_.erase(entries_.begin() + index);
    if (static_cast<std::size_t>(index) < firstUnread_) --firstUnread_;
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
    CopyListed();
    return true;
}

bool Model::Clear() {
    const bool had = !entries_.empty();
    entries_.clear();
    firstUnread_ = 0;
    position_ = 0;
    if (profile_ == Profile::Emulation) {
        EmulationSetStatus(Status::Stopped);
        return had;
    }
    playing_ = -1;
    afterClear_ = true;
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
    ReadUnread(milliseconds);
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
    readingMs_ = 0;
    RefreshCurrentItem();
    listed_ = Listed();
    caption_ = name;
}

void Model::Start(std::int32_t index) {
    Entry& entry = entries_[index];
    entry.read = true;
    position_ = index;
    playing_ = index;
    song_ = {entry.file, entry.title, entry.lengthSeconds, true};
    status_ = Status::Playing;
    positionMs_ = 0;
    afterClear_ = false;
    reported_ = {sampleRateKhz, bitrate, channels, true};
    RefreshCurrentItem();
    CopyListed();
    WriteCaption(Composed(L""));
}

void Model::Pause() {
    status_ = status_ == Status::Playing ? Status::Paused : Status::Playing;
    WriteCaption(Composed(status_ == Status::Paused ? L" [Paused]" : L""));
}

// The caption keeps the number and title last copied: after a select it
// still names the song that played.
void Model::Stop() {
    Halt();
    WriteCaption(entries_.empty() ? name : Composed(L" [Stopped]"));
}

void Model::Halt() {
    status_ = Status::Stopped;
    playing_ = -1;
    positionMs_ = 0;
    ReadAtPosition();
    RefreshCurrentItem();
}

// Always without the state marker: the number of the list position, and the
// title and length of the song the player holds, which it also writes into
// the entry at the list position. Holding none (the current item empty),
// it has nothing to write.
void Model::TitleUpdate() {
    titleUpdateMs_ = -1;
    if (current_.file.empty()) return;
    const Song held = current_;
    if (AtPosition() != nullptr) {
        Entry& entry = entries_[position_];
        entry.title = held.title;
        // An unknown length written makes the entry unread; read again, it
        // is its own file's.
        if (held.read) entry.lengthSeconds = held.lengthSeconds;
        entry.read = held.read;
        firstUnread_ = std::min(firstUnread_, static_cast<std::size_t>(position_));
        RefreshCurrentItem();
    }
    listed_ = {position_ + 1, held.title};
    WriteCaption(Composed(L""));
}

// Not while the song that plays has lost its entry: the player keeps the
// copy until the next play or stop.
void Model::RefreshCurrentItem() {
    if (Open() && playing_ < 0) return;
    const Entry* entry = AtPosition();
    current_ = entry == nullptr ? Song() : Song{entry->file, entry->title, entry->lengthSeconds, entry->read};
}

// With no entry there, the old number and title stay.
void Model::CopyListed() {
    if (const Entry* entry = AtPosition()) listed_ = {position_ + 1, entry->title};
}

void Model::ReadAtPosition() {
    if (AtPosition() != nullptr) entries_[position_].read = true;
}

// The editor's timer: each tick reads the first entry not yet read, if any.
// The search goes on from where the last one ended, so a list read whole
// costs a tick nothing.
void Model::ReadUnread(std::int32_t milliseconds) {
    if (!editorOpen) return;
    for (readingMs_ += milliseconds; readingMs_ >= kReadEveryMs; readingMs_ -= kReadEveryMs) {
        while (firstUnread_ < entries_.size() && entries_[firstUnread_].read) ++firstUnread_;
        if (firstUnread_ < entries_.size()) entries_[firstUnread_].read = true;
    }
}

std::wstring Model::Composed(const wchar_t* marker) const {
    std::wstring caption = numbering ? std::to_wstring(listed_.number) + L". " : std::wstring();
    caption += listed_.title + L" - Winamp" + marker;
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
