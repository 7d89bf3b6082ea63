// The player's song-change signal: the "WinampSongChange" message it
// broadcasts at every caption it sets and every song start. Broadcasts reach
// top-level windows only, so a hidden one of this thread listens.
#pragma once

#include <windows.h>

namespace controller {

class SongChangeWatch {
public:
    // Without its window (the system refused one) it hears nothing, and
    // Wait only waits.
    SongChangeWatch();
    ~SongChangeWatch();
    SongChangeWatch(const SongChangeWatch&) = delete;
    SongChangeWatch& operator=(const SongChangeWatch&) = delete;

    // Handles this thread's messages for up to `ms`; true soon after the
    // signal came (with the signals of the same change after it).
    bool Wait(DWORD ms);

private:
    static LRESULT CALLBACK Procedure(HWND window, UINT message, WPARAM wParam, LPARAM lParam);

    UINT message_;
    HWND window_ = nullptr;
    bool heard_ = false;
};

}  // namespace controller
