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

// Every situation in every mode, with GetTitle's answer (the Finnish texts in
// Windows-1252) and the requests it takes; the twin answers the same in UTF-8.
struct TitleSituation {
    PlayerSetup setup;
    const char* argument;
    const char* result;
    const Sent* requests;
};

inline const TitleSituation kTitleSituations[] = {
    {kStudioOnly, "fi", "Winamp 3.x ei ole tuettu!", kNoStatus},
    {kStudioOnly, "num", "3", kNoStatus},
    {kStudioOnly, "", "Winamp 3.x is not supported!", kNoStatus},
    {kStudioOnly, "force", "Winamp 3.x is not supported!", kNoStatus},
    {kStudioOnly, "check", "0", kNoStatus},
    {kNoPlayer, "FI", "Winamp 2.x/5.x ei ole p\xE4\xE4ll\xE4!", kNoStatus},
    {kNoPlayer, "NUM", "0", kNoStatus},
    {kNoPlayer, "english", "Winamp 2.x/5.x is not running!", kNoStatus},
    {kNoPlayer, "Force", "Winamp 2.x/5.x is not running!", kNoStatus},
    {kNoPlayer, "check", "0", kNoStatus},
    {kStopped, "fi", "Pys\xE4ytetty", kOneStatus},
    {kStopped, "num", "1", kOneStatus},
    {kStopped, "", "Stopped", kOneStatus},
    {kStopped, "CHECK", "1", kOneStatus},
    {kPlaying, "", kTitle, kTwoStatus},
    {kPlaying, "fi", kTitle, kTwoStatus},
    {kPlaying, "num", kTitle, kTwoStatus},
    {kPlaying, "check", "2", kTwoStatus},
    {kPaused, "", kTitle, kThreeStatus},
    {kPaused, "num", kTitle, kThreeStatus},
    {kPaused, "check", "3", kThreeStatus},
    {kOther, "fi", "Todella Todella Outo Virhe :)", kThreeStatus},
    {kOther, "num", "2", kThreeStatus},
    {kOther, "", "Very Very Unknown Error :)", kThreeStatus},
    {kOther, "check", "0", kThreeStatus},
    // Whole-text comparison: a blank makes it English.
    {kStopped, "fi ", "Stopped", kOneStatus},
    {kStopped, " num", "Stopped", kOneStatus},
    // "force" gives the caption as read, whatever the state, asking none.
    {kStopped, "force", kCaption, kNoStatus},
    {kPlaying, "FORCE", kCaption, kNoStatus},
    {kPaused, "force", kCaption, kNoStatus},
};

}  // namespace kelotra
