// The stand-in's player: a playlist, a list position, the song that plays
// (which need not be the entry at the list position), a status, a position
// that runs with the stand-in's clock, the volume, the two switches and the
// caption as last written. It answers the player's requests from this state
// alone and knows nothing of windows.
#pragma once

#include <cstdint>
#include <string>
#include <utility>
#include <vector>

namespace standin {

struct Entry {
    std::wstring file;
    std::wstring title;
    std::int32_t lengthSeconds = 0;  // what reading the file finds; -1: a stream
    bool read = false;               // the player knows the length (it read the file, or a playlist said)
};

inline constexpr std::int32_t kWindowRequestVersion = 0x2090;

enum class Status : std::int32_t { Stopped = 0, Playing = 1, Paused = 3 };

// Winamp 5.9, Winamp 2.x (ANSI, no wide requests), or the known third-party
// emulation of the player window.
enum class Profile { Winamp, Winamp2, Emulation };

// What a button asks of the windows beyond the model.
enum class Pressed { Done, OpenFileDialog };

class Model {
public:
    Model() { Reset(); }
    void Reset();

    // The answer to a WM_USER request to the main window (all but the
    // window and restart requests, which concern windows and processes).
    std::int32_t Request(std::int32_t number, std::int32_t argument);
    // A WM_COMMAND button; other identifiers change nothing.
    Pressed Press(std::uint32_t identifier);

    // Inserts before `position`, or appends when it lies outside the list;
    // the list position moves on by what went in only when it stood at or
    // after `position`, as the player's editor has it.
    void Insert(std::int32_t position, const std::vector<Entry>& entries);
    void Add(const Entry& entry) { Insert(-1, {entry}); }
    // The editor's delete; false when there is no such entry.
    bool Remove(std::int32_t index);
    // The clear request; true when the list had entries.
    bool Clear();

    // Lets time pass on the stand-in's clock: the position runs while
    // playing, a song that ends gives way to the next, a due title update
    // rewrites the caption, and with the editor open the player reads one
    // unread entry every 100 ms. Advance() does nothing while the clock is
    // frozen.
    void Advance(std::int32_t milliseconds) {
        if (!clockFrozen) Pass(milliseconds);
    }
    void Pass(std::int32_t milliseconds);

    void SetProfile(Profile profile);
    // The start-up caption; shown at once where it shows now.
    void SetName(const std::wstring& text) {
        if (caption_ == name) caption_ = text;
        name = text;
    }
    // Brings the player into `status` as its buttons would; false when
    // nothing can play (an empty list, no entry at the list position).
    bool SetStatus(Status status);
    // The selection request; false (nothing changed) outside the list.
    bool Select(std::int32_t index);
    void SetPositionMs(std::int32_t milliseconds) { positionMs_ = milliseconds < 0 ? 0 : milliseconds; }
    void SetVolume(std::int32_t level) { volume_ = level < 0 ? 0 : level > 255 ? 255 : level; }
    // The player as a restart leaves it: the list and settings restored,
    // stopped, the start-up caption.
    void Restarted();
    // Plays the entry at `index` from its beginning.
    void Start(std::int32_t index);

    // The caption as the player wrote it, before any scrolling.
    std::wstring Caption() const;
    // How many captions the player has written (a song start writes one).
    std::uint32_t captionWrites() const { return captionWrites_; }
    const std::wstring& currentFile() const { return current_.file; }  // the current item's path

    Profile profile() const { return profile_; }
    bool Wide() const { return profile_ == Profile::Winamp; }  // Unicode windows and the wide requests
    // Winamp 5 answers 1 to a request it does not know, the emulation 0; for
    // Winamp 2.x either may be true (`unknownIsOne`).
    std::int32_t UnknownAnswer() const {
        return profile_ == Profile::Winamp || (profile_ == Profile::Winamp2 && unknownIsOne) ? 1 : 0;
    }
    // The window request (260) came with Winamp 2.9.
    bool KnowsWindowRequest() const {
        return profile_ == Profile::Winamp || (profile_ == Profile::Winamp2 && version >= kWindowRequestVersion);
    }
    Status status() const { return status_; }
    std::int32_t index() const { return position_; }  // the list position
    std::int32_t playing() const;                     // the entry that plays or is paused, -1 none
    std::int32_t positionMs() const { return positionMs_; }
    std::int32_t volume() const { return volume_; }
    const std::vector<Entry>& entries() const { return entries_; }
    const Entry* AtPosition() const;

