// GetTime, GetPosition, SetPosition and the stream figures GetKhz,
// GetBitrate, GetChannels.
#include <cstdint>

#include "frame/commands.h"
#include "frame/text.h"
#include "player/link.h"

namespace kelotra {
namespace {

constexpr std::int32_t kMsPerSecond = 1000;

PlayerReply RequestLength(Window window) {
    return SendRequest(window, kOutputLengthSeconds, PlayerRequest::OutputTime);
}

PlayerReply RequestPositionMs(Window window) {
    return SendRequest(window, kOutputPositionMs, PlayerRequest::OutputTime);
}

// A refused question counts as stopped: both give "0", the result without a
// player.
bool IsStopped(Window window) {
    return QueryPlaybackState(window).value_or(PlaybackState::Stopped) == PlaybackState::Stopped;
}

// The figure is asked for before the state, so it goes out even when the
// player then turns out to be stopped.
void ReportStreamInfo(char* ioText, std::int32_t figure) {
    const Window window = FindMainWindow();
    if (window == nullptr) return SetResultText(ioText, "0");
    const PlayerReply value = SendRequest(window, figure, PlayerRequest::StreamInfo);
    if (!value || IsStopped(window)) return SetResultText(ioText, "0");
    SetResultNumber(ioText, *value);
}

}  // namespace

// Every refused message gives "0", the result without a player, and ends the
// call there.
void GetTime(char* ioText) {
    const Window window = FindMainWindow();
    if (window == nullptr) return SetResultText(ioText, "0");
    const PlayerReply length = RequestLength(window);
    if (!length) return SetResultText(ioText, "0");
    const PlayerReply position = RequestPositionMs(window);
    if (!position) return SetResultText(ioText, "0");
    // No length but a running position: a live stream.
    if (*length < 0) return SetResultText(ioText, *position > 0 ? "Live" : "0");
    if (IsStopped(window)) return SetResultText(ioText, "0");
    SetResultNumber(ioText, *length);
}

void GetPosition(char* ioText) {
    const Window window = FindMainWindow();
    if (window == nullptr) return SetResultText(ioText, "0");
    const PlayerReply position = RequestPositionMs(window);
    if (!position || *position < 0 || IsStopped(window)) return SetResultText(ioText, "0");
    SetResultNumber(ioText, *position / kMsPerSecond);
}

void SetPosition(char* ioText) {
    const Window window = FindMainWindow();
    if (window == nullptr) return SetResultText(ioText, "0");
    // The product wraps in 32 bits, as the player's millisecond argument does.
    const auto targetMs = static_cast<std::int32_t>(static_cast<std::uint32_t>(ParseInt(ioText)) *
                                                    static_cast<std::uint32_t>(kMsPerSecond));
    if (targetMs < 0 || IsStopped(window)) return SetResultText(ioText, "0");
    // Seeking to the very end is allowed; a stream (negative length) refuses every target.
    const PlayerReply length = RequestLength(window);
    if (!length || targetMs / kMsPerSecond > *length) return SetResultText(ioText, "0");
    SetResultText(ioText, SendRequest(window, targetMs, PlayerRequest::JumpToTime) ? "1" : "0");
}

void GetKhz(char* ioText) { ReportStreamInfo(ioText, kStreamSampleRate); }

void GetBitrate(char* ioText) { ReportStreamInfo(ioText, kStreamBitrate); }

void GetChannels(char* ioText) { ReportStreamInfo(ioText, kStreamChannels); }

}  // namespace kelotra
