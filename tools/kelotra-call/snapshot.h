// What the player told the library at one moment, and the template fields
// made from it. Each field names the library calls it needs, so that a
// template fetches only those.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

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
    kQueryFile = 1u << 6,      // GetFile; of a playlist entry, GetListFile
    kQueryBitrate = 1u << 7,   // GetBitrate
    kQueryKhz = 1u << 8,       // GetKhz
    kQueryChannels = 1u << 9,  // GetChannels
    kQueryVolume = 1u << 10,   // GetVolume
    kQueryShuffle = 1u << 11,  // GetMode shuffle
    kQueryRepeat = 1u << 12,   // GetMode repeat
    kQueryVersion = 1u << 13,  // GetWinampVersion dec
    kQueryTags = 1u << 14,     // GetTag of each tag named
};

// The facts that change without the player's song-change signal: the
// selection, the playlist's length, the position, the volume, the switches.
inline constexpr unsigned kUnsignalledQueries =
    kQueryIndex | kQueryCount | kQueryTitle | kQueryPosition | kQueryVolume | kQueryShuffle | kQueryRepeat;

// A tag of the file as the player's plug-ins name it ("album", "year"...),
// and its value; an empty value is none.
struct Tag {
    std::string name;
    std::string value;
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
    std::vector<Tag> tags;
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
    kTag,  // by its name: a FieldInfo's own, or {tag:NAME}'s
};

// Where a field may stand besides a template of now.
enum FieldUse : unsigned {
    kJsonKey = 1u << 0,     // a key of now's JSON object
    kEntryField = 1u << 1,  // a fact of a playlist entry: list takes it too
};

inline bool HasUses(unsigned uses, unsigned wanted) { return (uses & wanted) == wanted; }

struct FieldInfo {
    const char* name;  // as written between braces, and the JSON key
    Field field;
    unsigned needs;  // Query bits
    unsigned uses;   // FieldUse bits
};

// Every field, in the order of the documentation and of the JSON object.
inline constexpr FieldInfo kFields[] = {
    {"status", Field::kStatus, 0, kJsonKey},
    {"title", Field::kTitle, kQueryIndex | kQueryTitle, kJsonKey | kEntryField},
    {"artist", Field::kArtist, kQueryIndex | kQueryTitle, kJsonKey | kEntryField},
    {"song", Field::kSong, kQueryIndex | kQueryTitle, kJsonKey | kEntryField},
    {"caption", Field::kCaption, kQueryCaption, kJsonKey},
    {"position", Field::kPosition, kQueryPosition, kJsonKey},
    // The position only while a song is open, for sections; JSON has the
    // status and the position.
    {"elapsed", Field::kElapsed, kQueryPosition, 0},
    {"length", Field::kLength, kQueryLength, kJsonKey},
    {"remaining", Field::kRemaining, kQueryPosition | kQueryLength, kJsonKey},
    {"position_s", Field::kPositionS, kQueryPosition, kJsonKey},
    {"length_s", Field::kLengthS, kQueryLength, kJsonKey},
    {"index", Field::kIndex, kQueryIndex | kQueryCount, kJsonKey | kEntryField},
    {"count", Field::kCount, kQueryCount, kJsonKey | kEntryField},
    {"file", Field::kFile, kQueryFile, kJsonKey | kEntryField},
    {"bitrate", Field::kBitrate, kQueryBitrate, kJsonKey},
    {"khz", Field::kKhz, kQueryKhz, kJsonKey},
    {"channels", Field::kChannels, kQueryChannels, kJsonKey},
    {"volume", Field::kVolume, kQueryVolume, kJsonKey},
    {"shuffle", Field::kShuffle, kQueryShuffle, kJsonKey},
    {"repeat", Field::kRepeat, kQueryRepeat, kJsonKey},
    {"version", Field::kVersion, kQueryVersion, kJsonKey},
    {"album", Field::kTag, kQueryTags, kJsonKey | kEntryField},
    {"albumartist", Field::kTag, kQueryTags, kJsonKey | kEntryField},
    {"year", Field::kTag, kQueryTags, kJsonKey | kEntryField},
    {"genre", Field::kTag, kQueryTags, kJsonKey | kEntryField},
    {"track", Field::kTag, kQueryTags, kJsonKey | kEntryField},
    {"disc", Field::kTag, kQueryTags, kJsonKey | kEntryField},
    {"composer", Field::kTag, kQueryTags, kJsonKey | kEntryField},
    {"comment", Field::kTag, kQueryTags, kJsonKey | kEntryField},
    {"rating", Field::kTag, kQueryTags, kJsonKey | kEntryField},
};

// {tag:NAME}: any other tag the player's plug-ins know.
inline constexpr char kTagPrefix[] = "tag:";

// One field's value: absent (empty in a template, null in JSON), a number,
// or a text in UTF-8, never an empty one.
struct Value {
    enum class Kind { kAbsent, kNumber, kText };
    Kind kind = Kind::kAbsent;
    std::int64_t number = 0;
    std::string text;
};

// `kept` with the facts of kUnsignalledQueries taken from `fresh`.
void TakeUnsignalled(Snapshot& kept, Snapshot&& fresh);

// `tag` names the tag of a Field::kTag.
Value FieldValue(Field field, const Snapshot& snapshot, std::string_view tag = {});

// A song is open: playing or paused.
inline bool IsPlaying(PlayState state) { return state == PlayState::kPlaying || state == PlayState::kPaused; }

// "Playing", "Paused", "Stopped", "Unknown" (a status the player does not
// name), or "Not running".
const char* StateName(PlayState state);

}  // namespace controller
