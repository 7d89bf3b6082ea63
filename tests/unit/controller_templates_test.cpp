// now's and list's templates and JSON: parsing into pieces, what each field
// needs, every field's value from a snapshot, absent values, escaping.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "tools/kelotra-call/json.h"
#include "tools/kelotra-call/templates.h"

namespace controller {
namespace {

// A playing player with every fact known.
Snapshot Playing() {
    // The tables below are worked out from these values, so a change here breaks expected strings
    // in many tests. The title holds " - " twice to show which one splits it, and 61 and 3725
    // seconds give one time without hours and one with them.
    Snapshot s;
    s.state = PlayState::kPlaying;
    s.title = "Artist B - Song B - Live";
    s.caption = "Artist B - Song B - Live";
    s.file = "C:\\music\\b.mp3";
    s.positionSeconds = 61;
    s.lengthSeconds = 3725;
    s.index = 2;
    s.count = 3;
    s.bitrate = 128;
    s.khz = 44;
    s.channels = 2;
    // The level is not printed as it stands: 200 comes out as 78, both from {volume} and in the
    // JSON.
    s.volumeLevel = 200;
    s.shuffle = true;
    s.repeat = false;
    s.version = "5.92";
    // bpm has no field of its own, so only {tag:bpm} reaches it and the JSON object leaves it out.
    // albumartist, disc, composer, comment and rating are missing on purpose: the tests expect
    // them empty in a template and null in JSON.
    s.tags = {{"album", "Album B"}, {"year", "2004"}, {"genre", "Jazz"}, {"track", "3/12"}, {"bpm", "120"}};
    return s;
}

// JsonKeysOf picks the keys by flag and JsonObject fills them from the snapshot, so the choice of
// keys does not depend on which values are present.
std::string Json(const Snapshot& snapshot) { return JsonObject(JsonKeysOf(kJsonKey), snapshot); }

// Parses anew on each call, so a test that wants to reuse a parsed template calls ParseTemplate
// and Render itself.
std::string Rendered(const char* text, const Snapshot& snapshot) {
    Template parsed;
    std::string error;
    // EXPECT and not ASSERT: a fatal assertion returns without a value, which a function returning
    // a string cannot do. After a failed parse the rendering therefore still runs, and the
    // caller's comparison may fail as well.
    EXPECT_TRUE(ParseTemplate(text, parsed, error)) << text << ": " << error;
    return Render(parsed, snapshot);
}

TEST(ControllerTemplateTest, EveryFieldOfAPlayingPlayer) {
    struct Case {
        const char* text;
        const char* line;
    };
    // Hours show only where there are some: 61 seconds is 1:01, 3725 is 1:02:05, and the remaining
    // 3725 - 61 = 3664 is 1:01:04. "{{{index}}}" reads as a doubled brace, the field, and a
    // doubled brace, hence "{2}".
    const Case kCases[] = {
        {"{status}", "Playing"},
        {"{title}", "Artist B - Song B - Live"},
        {"{artist}", "Artist B"},
        {"{song}", "Song B - Live"},  // split at the first " - " only
        {"{caption}", "Artist B - Song B - Live"},
        {"{position}", "1:01"},
        {"{elapsed}", "1:01"},
        {"{length}", "1:02:05"},
        {"{remaining}", "1:01:04"},
        {"{position_s}", "61"},
        {"{length_s}", "3725"},
        {"{index}", "2"},
        {"{count}", "3"},
        {"{file}", "C:\\music\\b.mp3"},
        {"{bitrate}", "128"},
        {"{khz}", "44"},
        {"{channels}", "2"},
        {"{volume}", "78"},
        {"{shuffle}", "on"},
        {"{repeat}", "off"},
        {"{version}", "5.92"},
        {"{album}", "Album B"},
        {"{year}", "2004"},
        {"{genre}", "Jazz"},
        {"{track}", "3/12"},  // as tagged
        {"{tag:bpm}", "120"},
        {"{albumartist}{disc}{composer}{comment}{rating}{tag:mood}", ""},  // not tagged, or not fetched
        {"{artist} - {song} \\[{position}/{length}\\]", "Artist B - Song B - Live [1:01/1:02:05]"},
        {"{{literal}} {{{index}}}", "{literal} {2}"},
        {"", ""},
        {"no fields", "no fields"},
    };
    for (const Case& c : kCases) EXPECT_EQ(Rendered(c.text, Playing()), c.line) << c.text;
}

TEST(ControllerTemplateTest, ATitleWithoutSeparatorIsAllSong) {
    Snapshot s = Playing();
    // The separator is a hyphen with a blank on both sides. The first hyphen here has none and the
    // second only one before it, so neither splits the title; the escaped brackets make the empty
    // artist visible.
    s.title = "Instrumental-Piece -Two";
    EXPECT_EQ(Rendered("\\[{artist}\\]\\[{song}\\]", s), "[][Instrumental-Piece -Two]");
}

TEST(ControllerTemplateTest, AbsentFactsRenderEmptyAndTimesNeverGoNegative) {
    Snapshot stopped;
    stopped.state = PlayState::kStopped;
    stopped.positionSeconds = 0;
    // Seventeen fields with sixteen bars between them, so each empty value keeps its place.
    // {position} gives "0:00" and {position_s} gives 0, but {elapsed}, the next field, is empty in
    // a stopped player although the position is known.
    EXPECT_EQ(Rendered("{status}|{title}|{artist}|{song}|{caption}|{position}|{elapsed}|{length}|{remaining}|"
                       "{position_s}|{length_s}|{index}|{file}|{bitrate}|{volume}|{shuffle}|{version}",
                       stopped),
              "Stopped|||||0:00||||0|||||||");
    // 3725 - 4000 would be -275 seconds; the remaining time stops at zero instead.
    Snapshot past = Playing();
    past.positionSeconds = 4000;  // past a length the player reported
    EXPECT_EQ(Rendered("{remaining}", past), "0:00");
    Snapshot unknown;
    unknown.state = PlayState::kUnknown;
    EXPECT_EQ(Rendered("{status}", unknown), "Unknown");
}

// The default line in each state the player can be in: never a trailing
// blank, never an empty pair of brackets.
TEST(ControllerTemplateTest, TheDefaultLineReadsWellInEveryState) {
    // The variants below are copies, so the order counts: title and length are replaced here
    // before stream, unread, bare, cleared and untitled are taken from it, and unknown is taken
    // from stopped once that is filled in.
    Snapshot playing = Playing();
    playing.title = "Artist B - Song B";
    playing.lengthSeconds = 180;
    Snapshot stream = playing;
    stream.state = PlayState::kPaused;
    stream.title = "Song";
    // Without a length only the "/3:00" part goes; the brackets stay around the elapsed time, as
    // in "[1:01]".
    stream.lengthSeconds.reset();
    Snapshot unread = playing;  // a new entry: the player has not read its length yet
    // Zero is a real position while playing, so the line ends in "[0:00]". It is the state, not
    // the zero, that removes the brackets from the stopped line below.
    unread.positionSeconds = 0;
    unread.lengthSeconds.reset();
    Snapshot bare = playing;
    bare.title = "Song";
    Snapshot stopped;
    stopped.state = PlayState::kStopped;
    stopped.title = "Artist B - Song B";
    stopped.positionSeconds = 0;
    // No title was ever set here, so the ": " after the status has to vanish along with it.
    Snapshot empty;
    empty.state = PlayState::kStopped;
    empty.positionSeconds = 0;
    Snapshot cleared = playing;  // a clear leaves the song playing
    cleared.title.reset();
    // Differs from stopped in the state alone: an unknown state shows no time either.
    Snapshot unknown = stopped;
    unknown.state = PlayState::kUnknown;
    // An empty title must read the same as the missing one in cleared, with no ": " left behind.
    Snapshot untitled = playing;
    untitled.title = "";
    struct Case {
        const char* state;
        const Snapshot& snapshot;
        const char* line;
    };
    const Case kCases[] = {
        {"playing", playing, "Playing: Artist B - Song B [1:01/3:00]"},
        {"a paused stream", stream, "Paused: Song [1:01]"},
        {"a length not read yet", unread, "Playing: Artist B - Song B [0:00]"},
        {"a title without \" - \"", bare, "Playing: Song [1:01/3:00]"},
        {"stopped", stopped, "Stopped: Artist B - Song B"},
        {"an empty playlist", empty, "Stopped"},
        {"playing after a clear", cleared, "Playing [1:01/3:00]"},
        {"a status the player does not name", unknown, "Unknown: Artist B - Song B"},
        {"an empty title", untitled, "Playing [1:01/3:00]"},
    };
    for (const Case& c : kCases) EXPECT_EQ(Rendered(kDefaultTemplate, c.snapshot), c.line) << c.state;
}

// Without a player a template's literal text would stand alone (" - " of
// "{artist} - {song}"): only one that names {status} has a line to show.
TEST(ControllerTemplateTest, TheLineOfNoPlayerIsEmptyUnlessItNamesTheStatus) {
    // Every field but the status counts as absent. Literal text outside a section stays once the
    // status is named, hence the trailing ": " in the second line. In "[{title}]|[{status}]" the
    // first section has no value, so the second one is taken and the status still shows.
    const struct {
        const char* text;
        const char* line;
    } kCases[] = {
        {kDefaultTemplate, "Not running"},
        {"{status}: {title}", "Not running: "},
        {"[{status}: ]{title}", "Not running: "},
        {"[{title}]|[{status}]", "Not running"},
        {"{artist} - {song}[ ({album}, {year})]", ""},
        {"{title}", ""},
        {"now playing: {title} [{index}/{count}]", ""},
        {"fixed text", ""},
    };
    for (const auto& c : kCases) {
        Template parsed;
        std::string error;
        ASSERT_TRUE(ParseTemplate(c.text, parsed, error)) << c.text << ": " << error;
        // No snapshot is passed: the parsed template alone decides between a line and an empty
        // string.
        EXPECT_EQ(RenderNoPlayer(parsed), c.line) << c.text;
    }
}

TEST(ControllerTemplateTest, SectionsPrintOnlyWithAllTheirFields) {
    // Only title, length and count differ from Playing(); the caption and the file are still
    // there. A section that fails for this snapshot thus fails for the missing length or artist.
    Snapshot stream = Playing();
    stream.title = "Radio";
    stream.lengthSeconds.reset();
    stream.count = 0;
    struct Case {
        const char* text;
        const char* playing;  // Playing()
        const char* stream;   // no length, no " - " in the title, count 0
    };
    // A section prints when the fields directly in it all have values, and the first of a "|"
    // chain that can print wins. For the stream, "[a {length}]|[b {caption}{length}]|[c]" fails
    // twice on the length, caption or not, and gives "c". "[[{length}]]|[none]" gives nothing: the
    // outer section counts as printed though its inner one is empty, so "none" is never reached.
    const Case kCases[] = {
        {"[{artist} - ]{song}", "Artist B - Song B - Live", "Radio"},
        {"[{position}/{length}]", "1:01/1:02:05", ""},
        {"[{length}]|[live]", "1:02:05", "live"},
        {"[a {length}]|[b {caption}{length}]|[c]", "a 1:02:05", "c"},
        {"[[{artist} - ]{song}]|[{file}]", "Artist B - Song B - Live", "Radio"},
        {"<[x[{length}]y]>", "<x1:02:05y>", "<xy>"},  // a nested section decides for itself
        {"[[{length}]]|[none]", "1:02:05", ""},       // the outer one has no field of its own
        {"[fixed text]", "fixed text", "fixed text"},
        {"[{count} entries]", "3 entries", "0 entries"},               // 0 is a value
        {"{title}|{count}", "Artist B - Song B - Live|3", "Radio|0"},  // "|" between no sections
        {"\\[{index}\\] \\| \\\\ C:\\music", "[2] | \\ C:\\music", "[2] | \\ C:\\music"},
        {"{{[{length}]}}", "{1:02:05}", "{}"},
        {"[]", "", ""},
    };
    for (const Case& c : kCases) {
        EXPECT_EQ(Rendered(c.text, Playing()), c.playing) << c.text;
        EXPECT_EQ(Rendered(c.text, stream), c.stream) << c.text;
    }
    // The same template, parsed once, renders each snapshot anew.
    Template parsed;
    std::string error;
    ASSERT_TRUE(ParseTemplate("[{length}]|[-]", parsed, error));
    // The fallback is rendered first and the full value second, so a choice of section remembered
    // inside the template would show up here.
    EXPECT_EQ(Render(parsed, stream), "-");
    EXPECT_EQ(Render(parsed, Playing()), "1:02:05");
}

// Templates of 2.6 with literal brackets are told how to write them now.
#define HINT " (brackets mark optional sections: write \\[ and \\] for the characters)"

TEST(ControllerTemplateTest, ErrorsNameTheFieldBraceOrBracket) {
    struct Case {
        const char* text;
        const char* error;
    };
    // Characters count from 1, and an escape counts as two: in "\]]" the lone bracket is the
    // third. An unclosed pair is reported at its opening, and in "a [[{title}] b" the "]" closes
    // the inner bracket, which leaves the outer one at 3. Within braces a bracket is part of the
    // name, so "{title]}" is an unknown field and not a stray bracket.
    const Case kCases[] = {
        {"{artst}", "unknown field \"{artst}\""},
        {"{}", "unknown field \"{}\""},
        {"{Title}", "unknown field \"{Title}\""},
        {"{ title}", "unknown field \"{ title}\""},
        {"a {title", "the \"{\" at character 3 is not closed"},
        {"{title{song}", "the \"{\" at character 1 is not closed"},
        {"{", "the \"{\" at character 1 is not closed"},
        {"a } b", "a lone \"}\" at character 3 (write \"}}\" for a brace)"},
        {"{title}}", "a lone \"}\" at character 8 (write \"}}\" for a brace)"},
        {"[{title}", "the \"[\" at character 1 is not closed" HINT},
        {"a [[{title}] b", "the \"[\" at character 3 is not closed" HINT},
        {"[{song}]]", "a lone \"]\" at character 9" HINT},
        {"\\]]", "a lone \"]\" at character 3" HINT},
        {"[{song}]|", "the \"|\" at character 9 is followed by no section (write \\| for the character)"},
        {"[{song}]|{file}", "the \"|\" at character 9 is followed by no section (write \\| for the character)"},
        {"[{artst}]", "unknown field \"{artst}\""},
        {"[{title]}", "unknown field \"{title]}\""},
    };
    for (const Case& c : kCases) {
        Template parsed;
        std::string error;
        EXPECT_FALSE(ParseTemplate(c.text, parsed, error)) << c.text;
        // The whole message is compared, so a change of wording in the parser has to be made here
        // too.
        EXPECT_EQ(error, c.error) << c.text;
    }
}

TEST(ControllerTemplateTest, NeedsOnlyWhatItsFieldsNeed) {
    struct Case {
        const char* text;
        unsigned needs;
    };
    // The needs are the flags of all fields together, whichever section they stand in.
    // "[{volume}]|[[{file}]{version}]" asks for all three though the volume alone may be printed,
    // because the choice is made only when values are there. The artist and the song are cut from
    // the title and so need what it needs; the status needs no flag.
    const Case kCases[] = {
        {"{status}", 0},
        {"literal {{only}}", 0},
        {"{title}", kQueryIndex | kQueryTitle},
        {"{artist} {song}", kQueryIndex | kQueryTitle},
        {"{volume}", kQueryVolume},
        {"{remaining}", kQueryPosition | kQueryLength},
        {"{index}/{count}", kQueryIndex | kQueryCount},
        {"{version} {shuffle}", kQueryVersion | kQueryShuffle},
        {"[{volume}]|[[{file}]{version}]", kQueryVolume | kQueryFile | kQueryVersion},
        {"\\[{{status}}\\]", 0},
        {"{album}", kQueryTags},
        {"[{tag:bpm}]", kQueryTags},
    };
    for (const Case& c : kCases) {
        Template parsed;
        std::string error;
        ASSERT_TRUE(ParseTemplate(c.text, parsed, error)) << c.text;
        EXPECT_EQ(parsed.needs, c.needs) << c.text;
    }
    // Gathered from the field table rather than written out, so a new field whose need is covered
    // by no JSON key fails here.
    unsigned every = 0;
    for (const FieldInfo& info : kFields) every |= info.needs;
    EXPECT_EQ(JsonKeysOf(kJsonKey).needs, every);
    Template parsed;
    std::string error;
    ASSERT_TRUE(ParseTemplate(kDefaultTemplate, parsed, error)) << error;
    // Pins what the default line asks the player for: a field added to it that needs more has to
    // be added here as well.
    EXPECT_EQ(parsed.needs, kQueryIndex | kQueryTitle | kQueryPosition | kQueryLength);
}

TEST(ControllerJsonTest, EveryFieldAKeyInOrder) {
    // Comparing the whole string fixes the order of the keys and the type of each value: counts,
    // seconds and the volume are bare numbers, while times, shuffle, repeat and tags such as the
    // year are strings. There is no "elapsed" key.
    EXPECT_EQ(Json(Playing()),
              "{\"status\":\"Playing\",\"title\":\"Artist B - Song B - Live\",\"artist\":\"Artist B\","
              "\"song\":\"Song B - Live\",\"caption\":\"Artist B - Song B - Live\",\"position\":\"1:01\","
              "\"length\":\"1:02:05\",\"remaining\":\"1:01:04\",\"position_s\":61,\"length_s\":3725,\"index\":2,"
              "\"count\":3,\"file\":\"C:\\\\music\\\\b.mp3\",\"bitrate\":128,\"khz\":44,\"channels\":2,"
              "\"volume\":78,\"shuffle\":\"on\",\"repeat\":\"off\",\"version\":\"5.92\",\"album\":\"Album B\","
              "\"albumartist\":null,\"year\":\"2004\",\"genre\":\"Jazz\",\"track\":\"3/12\",\"disc\":null,"
              "\"composer\":null,\"comment\":null,\"rating\":null}");
}

TEST(ControllerJsonTest, AbsentValuesAreNull) {
    Snapshot stopped;
    stopped.state = PlayState::kStopped;
    stopped.positionSeconds = 0;
    // A count of zero is known and prints as 0; the index, never set, prints as null. The position
    // likewise stays "0:00" in a stopped player.
    stopped.count = 0;
    EXPECT_EQ(Json(stopped),
              "{\"status\":\"Stopped\",\"title\":null,\"artist\":null,\"song\":null,\"caption\":null,"
              "\"position\":\"0:00\",\"length\":null,\"remaining\":null,\"position_s\":0,\"length_s\":null,"
              "\"index\":null,\"count\":0,\"file\":null,\"bitrate\":null,\"khz\":null,\"channels\":null,"
              "\"volume\":null,\"shuffle\":null,\"repeat\":null,\"version\":null,\"album\":null,"
              "\"albumartist\":null,\"year\":null,\"genre\":null,\"track\":null,\"disc\":null,"
              "\"composer\":null,\"comment\":null,\"rating\":null}");
}

// The library's "" is no value, in JSON as in a template: the artist of a
// title without " - ", the file and caption after a clear while the song
// plays on, an empty title, an empty tag.
TEST(ControllerJsonTest, EmptyTextsAreNull) {
    Snapshot bare = Playing();
    // One title serves two checks: with no " - " in it the artist is null and the song is the
    // whole title.
    bare.title = "Instrumental";
    bare.file = "";
    bare.caption = "";
    bare.tags = {{"album", ""}};
    const std::string object = Json(bare);
    // Each member is looked for with its comma, so a value that merely begins with the expected
    // text would not match.
    for (const char* member :
         {"\"artist\":null,", "\"song\":\"Instrumental\",", "\"caption\":null,", "\"file\":null,", "\"album\":null,"}) {
        EXPECT_NE(object.find(member), std::string::npos) << member << " in " << object;
    }
    Snapshot untitled;
    untitled.title = "";
    // rfind with position 0 can match only at the start, so this asks whether the text begins with
    // these members. JsonMembers adds no outer brace, and with both flags given only keys that are
    // also entry fields remain, which puts the title first.
    EXPECT_EQ(JsonMembers(JsonKeysOf(kJsonKey | kEntryField), untitled)
                  .rfind("\"title\":null,\"artist\":null,\"song\":null,", 0),
              0u);
}

// A tag is asked for only when the template names it, each name once; the
// object asks for the nine that have keys.
TEST(ControllerTemplateTest, TagsAreAskedForByName) {
    struct Case {
        const char* text;
        std::vector<std::string> tags;
    };
    // The names come in order of first use, and {album} and {tag:album} count as the same one.
    // "{tag:bpm}[{album}|{tag:album}]{tag:bpm}" names four tags and asks for two, bpm and then
    // album.
    const Case kCases[] = {
        {"{title}", {}},
        {"{album} {year}", {"album", "year"}},
        {"{tag:bpm}[{album}|{tag:album}]{tag:bpm}", {"bpm", "album"}},
        {"{tag:replaygain_track_gain}{tag:x-1}", {"replaygain_track_gain", "x-1"}},
    };
    for (const Case& c : kCases) {
        Template parsed;
        std::string error;
        ASSERT_TRUE(ParseTemplate(c.text, parsed, error)) << c.text << ": " << error;
        EXPECT_EQ(parsed.tags, c.tags) << c.text;
    }
    // Here the order is that of the JSON keys; bpm is absent because it has none.
    EXPECT_EQ(JsonKeysOf(kJsonKey).tags, (std::vector<std::string>{"album", "albumartist", "year", "genre", "track",
                                                                   "disc", "composer", "comment", "rating"}));
}

// Sections decide on tags as on any field: an untagged album leaves out its
// section, a missing year only the inner one.
TEST(ControllerTemplateTest, SectionsWorkWithTags) {
    // The year sits in a section inside the album's, so it can drop out alone, whereas a missing
    // album takes the year with it.
    constexpr char kLine[] = "{artist} - {song}[ ({album}[, {year}])]";
    Snapshot tagged = Playing();
    tagged.title = "Artist B - Song B";
    Snapshot noYear = tagged;
    // The assignment replaces the whole list, so the year is gone and not merely empty.
    noYear.tags = {{"album", "Album B"}};
    Snapshot emptyAlbum = tagged;
    // The year has a value here and still must not print, since the section around it fails on the
    // empty album.
    emptyAlbum.tags = {{"album", ""}, {"year", "2004"}};  // the library's "" is no value
    Snapshot untagged = tagged;
    untagged.tags.clear();
    EXPECT_EQ(Rendered(kLine, tagged), "Artist B - Song B (Album B, 2004)");
    EXPECT_EQ(Rendered(kLine, noYear), "Artist B - Song B (Album B)");
    EXPECT_EQ(Rendered(kLine, emptyAlbum), "Artist B - Song B");
    EXPECT_EQ(Rendered(kLine, untagged), "Artist B - Song B");
    // tagged keeps the genre from Playing() but has no mood, so the second section is taken.
    EXPECT_EQ(Rendered("[{tag:mood}]|[{genre}]", tagged), "Jazz");
}

TEST(ControllerTemplateTest, ATagNameIsTheLibrarysFieldName) {
    // A name of exactly the limit must parse. No such tag exists in the snapshot, so the section
    // fails and "ok" shows that the template was accepted and rendered.
    const std::string longest(kTagNameLimit, 'a');
    EXPECT_EQ(Rendered(("[{tag:" + longest + "}]|[ok]").c_str(), Playing()), "ok");
    // In turn: no name at all, a blank, a comma, a letter outside ASCII, and a second colon.
    const char* const kRefused[] = {"{tag:}", "{tag:a b}", "{tag:album,year}", "{tag:\xC3\xA4}", "{tag:tag:x}"};
    for (const char* text : kRefused) {
        Template parsed;
        std::string error;
        EXPECT_FALSE(ParseTemplate(text, parsed, error)) << text;
        EXPECT_NE(error.find("is not one (1 to 63 letters, digits, _ or -)"), std::string::npos) << error;
    }
    Template parsed;
    std::string error;
    // One letter more than the longest name accepted above.
    EXPECT_FALSE(ParseTemplate("{tag:" + longest + "a}", parsed, error));
}

// list takes the fields of an entry only; its object has their keys.
TEST(ControllerTemplateTest, AnEntryHasItsOwnFields) {
    // The fourth argument of ParseTemplate limits the fields by flag. Any tag is allowed for an
    // entry, also one without a field of its own such as bpm.
    const char* const kEntryFields[] = {"{title}", "{artist}", "{song}",  "{index}",
                                        "{count}", "{file}",   "{album}", "{tag:bpm}"};
    for (const char* text : kEntryFields) {
        Template parsed;
        std::string error;
        EXPECT_TRUE(ParseTemplate(text, parsed, error, kEntryField)) << text << ": " << error;
    }
    // These are valid fields when no flag is passed, so the refusal comes from the flag alone;
    // "[{bitrate}]" shows that a section does not hide a field from the check.
    const char* const kPlayerFields[] = {"{status}", "{caption}", "{position}", "{elapsed}",
                                         "{length}", "{volume}",  "{version}",  "[{bitrate}]"};
    for (const char* text : kPlayerFields) {
        Template parsed;
        std::string error;
        EXPECT_FALSE(ParseTemplate(text, parsed, error, kEntryField)) << text;
        EXPECT_NE(error.find("}\" is not a field of a playlist entry"), std::string::npos) << error;
    }
    // The state, position and length stay unset: their fields do not belong to an entry, so no key
    // for them may appear, not even with null.
    Snapshot entry;
    entry.index = 2;
    entry.count = 3;
    entry.title = "Artist B - Song B";
    entry.file = "C:\\music\\b.mp3";
    entry.tags = {{"album", "Album B"}};
    // The part common to both checks below; the tag keys follow it, so leaving the tags out only
    // shortens the text at its end.
    const std::string members =
        "\"title\":\"Artist B - Song B\",\"artist\":\"Artist B\",\"song\":\"Song B\",\"index\":2,"
        "\"count\":3,\"file\":\"C:\\\\music\\\\b.mp3\"";
    EXPECT_EQ(JsonMembers(JsonKeysOf(kJsonKey | kEntryField), entry),
              members +
                  ",\"album\":\"Album B\",\"albumartist\":null,\"year\":null,\"genre\":null,"
                  "\"track\":null,\"disc\":null,\"composer\":null,\"comment\":null,\"rating\":null");
    // Without the tags (list --json without --tags) they are neither keys nor asked for.
    const JsonKeys untagged = JsonKeysOf(kJsonKey | kEntryField, false);
    // The entry still carries its album, yet it is not printed: the chosen keys decide, not the
    // values at hand.
    EXPECT_EQ(JsonMembers(untagged, entry), members);
    EXPECT_TRUE(untagged.tags.empty());
    // With the flag gone as well as the names, nothing in these keys asks for tags.
    EXPECT_EQ(untagged.needs & kQueryTags, 0u);
}

TEST(ControllerJsonTest, StringsAreEscapedAndExact) {
    EXPECT_EQ(JsonString("plain"), "\"plain\"");
    // The quote and the backslash are escaped; the slash, which JSON lets stand, passes as it is.
    EXPECT_EQ(JsonString("a\"b\\c/d"), "\"a\\\"b\\\\c/d\"");
    EXPECT_EQ(JsonString(std::string("\x01\t\n\r\x1f\x7f", 6)), "\"\\u0001\\u0009\\u000a\\u000d\\u001f\\u007f\"");
    EXPECT_EQ(JsonString("p\xC3\xA4\xC3\xA4"), "\"p\xC3\xA4\xC3\xA4\"");  // UTF-8 passes as it is
    // Every text as the library gave it, letters of any script and beyond
    // the first plane (an emoji) too.
    Snapshot s = Playing();
    s.title = "\xE6\x97\xA5\xE6\x9C\xAC - \xF0\x9F\x8E\xB5 \"Q\"";
    EXPECT_NE(Json(s).find("\"title\":\"\xE6\x97\xA5\xE6\x9C\xAC - \xF0\x9F\x8E\xB5 \\\"Q\\\"\""), std::string::npos);
}

}  // namespace
}  // namespace controller
