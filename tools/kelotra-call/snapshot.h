// What the player told the library at one moment, and the template fields
// made from it. Each field names the library calls it needs, so that a
// template fetches only those.
#pragma once

#include <cstdint>
#include <optional>
#include <string>

namespace controller {

enum class PlayState { kNotRunning, kStopped, kPlaying, kPaused, kUnknown };

// One bit for each fact fetched by its own library calls.
enum Query : unsigned {
    kQueryIndex = 1u << 0,     // GetListPosition
    kQueryCount = 1u << 1,     // GetListLength
    kQueryTitle = 1u << 2,     // GetListTitle of the current entry
    kQueryCaption = 1u << 3,   // GetTitle
    kQueryPosition = 1u << 4,  // GetPosition
    kQueryLength = 1u << 5,    // GetTime
    kQueryFile = 1u << 6,      // GetFile
    kQueryBitrate = 1u << 7,   // GetBitrate
    kQueryKhz = 1u << 8,       // GetKhz
    kQueryChannels = 1u << 9,  // GetChannels
    kQueryVolume = 1u << 10,   // GetVolume
    kQueryShuffle = 1u << 11,  // GetMode shuffle
    kQueryRepeat = 1u << 12,   // GetMode repeat
    kQueryVersion = 1u << 13,  // GetWinampVersion dec
};

// Every fact is absent until fetched, and stays absent where the player has
// none (no length for a stream, no file while stopped...).
struct Snapshot {
    PlayState state = PlayState::kNotRunning;
    std::optional<std::string> title;
    std::optional<std::string> caption;
    std::optional<std::string> file;
    std::optional<std::int64_t> positionSeconds;
    std::optional<std::int64_t> lengthSeconds;
    std::optional<std::int64_t> index;  // 1-based
    std::optional<std::int64_t> count;
    std::optional<std::int64_t> bitrate;
    std::optional<std::int64_t> khz;
    std::optional<std::int64_t> channels;
    std::optional<int> volumeLevel;  // 0..255
    std::optional<bool> shuffle;
    std::optional<bool> repeat;
    std::optional<std::string> version;
};

enum class Field {
    kStatus,
    kTitle,
    kArtist,
    kSong,
    kCaption,
    kPosition,
    kElapsed,
    kLength,
    kRemaining,
    kPositionS,
    kLengthS,
    kIndex,
    kCount,
    kFile,
    kBitrate,
    kKhz,
    kChannels,
    kVolume,
    kShuffle,
    kRepeat,
    kVersion,
};

struct FieldInfo {
    const char* name;  // as written between braces, and the JSON key
    Field field;
    unsigned needs;    // Query bits
    bool json = true;  // a key of the JSON object
};

// Every field, in the order of the documentation and of the JSON object.
inline constexpr FieldInfo kFields[] = {
    {"status", Field::kStatus, 0},
    {"title", Field::kTitle, kQueryIndex | kQueryTitle},
    {"artist", Field::kArtist, kQueryIndex | kQueryTitle},
    {"song", Field::kSong, kQueryIndex | kQueryTitle},
    {"caption", Field::kCaption, kQueryCaption},
    {"position", Field::kPosition, kQueryPosition},
    // The position only while a song is open, for sections; JSON has the
    // status and the position.
    {"elapsed", Field::kElapsed, kQueryPosition, false},
    {"length", Field::kLength, kQueryLength},
    {"remaining", Field::kRemaining, kQueryPosition | kQueryLength},
    {"position_s", Field::kPositionS, kQueryPosition},
    {"length_s", Field::kLengthS, kQueryLength},
    {"index", Field::kIndex, kQueryIndex | kQueryCount},
    {"count", Field::kCount, kQueryCount},
    {"file", Field::kFile, kQueryFile},
    {"bitrate", Field::kBitrate, kQueryBitrate},
    {"khz", Field::kKhz, kQueryKhz},
    {"channels", Field::kChannels, kQueryChannels},
    {"volume", Field::kVolume, kQueryVolume},
    {"shuffle", Field::kShuffle, kQueryShuffle},
    {"repeat", Field::kRepeat, kQueryRepeat},
    {"version", Field::kVersion, kQueryVersion},
};

// One field's value: absent (empty in a template, null in JSON), a number,
// or a text in UTF-8.
struct Value {
    enum class Kind { kAbsent, kNumber, kText };
    Kind kind = Kind::kAbsent;
    std::int64_t number = 0;
    std::string text;
};

Value FieldValue(Field field, const Snapshot& snapshot);

// A song is open: playing or paused.
inline bool IsPlaying(PlayState state) { return state == PlayState::kPlaying || state == PlayState::kPaused; }

// "Playing", "Paused", "Stopped", "Unknown" (a status the player does not
// name), or "Not running".
const char* StateName(PlayState state);

}  // namespace controller
