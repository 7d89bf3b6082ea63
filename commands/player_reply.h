// A number the player answered as a command's result.
#pragma once

#include "frame/text.h"
#include "player/link.h"

namespace kelotra {

// The answer, or where the player refused the message, the text the command
// gives when no player runs: a refusal is never taken for a value.
inline void SetResultReply(char* ioText, PlayerReply reply, const char* noPlayer) {
    if (!reply) return SetResultText(ioText, noPlayer);
    SetResultNumber(ioText, *reply);
}

}  // namespace kelotra
