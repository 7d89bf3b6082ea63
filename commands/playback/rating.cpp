// GetRating and SetRating: the rating, 0 to 5, of the entry at the list
// position, which after a select is not the song that plays.
#include <cstdint>

#include "commands/player_reply.h"
#include "frame/commands.h"
#include "frame/text.h"
#include "player/link.h"

namespace kelotra {
namespace {

constexpr std::int32_t kMaxRating = 5;

}  // namespace

void GetRating(char* ioText) {
    const Window window = FindMainWindow();
    if (window == nullptr) return SetResultText(ioText, "0");
    SetResultReply(ioText, SendRequest(window, 0, PlayerRequest::QueryRating), "0");
}

void SetRating(char* ioText) {
    const Window window = FindMainWindow();
    if (window == nullptr) return SetResultText(ioText, "0");
    const std::int32_t rating = ParseInt(ioText);
    if (rating > kMaxRating || rating < 0) return SetResultText(ioText, "0");
    SetResultReply(ioText, SendRequest(window, rating, PlayerRequest::ChangeRating), "0");
}

}  // namespace kelotra
