// The stand-in's player: a playlist, a current entry, a status, a position
// that runs while playing, the volume and the two switches. It answers the
// player's requests from this state alone and knows nothing of windows.
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

namespace standin {

// Each entry's texts live in buffers of their own that never move while the
// entry exists: a client reads them out of this process by address.
inline constexpr std::size_t kEntryTextSize = 512;

struct Entry {
    char file[kEntryTextSize] = {};
    char title[kEntryTextSize] = {};
    std::int32_t lengthSeconds = 0;  // -1: a stream
};

enum class Status : std::int32_t { Stopped = 0, Playing = 1, Paused = 3 };

// The real player, or the known third-party emulation of its window.
enum class Profile { Winamp, Emulation };

class Model {
public:
    Model() { Reset(); }
    void Reset();

    // The answer to a WM_USER request to the main window.
    std::int32_t Request(std::int32_t number, std::int32_t argument);
    // A WM_COMMAND button; other identifiers change nothing.
    void Press(std::uint32_t identifier);

    // Inserts before `position`, or appends when it lies outside the list.
    // Texts longer than their buffers are cut.
    void Insert(std::int32_t position, const std::string& file, const std::string& title, std::int32_t lengthSeconds);
    void Add(const std::string& file, const std::string& title, std::int32_t lengthSeconds) {
        Insert(-1, file, title, lengthSeconds);
    }
    // Removes by 0-based index; false when there is no such entry.
    bool Remove(std::int32_t index);
    void Clear();

    // Lets time pass: the position runs while playing unless the clock is
    // frozen, and an entry that ends moves play on to the next one.
    void Advance(std::int32_t milliseconds);

    void SetProfile(Profile profile);
    void SetStatus(Status status);
    bool Select(std::int32_t index);
    void SetPositionMs(std::int32_t milliseconds) { positionMs_ = milliseconds < 0 ? 0 : milliseconds; }
    void SetVolume(std::int32_t level) { volume_ = level < 0 ? 0 : level > 255 ? 255 : level; }

    // The caption, before any scrolling.
    std::string Caption() const;

    Profile profile() const { return profile_; }
    Status status() const { return status_; }
    std::int32_t index() const { return index_; }
    std::int32_t positionMs() const { return positionMs_; }
    std::int32_t volume() const { return volume_; }
    const std::vector<std::unique_ptr<Entry>>& entries() const { return entries_; }
    const Entry* Current() const;

    // Plain settings, read and written as they are.
    bool shuffle = false;
    bool repeat = false;
    bool clockFrozen = false;
    std::int32_t version = 0;
    std::string name;  // the caption of a stopped player with an empty list
    std::int32_t sampleRateKhz = 0;
    std::int32_t bitrate = 0;
    std::int32_t channels = 0;

private:
    bool Open() const { return status_ != Status::Stopped; }
    std::int32_t OutputTime(std::int32_t argument) const;
    std::int32_t TextAddress(std::int32_t index, bool title) const;
    void Step(std::int32_t by);

    Profile profile_ = Profile::Winamp;
    std::vector<std::unique_ptr<Entry>> entries_;
    std::int32_t index_ = 0;
    Status status_ = Status::Stopped;
    std::int32_t positionMs_ = 0;
    std::int32_t volume_ = 0;
};

const char* StatusName(Status status);
const char* ProfileName(Profile profile);

}  // namespace standin