    // Plain settings, read and written as they are.
    bool shuffle = false;
    bool repeat = false;
    bool clockFrozen = false;
    bool numbering = true;      // the player's option: the list number in the caption
    bool editorOpen = false;    // the playlist editor is shown: the player reads entries by itself
    bool unknownIsOne = false;  // Winamp 2.x's answer to an unknown request: 1, or 0
    std::int32_t version = 0;
    std::wstring name;  // the start-up caption
    // What the decoder reports of the songs it plays (request 126): from now
    // on, and at once for the song that plays or played last.
    void SetStream(std::int32_t khz, std::int32_t rate, std::int32_t count) {
        sampleRateKhz = khz;
        bitrate = rate;
        channels = count;
        if (reported_.any) reported_ = {khz, rate, count, true};
    }
    std::int32_t sampleRateKhz = 0;
    std::int32_t bitrate = 0;
    std::int32_t channels = 0;

private:
    struct Song {  // a copy: the entry may go while it plays
        std::wstring file, title;
        std::int32_t lengthSeconds = 0;
        bool read = false;
    };
    struct Listed {  // the number and title the caption is written from
        std::int32_t number = 0;
        std::wstring title;
    };
    struct Reported {
        std::int32_t khz = 0, bitrate = 0, channels = 0;
        bool any = false;  // a song has been played
    };

    bool Open() const { return status_ != Status::Stopped; }
    // The real player's answers (winamp.cpp) and the emulation's (emulation.cpp).
    std::int32_t WinampRequest(std::int32_t number, std::int32_t argument);
    Pressed WinampPress(std::uint32_t identifier);
    void WinampStep(std::int32_t by);
    bool Neighbour(std::int32_t by, std::int32_t* next);
    bool Forward(std::int32_t* next);
    void ChangeSwitch(bool* value, std::int32_t argument, bool isShuffle);
    void EndOfSong();
    std::int32_t EmulationRequest(std::int32_t number, std::int32_t argument);
    void EmulationPress(std::uint32_t identifier);
    void EmulationSetStatus(Status status);
    void EmulationStep(std::int32_t by);
    std::wstring EmulationCaption() const;

    void Pause();
    void Stop();
    void Halt();
    void Resume() { status_ = Status::Playing; }
    void TitleUpdate();
    void WriteCaption(std::wstring caption) {
        caption_ = std::move(caption);
        ++captionWrites_;
    }
    void RefreshCurrentItem();
    void CopyListed();
    void ReadAtPosition();
    void ReadUnread(std::int32_t milliseconds);
    std::wstring Composed(const wchar_t* marker) const;
    std::int32_t Random(std::int32_t below);
    const std::vector<std::int32_t>& ShuffleOrder();

    Profile profile_ = Profile::Winamp;
    std::vector<Entry> entries_;
    std::int32_t position_ = 0;
    std::int32_t playing_ = -1;
    Song song_;
    Status status_ = Status::Stopped;
    std::int32_t positionMs_ = 0;
    std::int32_t volume_ = 0;
    std::wstring caption_;
    std::uint32_t captionWrites_ = 0;
    Song current_;                     // the player's current item: 3031/3034 and the title updates
    Listed listed_;                    // copied from the list position, not at a select or a clear
    Reported reported_;                // the decoder's last report, 0 before anything played
    bool afterClear_ = false;          // until a song starts, a forward step goes to the top of the list
    std::int32_t titleUpdateMs_ = -1;  // until the pending title update, -1: none
    std::int32_t readingMs_ = 0;       // towards the next entry the editor reads
    std::size_t firstUnread_ = 0;      // every entry before it has been read
    std::uint32_t seed_ = 1;
    std::vector<std::int32_t> shuffleOrder_;
};

const char* StatusName(Status status);
const char* ProfileName(Profile profile);
bool ProfileNamed(const std::string& name, Profile* profile);

}  // namespace standin
