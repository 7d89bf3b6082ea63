// The facts behind the template fields, fetched through the library's
// exports: the player's state always, the rest only as a template needs it.
#pragma once

#include <string>
#include <vector>

#include "tools/kelotra-call/library.h"
#include "tools/kelotra-call/snapshot.h"

namespace controller {

// Whether the player runs, and in which state: `GetTitle check`, and
// `GetTitle num` only where "check" does not tell a missing player from a
// status it does not know.
PlayState FetchState(const Library& library);

// The state and every fact that the Query bits of `needs` ask for, with the
// `tags` of the player's current item. Facts the state already settles (a
// stopped player has no file) are not asked.
Snapshot FetchSnapshot(const Library& library, unsigned needs, const std::vector<std::string>& tags = {});

// The facts of playlist entry `index` of `count` that `needs` asks for (its
// title, its file, its `tags`), for a player in `state`; nothing selects it.
Snapshot FetchEntry(const Library& library, unsigned needs, const std::vector<std::string>& tags, PlayState state,
                    std::int64_t index, std::int64_t count);

// Tag `name` of entry `entry` ("" for the player's current item) in UTF-8;
// "" for none, also from a library without the tag commands.
std::string FetchTag(const Library& library, const std::string& name, const std::string& entry);

// A result of the library as a number, absent when it is none.
std::optional<std::int64_t> NumberResult(const std::string& text);
// GetMode's "1" and "0"; absent for anything else (its "900").
std::optional<bool> SwitchResult(const std::string& text);
// GetVolume's level; absent for its "900".
std::optional<int> VolumeResult(const std::string& text);

}  // namespace controller
