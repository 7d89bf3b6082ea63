// Control, GetMode, CloseWinamp, RestartWinamp: the transport buttons and the
// shuffle and repeat switches.
#include <cstddef>

#include "commands/player_reply.h"
#include "frame/commands.h"
#include "frame/text.h"
#include "player/link.h"

namespace kelotra {
namespace {

struct Switch {
    const char* keyword;
    PlayerRequest query;
    PlayerRequest change;
};

constexpr Switch kSwitches[] = {
    {"shuffle", PlayerRequest::QueryShuffle, PlayerRequest::ChangeShuffle},
    {"repeat", PlayerRequest::QueryRepeat, PlayerRequest::ChangeRepeat},
};

struct Button {
    const char* keyword;
    PlayerCommand command;
};

constexpr Button kButtons[] = {
    {"play", PlayerCommand::Play}, {"stop", PlayerCommand::Stop},         {"pause", PlayerCommand::Pause},
    {"next", PlayerCommand::Next}, {"previous", PlayerCommand::Previous},
};

// The entry of `table` whose keyword is the whole text, or null.
template <typename Entry, std::size_t N>
const Entry* FindKeyword(const Entry (&table)[N], const char* text) {
    for (const Entry& entry : table) {
        if (TextEquals(text, entry.keyword)) return &entry;
    }
    return nullptr;
}

// Flips a two-position switch. Success leaves the keyword in the buffer; a
// position other than 0 or 1 is not ours to flip, and a refused message
// reads as no player.
void ToggleMode(Window window, const Switch& mode, char* ioText) {
    const PlayerReply position = SendRequest(window, 0, mode.query);
    if (!position || (*position != 0 && *position != 1)) return SetResultText(ioText, "0");
    if (!SendRequest(window, *position == 0 ? 1 : 0, mode.change)) SetResultText(ioText, "0");
}

}  // namespace

void Control(char* ioText) {
    LowercaseAscii(ioText);
    const Window window = FindMainWindow();
    if (window == nullptr) return SetResultText(ioText, "0");
    if (const Button* button = FindKeyword(kButtons, ioText)) {
        if (!SendPlayerCommand(window, button->command)) SetResultText(ioText, "0");
        return;
    }
    if (const Switch* mode = FindKeyword(kSwitches, ioText)) return ToggleMode(window, *mode, ioText);
    SetResultText(ioText, "0");
}

void GetMode(char* ioText) {
    LowercaseAscii(ioText);
    const Window window = FindMainWindow();
    const Switch* mode = FindKeyword(kSwitches, ioText);
    if (window == nullptr || mode == nullptr) return SetResultText(ioText, "900");
    SetResultReply(ioText, SendRequest(window, 0, mode->query), "900");
}

void CloseWinamp(char* ioText) {
    const Window window = FindMainWindow();
    if (window == nullptr) return SetResultText(ioText, "0");
    SetResultText(ioText, SendToPlayer(window, kWmClose, 0, 0) ? "1" : "0");
}

void RestartWinamp(char* ioText) {
    const Window window = FindMainWindow();
    if (window == nullptr) return SetResultText(ioText, "0");
    SetResultText(ioText, SendRequest(window, 0, PlayerRequest::Restart) ? "1" : "0");
}

}  // namespace kelotra
