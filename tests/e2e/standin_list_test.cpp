// The stand-in's list position and entries as the player moves and reads
// them: the step after a clear, where an insert leaves the position, the
// steps on an empty list, the entries the player reads by itself.
#include <cstdio>
#include <cstring>

#include "tests/e2e/direct.h"
#include "tests/e2e/fixture.h"

namespace e2e {
namespace {

using direct::CopyData;
using direct::Editor;
using direct::Press;
using direct::Request;

constexpr WPARAM kPrevious = 40044, kPlay = 40045, kStop = 40047, kNext = 40048;
constexpr std::int32_t kRead = kReadLengthSeconds;

class StandinListTest : public E2eTest {
protected:
    static void AddSongs(std::initializer_list<const char*> names, std::int32_t length) {
        for (const char* name : names) player().Add(std::string("C:\\") + name + ".mp3", name, length);
    }
    // Entries as an insert makes them: the title from the file name, unread.
    static void AddUnread(std::initializer_list<const char*> names) {
        for (const char* name : names) player().Do({"add", std::string("C:\\") + name + ".mp3"});
    }
    static std::vector<std::int32_t> Lengths() {
        std::vector<std::int32_t> lengths;
        for (const Entry& entry : player().Entries()) lengths.push_back(entry.length);
        return lengths;
    }
};

// Since a clear, in any state, the next forward step in list order goes to
// the top of the list instead of the next entry, until a song starts.
TEST_F(StandinListTest, AfterAClearNextGoesToTheTopInAnyState) {
    AddSongs({"a"}, 100);
    Request(101);
    AddSongs({"x", "y", "z"}, 100);
    Request(121, 1);
    Press(kNext);
    PlayerState state = player().State();
    EXPECT_EQ(state.status, "stopped");
    EXPECT_EQ(state.index, 0) << "the top, not the entry after the list position";
    EXPECT_EQ(state.caption, "1. x - Winamp [Stopped]");
    Press(kPlay);
    Press(kNext);
    EXPECT_EQ(player().State().playing, 1) << "a song started: steps as usual again";

    player().Reset();
    AddSongs({"a"}, 100);
    player().SetStatus("playing");
    Request(101);
    AddSongs({"x", "y", "z"}, 100);
    Request(121, 1);
    Press(kNext);
    state = player().State();
    EXPECT_EQ(state.status, "playing");
    EXPECT_EQ(state.playing, 0);
    EXPECT_EQ(state.caption, "1. x - Winamp");
}

// Where the step itself fails (the list position on the last entry, as after
// a clear and one file added), it fails as ever: the song's end stops
// playback without repeat and plays the top with repeat; next does nothing.
TEST_F(StandinListTest, AfterAClearTheStepFromTheLastEntryFailsAsEver) {
    const struct {
        bool repeat;
        const char* status;
        std::int32_t playing;
        const char* caption;
    } kCases[] = {
        {false, "stopped", -1, "1. x - Winamp [Stopped]"},
        {true, "playing", 0, "1. x - Winamp"},
    };
    for (const auto& c : kCases) {
        player().Reset();
        player().SetRepeat(c.repeat);
        AddSongs({"a"}, 1);
        player().SetStatus("playing");
        Request(101);
        AddSongs({"x"}, 5);
        player().Do({"advance", "1000"});
        const PlayerState state = player().State();
        EXPECT_EQ(state.status, c.status) << c.repeat;
        EXPECT_EQ(state.playing, c.playing) << c.repeat;
        EXPECT_EQ(state.caption, c.caption) << c.repeat;
    }
    player().Reset();
    AddSongs({"a"}, 100);
    Request(101);
    AddSongs({"x"}, 100);
    Press(kNext);
    EXPECT_EQ(player().State().caption, "Winamp 5.9.2 Build 10042") << "next did nothing";
}

// The list position moves on by the number inserted only when it stood at
// or after the insert's index. So into an emptied list an insert at its old
// length (a replace) leaves it on the first entry, one at index 0 on the last.
TEST_F(StandinListTest, AnInsertMovesTheListPositionOnlyFromItsIndexOn) {
    char temp[MAX_PATH];
    GetTempPathA(MAX_PATH, temp);
    const std::string list = std::string(temp) + "standin_two.m3u";
    FILE* file = std::fopen(list.c_str(), "wb");
    ASSERT_NE(file, nullptr);
    std::fputs("C:\\x.mp3\r\nC:\\y.mp3\r\n", file);
    std::fclose(file);
    const struct {
        bool emptied;  // three entries cleared first
        std::int32_t position, index, after;
    } kCases[] = {
        {false, 1, 0, 3}, {false, 1, 1, 3}, {false, 1, 2, 1}, {false, 1, 99, 1},
        {false, 2, 3, 2}, {true, 0, 0, 1},  {true, 0, 3, 0},
    };
    for (const auto& c : kCases) {
        player().Reset();
        AddSongs({"a", "b", "c"}, 100);
        player().Select(c.position);
        if (c.emptied) Request(101);
        struct {
            char path[260];
            std::int32_t position;
        } record = {};
        std::snprintf(record.path, sizeof record.path, "%s", list.c_str());
        record.position = c.index;
        EXPECT_EQ(CopyData(Editor(), 106, &record, sizeof record), 1);
        EXPECT_EQ(Request(125), c.after) << c.emptied << ' ' << c.position << ' ' << c.index;
    }
    DeleteFileA(list.c_str());
}

// On an empty list only the list position moves: next gives -1 without
// repeat and 0 with it, previous 0 without repeat (also from -1) and -1
// with it; with shuffle it stays where it was.
TEST_F(StandinListTest, StepsOnAnEmptyListMoveOnlyTheListPosition) {
    const struct {
        bool repeat, shuffle;
        std::int32_t from;
        WPARAM button;
        std::int32_t after;
    } kCases[] = {
        {false, false, 0, kNext, -1},    {true, false, 0, kNext, 0},       {true, false, -1, kNext, 0},
        {false, false, 0, kPrevious, 0}, {false, false, -1, kPrevious, 0}, {true, false, 0, kPrevious, -1},
        {false, true, 0, kNext, 0},      {true, true, -1, kNext, -1},      {false, true, -1, kPrevious, -1},
        {true, true, 0, kPrevious, 0},
    };
    for (const auto& c : kCases) {
        player().Reset();
        player().SetRepeat(c.repeat);
        player().SetShuffle(c.shuffle);
        if (c.from < 0) Request(121, 1);
        ASSERT_EQ(Request(125), c.from);
        Press(c.button);
        const std::string where = std::string(c.button == kNext ? "next" : "previous") + " repeat " +
                                  std::to_string(c.repeat) + " shuffle " + std::to_string(c.shuffle) + " from " +
                                  std::to_string(c.from);
        EXPECT_EQ(Request(125), c.after) << where;
        const PlayerState state = player().State();
        EXPECT_EQ(state.status, "stopped") << where;
        EXPECT_EQ(state.caption, "Winamp 5.9.2 Build 10042") << where;
    }
}

// With the editor open the player reads one unread entry every 100 ms, in
// list order; the stand-in finds no tags, so a read entry has its one length.
// The 100 ms count from the fixture's reset, which froze the clock at once.
TEST_F(StandinListTest, WithTheEditorOpenThePlayerReadsOneEntryEvery100Ms) {
    AddUnread({"a", "b", "c"});
    player().Do({"advance", "99"});
    EXPECT_EQ(Lengths(), (std::vector<std::int32_t>{-1, -1, -1}));
    EXPECT_EQ(Request(105, 1), -1);
    player().Do({"advance", "1"});
    EXPECT_EQ(Lengths(), (std::vector<std::int32_t>{kRead, -1, -1}));
    EXPECT_EQ(Request(105, 1), kRead) << "stopped: the length as read";
    player().Do({"hide", "playlist"});
    player().Do({"advance", "1000"});
    EXPECT_EQ(Lengths(), (std::vector<std::int32_t>{kRead, -1, -1})) << "the editor hidden";
    player().Do({"show", "playlist"});
    player().Do({"advance", "200"});
    EXPECT_EQ(Lengths(), (std::vector<std::int32_t>{kRead, kRead, kRead}));
}

// Every stop, and every next or previous while stopped, reads the entry at
// the list position.
TEST_F(StandinListTest, StopAndTheStoppedStepsReadTheEntryAtTheListPosition) {
    player().Do({"hide", "playlist"});
    AddUnread({"a", "b", "c", "d", "e"});
    Request(121, 2);
    Press(kPlay);
    Request(121, 0);
    EXPECT_EQ(Lengths(), (std::vector<std::int32_t>{-1, -1, kRead, -1, -1})) << "played";
    Press(kStop);
    EXPECT_EQ(Lengths(), (std::vector<std::int32_t>{kRead, -1, kRead, -1, -1})) << "stop";
    Press(kNext);
    EXPECT_EQ(Lengths(), (std::vector<std::int32_t>{kRead, kRead, kRead, -1, -1})) << "next";
    Request(121, 4);
    Press(kPrevious);
    EXPECT_EQ(Lengths(), (std::vector<std::int32_t>{kRead, kRead, kRead, kRead, -1})) << "previous";
    EXPECT_EQ(Request(105, 1), kRead);
}

}  // namespace
}  // namespace e2e
