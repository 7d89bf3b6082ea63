// The follower's window: it hears the player's song-change signal, the
// "WinampSongChange" message broadcast at every caption the player sets and
// every song start (broadcasts reach top-level windows only, so a hidden one
// of this thread listens), and the requests to end: WM_CLOSE to it, the
// session's end, and the console's events.
#pragma once

#include <windows.h>

#include "tools/kelotra-call/ending.h"

namespace controller {

class SongChangeWatch {
public:
    // Without its window (the system refused one) it hears no signal, and
    // Wait only waits, for the console's events still.
    SongChangeWatch();
    ~SongChangeWatch();
    SongChangeWatch(const SongChangeWatch&) = delete;
    SongChangeWatch& operator=(const SongChangeWatch&) = delete;

    // Handles this thread's messages for up to `ms`; true soon after the
    // signal came (with the signals of the same change after it). Ends at
    // once when the follower is to end.
    bool Wait(DWORD ms);

    // Why the follower is to end; kNone while it goes on.
    EndReason end() const;

private:
    static LRESULT CALLBACK Procedure(HWND window, UINT message, WPARAM wParam, LPARAM lParam);

    UINT message_ = 0;
    HWND window_ = nullptr;
    bool heard_ = false;
};

}  // namespace controller
