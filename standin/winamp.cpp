// The answers of the real player (Winamp 5.9), and of Winamp 2.x, which
// differs only in knowing none of the wide requests.
#include <windows.h>

#include <algorithm>
#include <cstring>

#include "player/messages.h"
#include "standin/model.h"
#include "standin/text.h"

namespace standin {
namespace {

using kelotra::PlayerCommand;
using kelotra::PlayerRequest;

constexpr std::int32_t kTitleUpdateDelayMs = 1000;  // after a change shown in the song display
constexpr std::size_t kTitleLimit = 399;            // what the title requests give of a title
constexpr std::size_t kWideTextUnits = 1040;
constexpr std::size_t kAnsiTextSize = 2 * kWideTextUnits;

// The player's static text buffers: one for both ANSI requests, one for both
// wide ones, each overwritten by the next request; the current item's two.
char gAnsiText[kAnsiTextSize];
wchar_t gWideText[kWideTextUnits];
wchar_t gCurrentFile[kWideTextUnits];
wchar_t gCurrentTitle[kWideTextUnits];

std::int32_t AddressOf(const void* text) { return static_cast<std::int32_t>(reinterpret_cast<std::intptr_t>(text)); }

std::int32_t Hold(const std::string& text, std::size_t limit) {
    const std::size_t length = std::min({text.size(), limit, kAnsiTextSize - 1});
    std::memcpy(gAnsiText, text.data(), length);
    gAnsiText[length] = '\0';
    return AddressOf(gAnsiText);
}

std::int32_t Hold(wchar_t (&buffer)[kWideTextUnits], const std::wstring& text, std::size_t limit) {
    const std::size_t length = std::min({text.size(), limit, kWideTextUnits - 1});
    std::wmemcpy(buffer, text.data(), length);
    buffer[length] = L'\0';
    return AddressOf(buffer);
}

// Where a letter does not convert, the 8.3 short path, when the file has one.
std::string AnsiPath(const std::wstring& path) {
    bool lossless = true;
    std::string ansi = ToAnsi(path, &lossless);
    if (lossless) return ansi;
    wchar_t shortPath[kWideTextUnits];
    const DWORD length = GetShortPathNameW(path.c_str(), shortPath, kWideTextUnits);
    return length > 0 && length < kWideTextUnits ? ToAnsi(std::wstring(shortPath, length)) : ansi;
}

}  // namespace

std::int32_t Model::WinampRequest(std::int32_t number, std::int32_t argument) {
    const std::int32_t count = static_cast<std::int32_t>(entries_.size());
    const bool inList = argument >= 0 && argument < count;
    const std::int32_t unknown = UnknownAnswer();
    switch (static_cast<PlayerRequest>(number)) {
        case PlayerRequest::Version: return version;
        case PlayerRequest::ClearList: return Clear() ? 1 : 0;
        case PlayerRequest::PlaybackStatus: return static_cast<std::int32_t>(status_);
        case PlayerRequest::OutputTime:
            if (argument == kelotra::kOutputPositionMs) return Open() ? positionMs_ : -1;
            if (argument != kelotra::kOutputLengthSeconds) return -1;
            if (Open()) return song_.lengthSeconds;
            return AtPosition() != nullptr && AtPosition()->read ? AtPosition()->lengthSeconds : -1;
        case PlayerRequest::JumpToTime:
            if (!Open() || song_.lengthSeconds < 0) return -1;
            SetPositionMs(argument);
            return 0;
        case PlayerRequest::SelectEntry:
            if (count == 0)
                position_ = argument > 0 ? -1 : 0;
            else
                position_ = argument < 0 ? 0 : argument >= count ? count - 1 : argument;
            return 0;
        case PlayerRequest::Volume:
            if (argument == kelotra::kVolumeQuery) return volume_;
            volume_ = (argument % 256 + 256) % 256;
            titleUpdateMs_ = kTitleUpdateDelayMs;
            return 0;
        case PlayerRequest::ListLength: return count;
        case PlayerRequest::ListPosition: return position_;
        case PlayerRequest::StreamInfo:
            if (argument == kelotra::kStreamSampleRate) return reported_.khz;
            if (argument == kelotra::kStreamBitrate) return reported_.bitrate;
            return argument == kelotra::kStreamChannels ? reported_.channels : 0;
        case PlayerRequest::EntryFileAddress:
            return inList ? Hold(AnsiPath(entries_[argument].file), kAnsiTextSize) : 0;
        case PlayerRequest::EntryTitleAddress:
            return inList ? Hold(ToAnsiBestFit(entries_[argument].title), kTitleLimit) : 0;
        case PlayerRequest::QueryShuffle: return shuffle ? 1 : 0;
        case PlayerRequest::QueryRepeat: return repeat ? 1 : 0;
        case PlayerRequest::ChangeShuffle: ChangeSwitch(&shuffle, argument, true); return 1;
        case PlayerRequest::ChangeRepeat: ChangeSwitch(&repeat, argument, false); return 1;
        case PlayerRequest::EntryTitleWideAddress:
            if (!Wide()) return unknown;
            return inList ? Hold(gWideText, entries_[argument].title, kTitleLimit) : 0;
        case PlayerRequest::EntryFileWideAddress:
            if (!Wide()) return unknown;
            return inList ? Hold(gWideText, entries_[argument].file, kWideTextUnits) : 0;
        case PlayerRequest::CurrentFileWideAddress:
            return Wide() ? Hold(gCurrentFile, current_.file, kWideTextUnits) : unknown;
        case PlayerRequest::CurrentTitleWideAddress:
            return Wide() ? Hold(gCurrentTitle, current_.title, kTitleLimit) : unknown;
        case PlayerRequest::Restart:
        case PlayerRequest::WindowHandle:
        case PlayerRequest::ChangeRating:  // the tags' (tags.cpp)
        case PlayerRequest::QueryRating: break;
    }
    return unknown;
}

Pressed Model::WinampPress(std::uint32_t identifier) {
    switch (static_cast<PlayerCommand>(identifier)) {
        case PlayerCommand::Play:
            if (status_ == Status::Paused) {
                Pause();
            } else if (entries_.empty()) {
                if (!Open()) return Pressed::OpenFileDialog;
                // Playing on a cleared list: the stale number and title, no marker.
                Halt();
                WriteCaption(Composed(L""));
            } else {
                Start(AtPosition() != nullptr ? position_ : 0);
            }
            break;
        case PlayerCommand::Pause:
            if (Open()) Pause();
            break;
        case PlayerCommand::Stop:
            if (Open()) Stop();
            break;
        case PlayerCommand::Next: WinampStep(1); break;
        case PlayerCommand::Previous: WinampStep(-1); break;
    }
    return Pressed::Done;
}

// Playing or paused, the new entry plays; stopped, only the list position
// and the caption move, and the entry there is read. At an end without
// repeat nothing at all happens. On an empty list only the list position
// moves (shuffle: not even that).
void Model::WinampStep(std::int32_t by) {
    if (entries_.empty()) {
        if (!shuffle && by > 0) position_ = repeat ? 0 : -1;
        if (!shuffle && by < 0) position_ = repeat ? -1 : 0;
        return;
    }
    std::int32_t next = 0;
    if (!(by > 0 ? Forward(&next) : Neighbour(by, &next))) return;
    if (Open()) return Start(next);
    position_ = next;
    ReadAtPosition();
    RefreshCurrentItem();
    CopyListed();
    WriteCaption(Composed(L" [Stopped]"));
}

// The entry `by` steps from the list position, in list order or in the
// shuffle order; false at an end without repeat.
bool Model::Neighbour(std::int32_t by, std::int32_t* next) {
    const std::int32_t count = static_cast<std::int32_t>(entries_.size());
    if (count == 0) return false;
    std::int32_t place = position_;
    const std::vector<std::int32_t>* order = shuffle ? &ShuffleOrder() : nullptr;
    if (order != nullptr) {
        const auto found = std::find(order->begin(), order->end(), position_);
        place = found == order->end() ? 0 : static_cast<std::int32_t>(found - order->begin());
    }
    place += by;
    if (place < 0 || place >= count) {
        // Before the start of the shuffle order not even repeat goes on.
        if (!repeat || (order != nullptr && place < 0)) return false;
        place = (place % count + count) % count;
    }
    *next = order != nullptr ? (*order)[place] : place;
    return true;
}

// The step a song's end and Next take. Since a clear, until a song starts,
// a step in list order goes to the top of the list instead, where the step
// itself would succeed.
bool Model::Forward(std::int32_t* next) {
    if (!Neighbour(1, next)) return false;
    if (afterClear_ && !shuffle) *next = 0;
    return true;
}

// A switch changes only when it differs; shuffle turned on while stopped
// puts the list position on a random entry.
void Model::ChangeSwitch(bool* value, std::int32_t argument, bool isShuffle) {
    const bool on = argument != 0;
    if (*value == on) return;
    *value = on;
    titleUpdateMs_ = kTitleUpdateDelayMs;
    if (!isShuffle || !on) return;
    shuffleOrder_.clear();
    if (Open() || entries_.empty()) return;
    position_ = Random(static_cast<std::int32_t>(entries_.size()));
    RefreshCurrentItem();
}

// With nothing to step to (an empty list, the end without repeat),
// playback stops.
void Model::EndOfSong() {
    std::int32_t next = 0;
    if (!Forward(&next)) return Stop();
    Start(next);
}

}  // namespace standin
