// The routes that carry a path to the player, each judged by its own
// measure (bytes of the ANSI code page, or UTF-16 units), and the files a
// folder adds.
#include <gtest/gtest.h>

#include <string>

#include "tools/kelotra-call/paths.h"

namespace controller {
namespace {

// The measures are stated by hand and not taken from the text, so a case can claim 260 units or
// bytes without a path of that size. The refusals below quote the fixed text.
PathFacts Path(std::size_t units, bool exact, std::size_t ansiBytes) {
    return PathFacts{"C:\\p", units, exact, ansiBytes};
}

// No version asked for yet, which differs from an old one: it must not cause a refusal where the
// ANSI record already holds the path.
const std::optional<std::int32_t> kUnread;
constexpr std::int32_t kWinamp2 = 0x2081;
constexpr std::int32_t kWinamp5 = 0x5092;
constexpr std::int32_t kFirstWide = 0x5030;

TEST(ControllerPathRouteTest, EachRouteTakesWhatFitsItsRecord) {
    struct Case {
        PathFacts path;
        bool twin;
        std::optional<std::int32_t> version;
        bool carried;
    };
    // The units and the bytes are separate limits of 259 each. A path of 200 units and 260 bytes
    // misses only the ANSI record; one of 260 units misses the wide record too, so neither the
    // twin nor a new player helps. kFirstWide - 1 checks the version just below the limit.
    const Case kCases[] = {
        // Both records hold it: no version needed, any library.
        {Path(259, true, 259), true, kUnread, true},
        {Path(259, true, 259), false, kUnread, true},
        // Too many bytes for the ANSI record, or letters it lacks: the wide one, from 5.30 on.
        {Path(200, true, 260), true, kWinamp5, true},
        {Path(200, true, 260), true, kFirstWide, true},
        {Path(200, true, 260), true, kFirstWide - 1, false},
        {Path(200, true, 260), true, kWinamp2, false},
        {Path(200, true, 260), false, kUnread, false},
        {Path(10, false, 0), true, kWinamp5, true},
        {Path(10, false, 0), true, kWinamp2, false},
        {Path(10, false, 0), false, kUnread, false},
        // Too many units: no route at all.
        {Path(260, true, 260), true, kWinamp5, false},
        {Path(260, false, 0), true, kWinamp5, false},
    };
    for (const Case& c : kCases) {
        const Carrier carrier{c.twin, c.version};
        // Unreachable answers with the text of the refusal, so an empty text means that the path
        // is carried.
        EXPECT_EQ(Unreachable(c.path, carrier).empty(), c.carried)
            << c.path.units << " units, " << c.path.ansiBytes << " bytes, exact " << c.path.exact << ", twin " << c.twin
            << ", version " << c.version.value_or(-1);
    }
}

// The question is worth asking only when four things hold: the ANSI record cannot take the path,
// the wide one could, the library has the twin, and the version is still unread. Each false case
// below breaks one of them.
TEST(ControllerPathRouteTest, TheVersionIsReadOnlyWhereItDecides) {
    const Carrier unread{true, kUnread};
    EXPECT_FALSE(NeedsVersion(Path(259, true, 259), unread));
    EXPECT_TRUE(NeedsVersion(Path(200, true, 260), unread));
    EXPECT_TRUE(NeedsVersion(Path(10, false, 0), unread));
    EXPECT_FALSE(NeedsVersion(Path(260, false, 0), unread));                  // refused whatever it is
    EXPECT_FALSE(NeedsVersion(Path(10, false, 0), Carrier{true, kWinamp2}));  // read already
    EXPECT_FALSE(NeedsVersion(Path(10, false, 0), Carrier{false, kUnread}));  // no twin, no wide route
}

TEST(ControllerPathRouteTest, TheRefusalSaysWhichMeasureFailed) {
    // This path fails both measures, 260 units and 260 bytes. The units must be named, because
    // neither a newer player nor a newer library would cure that.
    EXPECT_EQ(Unreachable(Path(260, true, 260), Carrier{true, kWinamp5}),
              "the path \"C:\\p\" is longer than 259 characters (UTF-16 units), more than any route to the player "
              "carries");
    // The text turns the version number into the player's own form, 0x2081 into 2.81, and tells
    // from which version the path would pass.
    EXPECT_EQ(Unreachable(Path(200, true, 288), Carrier{true, kWinamp2}),
              "the path \"C:\\p\" is 288 bytes in the ANSI code page, more than the 259 of the ANSI record, and the "
              "player (version 2.81) takes only that record; it takes any path of up to 259 characters from version "
              "5.30 on");
    EXPECT_EQ(Unreachable(Path(10, false, 0), Carrier{true, kWinamp2}),
              "the path \"C:\\p\" has letters outside the ANSI code page, and the player (version 2.81) takes only "
              "paths whose every letter the code page has; it takes any path of up to 259 characters from version "
              "5.30 on");
    // Without the twin the library is the obstacle, so the text blames it and leaves out the
    // version, which was not read.
    EXPECT_EQ(Unreachable(Path(200, true, 288), Carrier{false, kUnread}),
              "the path \"C:\\p\" is 288 bytes in the ANSI code page, more than the 259 of the ANSI record, and "
              "kelotra.dll here is too old for the wide record (it has no SetListAddUtf8)");
    EXPECT_EQ(Unreachable(Path(10, false, 0), Carrier{false, kUnread}),
              "the path \"C:\\p\" has letters outside the ANSI code page, and kelotra.dll here is too old to pass "
              "them on (it has no SetListAddUtf8)");
}

TEST(ControllerPathRouteTest, AnAddressHoldsItsMarker) {
    // A colon alone does not make an address, or each path with a drive letter would be one; ":/"
    // is too little as well.
    for (const char* address : {"http://radio.example/live", "mms://x", "cda://d,1"}) EXPECT_TRUE(IsAddress(address));
    for (const char* path : {"C:\\music\\a.mp3", "a:b.mp3", "\\\\server\\share\\a.mp3", ":/"}) {
        EXPECT_FALSE(IsAddress(path)) << path;
    }
}

TEST(ControllerMediaFileTest, AFolderAddsItsMediaByExtension) {
    // The last extension decides, in any letter case, and must match as a whole: "g.tar.mp3" is
    // media and "song.mp3.lnk" is not. The dot is required, so ".mp3" passes and "mp3" does not.
    for (const char* name : {"a.mp3", "A.MP3", "b.Flac", "c.ogg", "d.m4a", "e.wma", "f.wav", "g.tar.mp3", ".mp3"}) {
        EXPECT_TRUE(IsMediaFileName(name)) << name;
    }
    // Playlists are left out like pictures and notes: a folder adds only the media files
    // themselves.
    for (const char* name : {"list.m3u", "list.m3u8", "list.pls", "cover.jpg", "notes", "notes.", "song.mp3.lnk", "mp3",
                             "a.mp", "a.mp33", ""}) {
        EXPECT_FALSE(IsMediaFileName(name)) << name;
    }
}

}  // namespace
}  // namespace controller
