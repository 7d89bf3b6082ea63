// The player that the GetTitle cases and those of its twin run against.
#pragma once

#include <cstdint>

#include "player/messages.h"
#include "tests/fake/expect_sent.h"

namespace kelotra {

using fake::kMain;
using fake::Sent;

inline constexpr char kCaption[] = "12. Some Artist - Some Song - Winamp";
inline constexpr char kTitle[] = "Some Artist - Some Song";

inline const Sent kNoStatus[] = {{}};
inline const Sent kOneStatus[] = {{kMain, kWmUser, 0, 104}, {}};
inline const Sent kTwoStatus[] = {{kMain, kWmUser, 0, 104}, {kMain, kWmUser, 0, 104}, {}};
inline const Sent kThreeStatus[] = {{kMain, kWmUser, 0, 104}, {kMain, kWmUser, 0, 104}, {kMain, kWmUser, 0, 104}, {}};

enum PlayerSetup { kNoPlayer, kStudioOnly, kStopped, kPlaying, kPaused, kOther };

inline void Arrange(PlayerSetup setup) {
    fake::Player().Reset();
    fake::Player().captions = {kCaption};
    fake::Player().mainWindow = setup != kNoPlayer && setup != kStudioOnly;
    fake::Player().studioWindow = setup == kStudioOnly;
    const std::int32_t status[] = {0, 0, 0, 1, 3, 2};
    fake::Player().Reply(PlayerRequest::PlaybackStatus, {status[setup]});
}

}  // namespace kelotra
