// GetVolume, SetVolume and GetWinampVersion.
#include <cstdint>

#include "commands/player_reply.h"
#include "frame/commands.h"
#include "frame/text.h"
#include "player/link.h"

namespace kelotra {
namespace {

constexpr std::int32_t kMaxVolume = 255;

// The dotted form shows the first hex digit, a dot, the second and the
// fourth: 0x5001 is 5.01, 0x2081 is 2.01 (the third digit is not shown).
void SetResultDottedVersion(char* ioText, std::int32_t version) {
    char hex[9];
    FormatHex(hex, version);
    char* out = ioText;
    *out++ = hex[0];
    *out++ = '.';
    if (hex[1] != '\0') {
        *out++ = hex[1];
        if (hex[2] != '\0' && hex[3] != '\0') *out++ = hex[3];
    }
    *out = '\0';
}

}  // namespace

void GetVolume(char* ioText) {
    const Window window = FindMainWindow();
    if (window == nullptr) return SetResultText(ioText, "900");
    SetResultReply(ioText, SendRequest(window, kVolumeQuery, PlayerRequest::Volume), "900");
}

void SetVolume(char* ioText) {
    const Window window = FindMainWindow();
    if (window == nullptr) return SetResultText(ioText, "900");
    const std::int32_t level = ParseInt(ioText);
    if (level > kMaxVolume || level < 0) return SetResultText(ioText, "900");
    if (!SendRequest(window, level, PlayerRequest::Volume)) return SetResultText(ioText, "900");
    SetResultNumber(ioText, level);
}

void GetWinampVersion(char* ioText) {
    LowercaseAscii(ioText);
    const Window window = FindMainWindow();
    if (window == nullptr) return SetResultText(ioText, "0");
    const PlayerReply version = SendRequest(window, 0, PlayerRequest::Version);
    if (!version) return SetResultText(ioText, "0");
    if (TextEquals(ioText, "dec")) return SetResultNumber(ioText, *version);
    if (TextEquals(ioText, "oct")) return SetResultOctal(ioText, *version);
    SetResultDottedVersion(ioText, *version);
}

}  // namespace kelotra
