// The null platform: a third binding of the platform seam, linked only into
// the native bench. Every call answers at once from fixed data and records
// nothing, so that a command's time against it is the library's own cost.
#pragma once

#include <cstddef>
#include <cstdint>

#include "player/messages.h"

namespace bench {

// Where the wide texts lie; every other address holds the ANSI entry text.
inline constexpr std::int32_t kNullWideAddress = 0x7000;

// What the player answers to each request, whatever its argument: five
// entries, the third current, playing, the shuffle on.
struct NullReply {
    kelotra::PlayerRequest request;
    std::int32_t value;
};
inline constexpr NullReply kNullReplies[] = {
    {kelotra::PlayerRequest::Version, 0x5001},
    {kelotra::PlayerRequest::ClearList, 1},
    {kelotra::PlayerRequest::PlaybackStatus, 1},
    {kelotra::PlayerRequest::OutputTime, 60000},  // the length in seconds, the position in ms
    {kelotra::PlayerRequest::Volume, 200},
    {kelotra::PlayerRequest::ListLength, 5},
    {kelotra::PlayerRequest::ListPosition, 2},
    {kelotra::PlayerRequest::StreamInfo, 44},
    {kelotra::PlayerRequest::Restart, 1},
    {kelotra::PlayerRequest::EntryFileAddress, 0x6000},
    {kelotra::PlayerRequest::EntryTitleAddress, 0x5000},
    {kelotra::PlayerRequest::EntryTitleWideAddress, kNullWideAddress},
    {kelotra::PlayerRequest::EntryFileWideAddress, kNullWideAddress},
    {kelotra::PlayerRequest::QueryShuffle, 1},
    {kelotra::PlayerRequest::QueryRepeat, 0},
};
// The reply to every other message: an insert, a delete, a button.
inline constexpr std::int32_t kNullOtherReply = 1;
// The rating (640), and the current item's path (3031: the wide text), both
// past the table's slots.
inline constexpr std::int32_t kNullRating = 4;

// The texts the calls give. They must outlive the calls; the null platform
// measures them once, when they are set.
// The wide calls give the wide texts, when set, else the ANSI ones widened.
struct NullAnswers {
    bool playerRuns;                          // FindWindowA finds every window, or none
    const char* caption;                      // GetWindowTextA
    const char* entryText;                    // what ReadProcessMemory reads at every address
    const char* folder;                       // the registry's default value
    const char* chosenFile;                   // the open-file dialog's choice
    const char16_t* wideCaption = nullptr;    // GetWindowTextW
    const char16_t* wideEntryText = nullptr;  // at kNullWideAddress
    std::int32_t version = 0x5001;            // the reply to Version
    const char16_t* tagValue = u"";           // the player's answer to every tag request
};

// Every platform call answers from `answers` from now on.
void SetNullAnswers(const NullAnswers& answers);

}  // namespace bench
